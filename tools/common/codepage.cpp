/*
 * Turns UTF-8 text into single code page 437 bytes and words the messages for characters that have
 * none. Utf8ToCp437 loops over ReadCodePageChar, stops at the first character without a byte and
 * hands that character back in the fault, where CodePageReason can explain it.
 */
#include "tools/common/codepage.h"

#include <cstdio>

#include "content/format/cp437.h"

CodePageChar ReadCodePageChar(const std::string& text, std::size_t& i) {
    CodePageChar c;
    if (!DecodeUtf8(text, i, &c.cp)) {
        c.cp = 0;
        ++i;
        return c;
    }
    c.valid = true;
    c.byte = Cp437Byte(c.cp);
    return c;
}

bool Utf8ToCp437(const std::string& text, std::string* out, CodePageFault* fault) {
    out->clear();
    for (std::size_t i = 0, column = 1; i < text.size(); ++column) {
        const std::size_t at = i;
        const CodePageChar c = ReadCodePageChar(text, i);
        if (c.byte < 0) {
            // i already stands past the character, so i - at is its length: a euro sign (E2 82 AC)
            // gives 3.
            if (fault) *fault = CodePageFault{at, i - at, column, c};
            return false;
        }
        *out += static_cast<char>(c.byte);
    }
    return true;
}

namespace {
std::string CodePoint(uint32_t cp) {
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
    return s;
}
} // namespace

std::string CodePageReason(const CodePageChar& ch) {
    if (!ch.valid) return "not valid UTF-8";
    if (ch.cp == '\t') return "a tab has no code page 437 form (use spaces)";
    return "character " + CodePoint(ch.cp) + " has no code page 437 form";
}

std::string CharacterName(uint32_t cp) {
    if (cp == '\t') return "a tab";
    // Control characters would not show between quotes.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return CodePoint(cp);
    std::string s = "\"";
    AppendUtf8(s, cp);
    s += '"';
    return cp < 0x80 ? s : s + " (" + CodePoint(cp) + ")";
}

/*
 * Turns files and tokens into checked values, and raw text into something printable. Reading is
 * bounded: bytes are gathered in blocks until the file ends or passes the limit, and the text
 * reader is the same routine with a fixed limit. The number parsers check the shape of the whole
 * token before the range, and write the result only on success, so a caller's default survives a
 * refusal.
 */
#include "tools/common/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/format/cp437.h"

bool ReadFileAtMost(const std::string& path, size_t limit, std::string* bytes, std::string* why) {
    std::string reason;
    // With no `why` given the reason goes to a local string, so the failure paths below need no
    // null test.
    if (!why) why = &reason;
    bytes->clear();
    // Cleared first, so an error left by an earlier call is not reported as this one's.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *why = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    char buffer[65536];
    size_t got = 0;
    // A device or a pipe tells no size: the bytes are counted as they come,
    // and one past the limit stops the reading.
    while (bytes->size() <= limit &&
           (got = std::fread(buffer, 1, std::min(sizeof buffer, limit + 1 - bytes->size()), f)) > 0)
        bytes->append(buffer, got);
    // Taken before fclose, which ends the stream and may change errno.
    const int error = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (error) {
        *why = std::strerror(error);
        return false;
    }
    // Exactly `limit` bytes pass; the loop asks for at most one more, and that extra byte is what
    // shows the file is over.
    if (bytes->size() > limit) {
        bytes->clear();
        *why = "over " + std::to_string(limit >> 20) + " MB (" + std::to_string(limit) +
               " bytes), more than any file here needs";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string* text, std::string* why) {
    return ReadFileAtMost(path, kMaxTextFile, text, why);
}

std::vector<std::string> SplitLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF must go as one end: "a\r\nb" drops three characters and leaves "b", where dropping
        // two would add an empty line.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

namespace {

// Digits in `base` (10 or 16) after an optional sign (decimal only), summed
// with a stop once past any range a caller can give.
bool ParseWhole(std::string_view s, int base, long long lo, long long hi, int* value) {
    bool negative = false;
    if (base == 10 && !s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Also refuses a lone sign.
    if (s.empty()) return false;
    long long v = 0;
    for (char c : s) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0) return false;
        // Below 2^40 a further hex digit gives less than 2^45, so v cannot overflow. Past that v
        // stays put, but later characters are still checked. The cast below needs lo..hi to fit an
        // int.
        if (v < (1LL << 40)) v = v * base + d; // beyond that it is out of range anyway
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

bool ParseInt(std::string_view token, long long lo, long long hi, int* value) {
    return ParseWhole(token, 10, lo, hi, value);
}

bool ParseHex(std::string_view token, long long lo, long long hi, int* value) {
    return ParseWhole(token, 16, lo, hi, value);
}

bool ParseReal(std::string_view token, double lo, double hi, double* value) {
    // strtod also takes "inf", "nan", hex floats and leading blanks: only
    // the plain decimal shape is a number here.
    size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    size_t digits = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i, ++digits;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." does not.
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        size_t exponent = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != token.size()) return false;
    // strtod needs a terminating NUL, which a string_view does not promise, hence the copy.
    const double v = std::strtod(std::string(token).c_str(), nullptr);
    // "1e999" has a good shape but overflows to infinity, so it is refused here.
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    *value = v;
    return true;
}

std::string ShownInMessage(std::string_view text) {
    const std::string bytes(text);
    std::string shown;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t next = i;
        uint32_t cp = 0;
        // `next` ends past the character, so a multi-byte one is copied whole.
        if (c >= 0x20 && c != 0x7F && DecodeUtf8(bytes, next, &cp)) {
            shown.append(bytes, i, next - i);
            i = next;
            continue;
        }
        static const char kHex[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 15];
        // Only one byte is escaped, so decoding tries again at the very next one.
        ++i;
    }
    return shown;
}

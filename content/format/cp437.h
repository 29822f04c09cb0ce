// Code page 437, the single-byte layout of every text the program draws:
// the Unicode character of each byte the font has a form for (32..255),
// for the page packer (UTF-8 in, bytes out), the charts tool (bytes back to
// UTF-8) and the font generator (the glyph to draw for each byte), with the
// UTF-8 helpers the tools read and write their text with. ASCII 32..126
// stands for itself.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Codes 127..255.
inline constexpr uint32_t kCp437High[129] = {
    0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB,
    0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3,
    0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB,
    0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E,
    0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565,
    0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590,
    0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9,
    0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The character byte b (32..255) stands for.
constexpr uint32_t Cp437Char(int b) {
    return b < 127 ? static_cast<uint32_t>(b) : kCp437High[b - 127];
}

// The byte for a code point, or -1 when code page 437 has no drawable form.
constexpr int Cp437Byte(uint32_t cp) {
    if (cp >= 0x20 && cp <= 0x7E) return static_cast<int>(cp);
    for (int i = 0; i < 129; ++i)
        if (kCp437High[i] == cp) return 127 + i;
    if (cp == 0x03B2) return 225; // Greek beta, drawn as sharp s
    if (cp == 0x2211) return 228; // n-ary sum, drawn as sigma
    return -1;
}

// Decodes the UTF-8 character at text[i] into *cp and moves i past it; 0 (and
// i unchanged) when the bytes there are not valid UTF-8: a stray or missing
// continuation byte, an overlong form (C0 A0 for a space, C1 81 for "A"), a
// surrogate half or a code point past U+10FFFF.
inline int DecodeUtf8(const std::string& text, std::size_t& i, uint32_t* cp) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
        code = c;
    } else if ((c & 0xE0) == 0xC0) {
        code = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        code = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        code = c & 0x07;
        extra = 3;
    } else {
        return 0;
    }
    if (i + extra >= text.size()) return 0;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        code = code << 6 | (d & 0x3F);
    }
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000}; // shortest form only
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    *cp = code;
    i += 1 + extra;
    return 1;
}

inline void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code page 437 bytes as UTF-8; bytes below 32 (which draw nothing) as blanks.
inline std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const int b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b < 32 ? ' ' : Cp437Char(b));
    }
    return out;
}

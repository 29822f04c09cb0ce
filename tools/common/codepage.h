// The font's code page from the UTF-8 an author writes: the one conversion
// every content tool packs or draws its texts with (the page packer, the
// charts tool, the art generator's menu entries and tabs, the intro packer's
// check), so a character reads the same on the pages, in the status panel
// and on the menu art, and one the font lacks is refused alike everywhere.
// The font's characters are code page 437 (content/format/cp437.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One character of a UTF-8 text.
struct CodePageChar {
    uint32_t cp = 0;    // the character (0 when not valid)
    int byte = -1;      // its code page 437 byte, -1 when the font has no form for it
    bool valid = false; // false: the bytes are not UTF-8 in its shortest form
};

// Reads the character at text[i] and moves i past it (past one byte when the
// bytes there are not valid UTF-8).
CodePageChar ReadCodePageChar(const std::string& text, std::size_t& i);

// Where a text first leaves the code page.
struct CodePageFault {
    std::size_t at = 0;     // the byte offset of the character in the text
    std::size_t length = 0; // its bytes (1 when not valid UTF-8)
    std::size_t column = 0; // its place in the text in characters, from 1
    CodePageChar ch;
};

// UTF-8 to code page 437 bytes, one a character. False at the first
// character the font has no form for, or bytes that are not UTF-8, with where
// in *fault when given; *out then holds the bytes before it.
bool Utf8ToCp437(const std::string& text, std::string* out, CodePageFault* fault = nullptr);

// Why a character was refused: "not valid UTF-8", "a tab has no code page
// 437 form (use spaces)" or "character U+20AC has no code page 437 form".
std::string CodePageReason(const CodePageChar& ch);

// A character as a message names it: a printable one in quotes, with its code
// point when it is not ASCII ("\"~\"", "\"é\" (U+00E9)"), a tab as "a tab",
// another control character by its code point alone ("U+0007").
std::string CharacterName(uint32_t cp);

// The content tools' one conversion from an author's UTF-8 to the font's
// code page: the bytes it gives, and where and why it stops.
#include <gtest/gtest.h>

#include <string>

#include "tools/common/codepage.h"

namespace {

TEST(CodePage, ConvertsOrStopsAtTheFirstCharacterTheFontLacks) {
    const struct {
        std::string text;
        std::string bytes;  // what it converts to, or the bytes before the fault
        size_t column;      // 0: converted whole
        size_t at, length;  // the fault's bytes
        const char* reason; // CodePageReason of the fault
    } cases[] = {
        {"Plain ASCII ~", "Plain ASCII ~", 0, 0, 0, ""},
        {"Caf\xC3\xA9 \xC3\x9C"
         "berblick \xC2\xBD",
         "Caf\x82 \x9a"
         "berblick \xab",
         0, 0, 0, ""},
        {"\xE2\x96\x91\xE2\x95\x94\xCE\xB2\xE2\x88\x91", "\xb0\xc9\xe1\xe4", 0, 0, 0, ""},
        {"Price \xE2\x82\xAC 5", "Price ", 7, 6, 3, "character U+20AC has no code page 437 form"},
        {"\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80", "\x82\x82", 3, 4, 4,
         "character U+1F600 has no code page 437 form"},
        {"a\tb", "a", 2, 1, 1, "a tab has no code page 437 form (use spaces)"},
        {"ab\x07", "ab", 3, 2, 1, "character U+0007 has no code page 437 form"},
        {"Caf\xC3", "Caf", 4, 3, 1, "not valid UTF-8"},
        {"\xC3\xA9\x80x", "\x82", 2, 2, 1, "not valid UTF-8"},
        {"A\xC1\x81", "A", 2, 1, 1, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        std::string out;
        CodePageFault fault;
        EXPECT_EQ(Utf8ToCp437(c.text, &out, &fault), c.column == 0) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
        if (c.column == 0) continue;
        EXPECT_EQ(fault.column, c.column) << c.text;
        EXPECT_EQ(fault.at, c.at) << c.text;
        EXPECT_EQ(fault.length, c.length) << c.text;
        EXPECT_EQ(CodePageReason(fault.ch), c.reason) << c.text;
    }
}

TEST(CodePage, NamesACharacterAsItReads) {
    const struct {
        uint32_t cp;
        const char* name;
    } cases[] = {
        {'~', "\"~\""},
        {0xE9, "\"\xC3\xA9\" (U+00E9)"},
        {0x20AC, "\"\xE2\x82\xAC\" (U+20AC)"},
        {0x1F600, "\"\xF0\x9F\x98\x80\" (U+1F600)"},
        {'\t', "a tab"},
        {0, "U+0000"},
        {0x7F, "U+007F"},
        {0x85, "U+0085"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterName(c.cp), c.name) << c.cp;
}

} // namespace

// The shared formats: the tags the packer, the colour pass and the renderer
// all recognise, and the code page 437 table both ways.
#include <gtest/gtest.h>

#include "content/format/cp437.h"
#include "content/format/format.h"

namespace {

TEST(PageTags, EachTagIsKnownExactlyAsWritten) {
    const struct {
        const char* line;
        int colour, rule;
        bool tag;
    } cases[] = {
        {"<WHITE>", 1, 0, true}, {"<RED>", 2, 0, true},     {"<GREY>", 5, 0, true},
        {"<CYAN>", 8, 0, true},  {"<H1>", 0, 1, true},      {"<H6>", 0, 6, true},
        {"<H13>", 0, 13, true},  {"<END>", 0, 0, true},     {"<H14>", 0, 0, false},
        {"<H0>", 0, 0, false},   {"<red>", 0, 0, false},    {" <RED>", 0, 0, false},
        {"<RED> ", 0, 0, false}, {"<H1", 0, 0, false},      {"", 0, 0, false},
        {"END", 0, 0, false},    {"<ORANGE>", 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourTag(c.line), c.colour) << '"' << c.line << '"';
        EXPECT_EQ(RuleTag(c.line), c.rule) << '"' << c.line << '"';
        EXPECT_EQ(IsTag(c.line), c.tag) << '"' << c.line << '"';
    }
}

TEST(Cp437, CharactersAndBytes) {
    const struct {
        int byte;
        uint32_t ch;
    } cases[] = {{32, 0x0020},  {65, 0x0041},  {126, 0x007E}, {127, 0x2302}, {128, 0x00C7},
                 {176, 0x2591}, {219, 0x2588}, {225, 0x00DF}, {254, 0x25A0}, {255, 0x00A0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cp437Char(c.byte), c.ch) << c.byte;
        EXPECT_EQ(Cp437Byte(c.ch), c.byte) << std::hex << c.ch;
    }
    // Two look-alikes drawn with the nearest glyph; no form for the rest.
    EXPECT_EQ(Cp437Byte(0x03B2), 225); // beta as sharp s
    EXPECT_EQ(Cp437Byte(0x2211), 228); // n-ary sum as sigma
    for (uint32_t ch : {0x0009u, 0x001Fu, 0x007Fu, 0x20ACu, 0x2014u, 0x201Cu})
        EXPECT_EQ(Cp437Byte(ch), -1) << std::hex << ch;
}

TEST(Cp437, EveryByteReadsBackToItself) {
    for (int b = 32; b <= 255; ++b)
        EXPECT_EQ(Cp437Byte(Cp437Char(b)), b) << b;
}

} // namespace

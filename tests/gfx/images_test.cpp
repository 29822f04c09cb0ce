// The embedded pictures: blob formats, decoding, and the shade table's rounding.
#include <gtest/gtest.h>

#include <cstring>

#include "content/blobs.h"
#include "gfx/frame.h"
#include "gfx/images.h"

namespace {

// Reads four bytes, lowest first: 36 F9 15 00 gives 0x15F936, which is 1440054. The top byte is
// made unsigned before the shift, because a byte of 0x80 or more moved up 24 places does not fit a
// signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Each shade keeps a channel whole or scales it by 0.7, 0.8 or 0.5, then packs the three as
// 0xRRGGBB. Shade 9 of white is 255, 204 and 128, or 0xFFCC80. The two kinds of rounding differ:
// 255 * 0.7 = 178.5 goes down to 178 (B2), while 255 * 0.5 = 127.5 goes up to the even 128 (80).
TEST(ShadeOf, ChannelScalingAndRounding) {
    struct Case {
        int r, g, b, shade;
        int32_t expected;
    } cases[] = {
        {255, 255, 255, 1, 0xFFFFFF},
        {255, 255, 255, 2, 0xFFB2B2},
        {255, 255, 255, 3, 0xB2FFB2},
        {255, 255, 255, 4, 0xB2B2FF},
        {255, 255, 255, 5, 0xB2B2B2},
        {255, 255, 255, 6, 0xFFFFB2},
        {255, 255, 255, 7, 0xFFB2FF},
        {255, 255, 255, 8, 0xB2FFFF},
        {255, 255, 255, 9, 0xFFCC80},
        {255, 255, 255, 10, 0xFFFF80},
        {255, 255, 255, 0, 0},
        // 0.7: an exact half rounds down (5 -> 3, 15 -> 10).
        {5, 15, 0, 5, 0x030A00},
        // 0.5: halves to the even neighbour (1 -> 0, 3 -> 2, 5 -> 2, 7 -> 4, 253 -> 126).
        {0, 0, 1, 10, 0},
        {0, 0, 3, 10, 2},
        {0, 0, 5, 10, 2},
        {0, 0, 7, 10, 4},
        {0, 0, 253, 10, 126},
        // 0.8 on green: 255 -> 204, 5 -> 4.
        {0, 5, 0, 9, 0x000400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadeOf(c.r, c.g, c.b, c.shade), c.expected)
            << c.r << "," << c.g << "," << c.b << " shade " << c.shade;
    // Scaling must leave black black in each shade, since 0 also marks blank cells in these
    // tables.
    for (int s = 0; s <= 10; ++s)
        EXPECT_EQ(ShadeOf(0, 0, 0, s), 0) << "black in shade " << s;
}

// BuildShadeTable fills both ShadeTable and FontSheet, so it has to run before either is read. The
// expected rows follow the rounding of ShadeOf: entry 4 in shade 9 is 138, 110 (from 110.4) and
// 69, or 0x8A6E45.
TEST(BuildShadeTable, FollowsThePaletteAndCopiesTheSheet) {
    BuildShadeTable();
    // The font's grey ramp: palette entries 1, 4 and 7 are (35, 35, 35),
    // (138, 138, 138) and (242, 242, 242); every entry from 8 on is black.
    struct Row {
        // The first index is the palette entry, the second the shade; shade 0 is black whatever
        // the entry.
        int index;
        int32_t shades[11];
    } rows[] = {
        {1,
         {0, 0x232323, 0x231818, 0x182318, 0x181823, 0x181818, 0x232318, 0x231823, 0x182323,
          0x231C12, 0x232312}},
        {4,
         {0, 0x8A8A8A, 0x8A6161, 0x618A61, 0x61618A, 0x616161, 0x8A8A61, 0x8A618A, 0x618A8A,
          0x8A6E45, 0x8A8A45}},
        {7,
         {0, 0xF2F2F2, 0xF2A9A9, 0xA9F2A9, 0xA9A9F2, 0xA9A9A9, 0xF2F2A9, 0xF2A9F2, 0xA9F2F2,
          0xF2C279, 0xF2F279}},
    };
    for (const Row& r : rows)
        for (int s = 0; s <= 10; ++s)
            EXPECT_EQ(ShadeTable[r.index][s], r.shades[s]) << r.index << " shade " << s;
    // Entry 0 and the two ends of the black range, 8 and 255, stand for the entries that have no
    // colour.
    for (int i : {0, 8, 255})
        for (int s = 0; s <= 10; ++s)
            EXPECT_EQ(ShadeTable[i][s], 0) << i << " shade " << s;
    for (int i = 0; i < 2048 * 12; ++i)
        ASSERT_EQ(FontSheet[i], BlobFontSheet[i]);
}

// The size is the 54 bytes of header plus 800 * 600 * 3 bytes of pixels. A row is 2400 bytes,
// already a multiple of 4, so BMP needs no padding after it. The size is asserted first because
// the checks below index into the blob.
TEST(Background, BmpHeaderIsExactlyTheFixedOne) {
    const unsigned char* b = BlobBackground;
    ASSERT_EQ(BlobBackgroundSize, 1440054u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    struct Field {
        // Width is in bytes, 4 or 2; the loop reads both kinds lowest byte first.
        int offset, width;
        uint32_t value;
    } fields[] = {{2, 4, 1440054}, {6, 4, 0},     {10, 4, 54}, {14, 4, 40}, {18, 4, 800},
                  {22, 4, 600},    {26, 2, 1},    {28, 2, 24}, {30, 4, 0},  {34, 4, 1440000},
                  {38, 4, 2833},   {42, 4, 2833}, {46, 4, 0},  {50, 4, 0}};
    for (const Field& f : fields) {
        const uint32_t v =
            f.width == 4 ? Le32(b + f.offset) : uint32_t(b[f.offset] | b[f.offset + 1] << 8);
        EXPECT_EQ(v, f.value) << "at offset " << f.offset;
    }
}

// Pixel (x, y) is stored at 54 + 2400 * (599 - y) + 3 * x, because the file begins with the bottom
// row. For (351, 1) that is 54 + 2400 * 598 + 1053. The corners catch a picture flipped either
// way, and the last case catches a slip inside a row.
TEST(Background, DecodesBottomUpRowsOfBgr) {
    DecodeBackground();
    // The offset k points at the blue byte, with green and red after it; the result has red on
    // top, as BackgroundImage keeps it.
    auto stored = [](int k) {
        return uint32_t(BlobBackground[k + 2]) << 16 | BlobBackground[k + 1] << 8 |
               BlobBackground[k];
    };
    struct Case {
        int x, y, offset;
    } cases[] = {{0, 0, 54 + 2400 * 599},
                 {799, 599, 54 + 2397},
                 {799, 0, 54 + 2400 * 599 + 2397},
                 {0, 599, 54},
                 {351, 1, 54 + 2400 * 598 + 3 * 351}};
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundImage[c.y * 800 + c.x], stored(c.offset)) << c.x << "," << c.y;
}

TEST(Background, PageAreaAndTickerStripArePureBlack) {
    DecodeBackground();
    // Both corners belong to the area, hence the <= in the loops. Counting the lit pixels gives
    // one failure with a total for each area instead of one for each pixel.
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
    } areas[] = {{"page", 24, 169, 752, 556}, {"ticker", 24, 569, 753, 580}};
    for (const Area& a : areas) {
        int lit = 0;
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                lit += BackgroundImage[y * 800 + x] != 0;
        EXPECT_EQ(lit, 0) << a.name;
    }
}

// The sheet is 12 rows of 2048 columns. After a blank column 0 come cells 9 wide, so code ch
// starts at column (ch - 32) * 9 + 1. The last code, 255, starts at 2008 and ends at 2016, which
// is why everything from 2017 on must be blank.
TEST(FontSheet, LayoutConventions) {
    BuildShadeTable();
    EXPECT_EQ(BlobFontPalette[0] | BlobFontPalette[1] | BlobFontPalette[2], 0)
        << "entry 0 is black";
    auto at = [](int row, int col) { return FontSheet[row * 2048 + col]; };
    // Counts the inked pixels of one character between two columns of its cell, both included;
    // columns 0 to 8 cover the whole cell.
    auto cellInk = [&](int ch, int firstCol, int lastCol) {
        int ink = 0;
        for (int r = 0; r < 12; ++r)
            for (int i = firstCol; i <= lastCol; ++i)
                ink += at(r, (ch - 32) * 9 + 1 + i) != 0;
        return ink;
    };
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(at(r, 0), 0) << "column 0 is blank";
        // Indices stop at 7, the last entry of the grey ramp; a higher one would draw in black.
        for (int c = 0; c < 2048; ++c)
            ASSERT_LE(static_cast<unsigned>(at(r, c)), 7u);
        for (int c = 2017; c < 2048; ++c)
            ASSERT_EQ(at(r, c), 0) << "right of the last cell";
    }
    EXPECT_EQ(cellInk(32, 0, 8), 0) << "space";
    EXPECT_EQ(cellInk(255, 0, 8), 0);
    for (int ch = 33; ch <= 254; ++ch)
        EXPECT_GT(cellInk(ch, 0, 8), 0) << "code " << ch;
    // Letters, digits and symbols keep the ninth column free; the graphic cells fill it.
    for (int ch = 33; ch <= 254; ++ch) {
        // Codes 176 to 223 are exempt from the check, as they may use the ninth column to join up
        // with their neighbour.
        const bool graphic = ch >= 176 && ch <= 223;
        if (!graphic) {
            EXPECT_EQ(cellInk(ch, 8, 8), 0) << "ninth column of code " << ch;
        }
    }
}

// The 64 codes from 32 to 95 lie side by side in cells of 16 by 16, which makes each row 1024
// wide. Pixels are only 0 or 1: paper or ink.
TEST(IntroFont, CellsAndPalette) {
    DecodeIntroFont();
    EXPECT_EQ(IntroFontPalette[0], 0);
    EXPECT_NE(IntroFontPalette[1], 0);
    auto ink = [](int code) {
        int n = 0;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                n += IntroFont[r * 1024 + 16 * (code - 32) + c] != 0;
        return n;
    };
    for (int i = 0; i < 1024 * 16; ++i)
        ASSERT_LE(static_cast<unsigned>(IntroFont[i]), 1u);
    // Codes 94 and 95 have cells but no drawing, just like the space.
    for (int code : {32, 94, 95})
        EXPECT_EQ(ink(code), 0) << "code " << code;
    for (int code = 33; code <= 93; ++code)
        EXPECT_GT(ink(code), 0) << "code " << code;
}

// The two frames are stacked in one image, 65 rows each, so row r of the second is row 65 + r.
// Their ink must stay within columns 51 to 751.
TEST(Logo, IndicesColumnsAndTwoDistinctFrames) {
    DecodeLogo();
    EXPECT_EQ(LogoPalette[0], 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(LogoPalette[i], 0) << "entry " << i;
    int differ = 0, inkA = 0, inkB = 0;
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < 800; ++c) {
            const int a = LogoImage[r * 800 + c], b = LogoImage[(65 + r) * 800 + c];
            ASSERT_LE(static_cast<unsigned>(a), 3u);
            ASSERT_LE(static_cast<unsigned>(b), 3u);
            if (c < 51 || c > 751) {
                ASSERT_EQ(a, 0) << "column " << c;
                ASSERT_EQ(b, 0) << "column " << c;
            }
            inkA += a != 0;
            inkB += b != 0;
            differ += a != b;
        }
    // Of the 52000 pixels in a frame, more than 5000 must be inked, and more than 5000 must
    // differ, so an empty frame or a repeated one fails.
    EXPECT_GT(inkA, 5000);
    EXPECT_GT(inkB, 5000);
    EXPECT_GT(differ, 5000);
}

} // namespace

// The 9x12 text: opaque and transparent cells, clipping, gaps, and the
// block and box-drawing cells that must tile without seams.
#include <gtest/gtest.h>

#include <string>

#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/text.h"

namespace {

// A pixel that still holds this value counts as never written, so the counts below hold only while
// no colour drawn equals it.
constexpr uint32_t kSentinel = 0x00ABCDEF;

class TextTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { SetUpTextFont(); }
    // Tests with several cases also call this by hand between them, since the framework runs it
    // just once per test.
    void SetUp() override {
        for (auto& p : FrameBuffer)
            p = kSentinel;
    }
    static uint32_t Px(int x, int y) { return FrameBuffer[y * 800 + x]; }
    // Where a character's cell starts on the font sheet (cells of 9 columns
    // from code 32 at column 1).
    static int SheetColumn(int ch) {
        // Each column is 1 + 9 * (ch - 32): 'A' is code 65, so 1 + 9 * 33 = 298. A test that looks
        // at another character on the sheet needs an entry here.
        static constexpr struct {
            int ch, column;
        } kColumns[] = {{' ', 1}, {'A', 298}, {'B', 307}, {'g', 640}, {0xFF, 2008}};
        for (const auto& c : kColumns)
            if (c.ch == ch) return c.column;
        // ADD_FAILURE marks the test failed without leaving it, which a function returning a value
        // needs; the 0 merely lets the caller run on.
        ADD_FAILURE() << "no sheet column for " << ch;
        return 0;
    }
    // The sheet is 2048 pixels wide. The value read is an index into ShadeTable, not a colour.
    static int SheetAt(int ch, int i, int r) { return FontSheet[r * 2048 + SheetColumn(ch) + i]; }
    // Pixels of columns x0..x1, rows y0..y1 still holding the sentinel.
    static int Untouched(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += Px(x, y) == kSentinel;
        return n;
    }
    static void Draw(int x, int y, const std::string& s, int shade) {
        DrawText(x, y, s, 0, 799, 0, 599, shade);
    }
};

TEST_F(TextTest, OpaqueShadesPaintWholeCellsTransparentOnlyInk) {
    const std::string s = "Ag \xff";
    for (int shade = 0; shade <= 10; ++shade) {
        SetUp();
        Draw(100, 100, s, shade);
        for (int k = 0; k < 4; ++k) {
            // The cast keeps \xff at 255 where char is signed; as -1 it would match no entry of
            // kColumns.
            const int ch = static_cast<unsigned char>(s[k]);
            for (int r = 0; r < 12; ++r)
                for (int i = 0; i < 9; ++i) {
                    const int v = SheetAt(ch, i, r);
                    // Shades 9 and 10 leave pixels of sheet value 0 alone, while 0..8 paint them
                    // with ShadeTable[0][shade].
                    const uint32_t want = (shade >= 9 && v == 0)
                                              ? kSentinel
                                              : static_cast<uint32_t>(ShadeTable[v][shade]);
                    ASSERT_EQ(Px(100 + 9 * k + i, 100 + r), want)
                        << "shade " << shade << " char " << k;
                }
        }
        // Only opaque shades write a known number of pixels: four cells of 9 make 36 columns by 12
        // rows, 432 in all. A transparent shade writes as many as the glyphs have ink.
        if (shade <= 8) {
            EXPECT_EQ(Untouched(0, 0, 799, 599), 800 * 600 - 36 * 12) << "a band 12 rows high";
        }
    }
}

TEST_F(TextTest, ShadeZeroPaintsEveryPixelBlack) {
    // The literal is split because a hex escape takes every hex digit that follows, and the A
    // would be read as part of it.
    Draw(50, 50,
         "\xdb"
         "A",
         0);
    EXPECT_EQ(Untouched(50, 50, 67, 61), 0);
    for (int y = 50; y <= 61; ++y)
        for (int x = 50; x <= 67; ++x)
            ASSERT_EQ(Px(x, y), 0u);
}

TEST_F(TextTest, ClipBoundsAreInclusive) {
    // Each count is the visible columns times the visible rows. A left bound of 104 hides columns
    // 100..103 of the 18, which leaves 14 * 12.
    struct Case {
        const char* what;
        int left, right, top, bottom;
        int written; // pixels of the opaque 2-cell string at (100, 100)
    } cases[] = {
        {"no clipping", 0, 799, 0, 599, 18 * 12},
        {"left edge mid-cell", 104, 799, 0, 599, 14 * 12},
        {"right edge on the last column", 0, 117, 0, 599, 18 * 12},
        {"right edge one short", 0, 116, 0, 599, 17 * 12},
        {"top and bottom rows only", 0, 799, 100, 100, 18},
        {"one pixel", 108, 108, 111, 111, 1},
        {"wholly left", 0, 99, 0, 599, 0},
        {"wholly below", 0, 799, 112, 599, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Shade 1 is opaque, so the count depends on the clip alone and not on the shapes of M and
        // W.
        DrawText(100, 100, "MW", c.left, c.right, c.top, c.bottom, 1);
        EXPECT_EQ(800 * 600 - Untouched(0, 0, 799, 599), c.written) << c.what;
    }
}

TEST_F(TextTest, CellOutsideTheClipStillAdvances) {
    DrawText(100, 100, "AB", 109, 799, 0, 599, 1);
    EXPECT_EQ(Untouched(100, 100, 108, 111), 9 * 12);
    // B's cell starts at 109, one full cell on, although A was wholly clipped. Its column 4, row 5
    // is therefore at (113, 105).
    EXPECT_EQ(Px(109 + 4, 105), static_cast<uint32_t>(ShadeTable[SheetAt('B', 4, 5)][1]));
}

TEST_F(TextTest, BytesBelow32LeaveAnUntouchedGap) {
    // One opaque and one transparent shade: the gap must stay untouched even where a blank cell
    // would be painted.
    for (int shade : {1, 9}) {
        SetUp();
        Draw(200, 300,
             std::string("A\x01\x1f"
                         "B"),
             shade);
        // A takes columns 200..208, the two low bytes 209..217 and 218..226, and B starts at 227.
        EXPECT_EQ(Untouched(209, 300, 226, 311), 18 * 12) << "shade " << shade;
        EXPECT_LT(Untouched(227, 300, 235, 311), 9 * 12) << "B lands after two gaps";
    }
    SetUp();
    Draw(200, 300, "", 1);
    EXPECT_EQ(Untouched(0, 0, 799, 599), 800 * 600) << "empty string";
}

TEST_F(TextTest, SpaceAndCode255AreBlankCells) {
    for (const char* s : {" ", "\xff"}) {
        SetUp();
        Draw(10, 10, s, 1);
        for (int y = 10; y < 22; ++y)
            for (int x = 10; x < 19; ++x)
                ASSERT_EQ(Px(x, y), 0u);
        SetUp();
        // Under the transparent shade a blank cell writes nothing at all, so the whole screen
        // keeps the sentinel.
        Draw(10, 10, s, 10);
        EXPECT_EQ(Untouched(0, 0, 799, 599), 800 * 600);
    }
}

TEST_F(TextTest, FullBlocksTileWithoutGaps) {
    for (int row = 0; row < 3; ++row)
        Draw(300, 200 + 12 * row, "\xdb\xdb\xdb", 1);
    // The block's ink is sheet value 7, and the 3 by 3 cells must show its colour in all 27
    // columns and 36 rows.
    const uint32_t ink = static_cast<uint32_t>(ShadeTable[7][1]);
    for (int y = 200; y < 236; ++y)
        for (int x = 300; x < 327; ++x)
            ASSERT_EQ(Px(x, y), ink) << x << "," << y;
}

TEST_F(TextTest, BoxLinesJoinAcrossCells) {
    // Frames of single and of double lines drawn as three strings: the outer
    // line of every edge is lit from corner to corner, with no gap where
    // cells meet (the cell's line centre is column 4, row 5).
    struct Frame {
        const char* top;
        const char* middle;
        const char* bottom;
        int outer; // offset of the outer line from the centre: 0 single, 1 double
    } frames[] = {
        {"\xda\xc4\xc4\xc2\xc4\xbf", "\xb3  \xb3 \xb3", "\xc0\xc4\xc4\xc1\xc4\xd9", 0},
        {"\xc9\xcd\xcd\xcb\xcd\xbb", "\xba  \xba \xba", "\xc8\xcd\xcd\xca\xcd\xbc", 1},
    };
    for (const Frame& f : frames) {
        SetUp();
        Draw(100, 100, f.top, 1);
        Draw(100, 112, f.middle, 1);
        Draw(100, 124, f.bottom, 1);
        // The corner cells start at columns 100 and 145, so single lines run from 104 to 149 and
        // double ones from 103 to 150. The rows follow likewise from 100 + 5 and 124 + 5.
        const int left = 104 - f.outer, right = 149 + f.outer, top = 105 - f.outer,
                  bottom = 129 + f.outer;
        for (int x = left; x <= right; ++x) {
            // The sentinel is nonzero too, so this tells lit from unlit only because opaque shade
            // 1 has painted these cells.
            EXPECT_NE(Px(x, top), 0u) << "top edge at " << x;
            EXPECT_NE(Px(x, bottom), 0u) << "bottom edge at " << x;
        }
        for (int y = top; y <= bottom; ++y) {
            EXPECT_NE(Px(left, y), 0u) << "left edge at " << y;
            EXPECT_NE(Px(right, y), 0u) << "right edge at " << y;
        }
        EXPECT_EQ(Px(left - 1, top - 1), 0u) << "nothing sticks out past the corner";
    }
    // A run of the horizontal line is continuous from the first cell's left
    // edge to the last cell's ninth column.
    SetUp();
    Draw(400, 400, "\xc4\xc4\xc4\xc4\xc4", 1);
    int lit = 0;
    for (int x = 400; x < 445; ++x)
        lit += Px(x, 405) == static_cast<uint32_t>(ShadeTable[7][1]);
    EXPECT_EQ(lit, 45);
}

} // namespace

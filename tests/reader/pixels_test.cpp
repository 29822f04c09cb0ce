// What the reader draws, pixel by pixel: rules and bars, the view's edges,
// cut text, the wipe, the thumb, the first frame's glows, the status panel's
// clipping, and that a frame differs from the background only where it
// records a drawing.
#include <cmath>
#include <string_view>
#include <vector>

#include "display/keys.h"
#include "gfx/frame.h"
#include "gfx/primitives.h"
#include "reader/mouse.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/status.h"
#include "reader_fixture.h"

namespace {

uint32_t At(int x, int y) {
    return FrameBuffer[y * kScreenWidth + x];
}
bool Changed(int x, int y) {
    return FrameBuffer[y * kScreenWidth + x] != BackgroundImage[y * kScreenWidth + x];
}

// Whether any pixel of columns x0..x1, rows y0..y1 differs from the background.
bool AnyChanged(int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Changed(x, y)) return true;
    return false;
}

class Pixels : public Reader {
  protected:
    // One line in the view: line 1 holds text, firstLine 1.
    void DrawOneLine(std::string_view text, int32_t fineOffset) {
        for (int i = 0; i < kStoreLines; ++i)
            ViewLines[i] = {};
        ViewLines[1] = text;
        ReaderState.shownPage = kTags; // line 1 there is white
        ReaderState.lineCount = 2;
        ReaderState.fineOffset = fineOffset;
        RestoreBackground();
        DrawPageText(1);
    }
};

// Pixels that differ from the background outside the columns the frame
// records as drawn over (which the next restore leaves as they are) and
// outside the page text it holds from frame to frame.
int StrayPixels() {
    if (Drawn.whole) return 0;
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool held = Held.active && x >= Held.rowLeft[y] && x <= Held.rowRight[y];
            n += (x < Drawn.left[y] || x > Drawn.right[y]) && !held && Changed(x, y);
        }
    return n;
}

TEST_F(Pixels, EveryFrameRecordsWhatItDrawsOver) {
    // Each step runs its frames; every frame must leave no stray pixel.
    const struct {
        const char* what;
        int frames;
        void (*before)();
    } steps[] = {
        {"at rest, the pointer over the text", 3, [] { Pointer(400, 300); }},
        {"the pointer over a menu entry", 3, [] { Pointer(100, 80); }},
        {"scrolling down", 20, [] { Key(VK_DOWN, 1); }},
        {"scrolling up", 10,
         [] {
             Key(VK_DOWN, 0);
             Key(VK_UP, 1);
         }},
        {"a text drag", 6,
         [] {
             Key(VK_UP, 0);
             Pointer(300, 300);
             Button(1);
         }},
        {"the drag moved", 6, [] { Pointer(300, 420); }},
        {"a thumb drag", 6,
         [] {
             Button(0);
             Pointer(771, 160);
             Button(1);
         }},
        {"the thumb moved", 6, [] { Pointer(771, 400); }},
        {"a wipe to the page of every tag", 120,
         [] {
             Button(0);
             Pointer(400, 300);
             BeginPageChange(kTags);
         }},
        {"a wipe to a short page", 120, [] { BeginPageChange(kShort); }},
        {"the pointer in the corner", 3, [] { Pointer(795, 595); }},
    };
    for (const auto& step : steps) {
        step.before();
        for (int i = 0; i < step.frames; ++i) {
            Frames(1);
            ASSERT_EQ(StrayPixels(), 0) << step.what << ", frame " << i;
        }
    }
}

// While the page stands still its text stays in the frame from one frame
// to the next and is drawn again only where something drew over it: each
// step's last frame must show the view as a frame drawn afresh does.
TEST_F(Pixels, TheTextHeldAtRestIsTheTextDrawnAfresh) {
    const struct {
        const char* what;
        int frames;
        bool still; // else the step's frames move the text
        void (*before)();
    } steps[] = {
        {"the pointer beside the picture", 3, true, [] { Pointer(799, 5); }},
        {"the pointer over the text", 3, true, [] { Pointer(400, 300); }},
        {"moved a little", 2, true, [] { Pointer(404, 307); }},
        {"at the view's top left corner", 2, true, [] { Pointer(20, 165); }},
        {"at its bottom right corner", 2, true, [] { Pointer(745, 550); }},
        {"gone again", 2, true, [] { Pointer(799, 5); }},
        {"scrolling", 4, false, [] { Key(VK_DOWN, 1); }},
        {"at rest after it", 3, true, [] { Key(VK_DOWN, 0); }},
        {"a text drag held still", 3, true,
         [] {
             Pointer(300, 300);
             Button(1);
         }},
        {"let go", 3, true, [] { Button(0); }},
    };
    Show(kLong);
    std::vector<uint32_t> held, afresh;
    const auto view = [](std::vector<uint32_t>& out) {
        out.clear();
        for (int y = kViewTop; y <= kViewTop + kViewHeight; ++y)
            out.insert(out.end(), FrameBuffer + y * kScreenWidth + kViewLeft,
                       FrameBuffer + y * kScreenWidth + kViewLeft + kViewWidth + 1);
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        Frames(step.frames);
        if (!step.still) continue;
        EXPECT_TRUE(Held.active);
        view(held);
        MarkAllDrawn(); // the next frame starts from the background everywhere
        Frames(1);
        view(afresh);
        EXPECT_TRUE(held == afresh);
    }
}

TEST_F(Pixels, RulesAndBarsInTheirColours) {
    ReaderState.headingPhase = 0;
    // fineOffset 12 puts line 1 at row 169; its rule row is 175, bar rows 172..178.
    const struct {
        const char* tag;
        int row;
        uint32_t left, middle, right; // pixels 0, 300 and 726 of the rule
    } cases[] = {
        {"<H1>", 175, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},  {"<H2>", 175, 0x010101, 0xFAFAFA, 0x020202},
        {"<H3>", 175, 0x010000, 0xFA0000, 0x020000},  {"<H4>", 175, 0x000100, 0x00FA00, 0x000200},
        {"<H5>", 175, 0x000001, 0x0000FA, 0x000002},  {"<H6>", 175, 0x7D7D7D, 0xC3DEA2, 0xF8E3CF},
        {"<H7>", 172, 0x320000, 0x320000, 0x320000},  {"<H8>", 175, 0x00C800, 0x00C800, 0x00C800},
        {"<H9>", 178, 0x000032, 0x000032, 0x000032},  {"<H10>", 173, 0x646400, 0x646400, 0x646400},
        {"<H11>", 175, 0xC800C8, 0xC800C8, 0xC800C8}, {"<H12>", 176, 0x009696, 0x009696, 0x009696},
        {"<H13>", 175, 0xC8C8C8, 0xC8C8C8, 0xC8C8C8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        DrawOneLine(c.tag, 12);
        EXPECT_EQ(At(25, c.row), c.left);
        EXPECT_EQ(At(325, c.row), c.middle);
        EXPECT_EQ(At(751, c.row), c.right);
        EXPECT_FALSE(Changed(24, c.row));
        EXPECT_FALSE(Changed(752, c.row));
        EXPECT_FALSE(AnyChanged(24, 752, 169, 171)); // nothing above the rule's rows
    }
    ReaderState.headingPhase = 14; // the next frame: the colours move along
    DrawOneLine("<H6>", 12);
    EXPECT_EQ(At(25, 175), 0x80827Fu);
}

TEST_F(Pixels, RulesOnTheViewsEdgeRowsAreNotDrawnButTextIs) {
    const struct {
        const char* line;
        int fineOffset, row;
        bool drawn;
    } cases[] = {
        {"<H1>", 6, 169, false},
        {"<H1>", 7, 170, true},
        {"\xDB\xDB", 1, 169, true}, // just after a page load only the line's last row shows
        {"\xDB\xDB", 1, 168, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " row " << c.row);
        DrawOneLine(c.line, c.fineOffset);
        EXPECT_EQ(AnyChanged(24, 752, c.row, c.row), c.drawn);
    }
    // The lowest line, 33 lines further down, at row 554: two rows show.
    for (int i = 0; i < kStoreLines; ++i)
        ViewLines[i] = {};
    ViewLines[34] = "\xDB\xDB";
    ReaderState.shownPage = kLong; // whose line 34 is green
    ReaderState.lineCount = 40;
    ReaderState.fineOffset = 1; // line 34 starts at 158 + 33 * 12 = 554
    RestoreBackground();
    DrawPageText(1);
    EXPECT_TRUE(AnyChanged(29, 46, 555, 555));
    EXPECT_FALSE(AnyChanged(0, 799, 556, 567));
}

TEST_F(Pixels, TheEightyFirstCharacterShowsFourColumns) {
    DrawOneLine(std::string(82, '\xDB'), 12);
    EXPECT_TRUE(AnyChanged(749, 752, 169, 180));
    EXPECT_FALSE(AnyChanged(753, 799, 169, 180));
}

TEST_F(Pixels, HalfClosedWipeBlacksInterleavedRowsFromBothEdges) {
    Show(kLong);
    BeginPageChange(2);
    Frames(24); // call 24 draws wipeExtent 185: 93 rows from each edge
    for (int y = 160; y < 570; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            FrameBuffer[y * kScreenWidth + x] = 0x123456;
    ReaderState.wipeExtent = 185;
    RunTransition();
    const struct {
        int row;
        bool black;
    } rows[] = {{169, true}, {170, false}, {353, true}, {355, false},
                {372, true}, {373, false}, {556, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        bool allBlack = true;
        for (int x = 24; x <= 752; ++x)
            allBlack = allBlack && At(x, r.row) == 0;
        EXPECT_EQ(allBlack, r.black);
        EXPECT_EQ(At(23, r.row), 0x123456u);
        EXPECT_EQ(At(753, r.row), 0x123456u);
    }
}

TEST_F(Pixels, ThumbShowsOnLongPagesOnly) {
    const struct {
        int page;
        bool thumb;
    } cases[] = {{kLong, true}, {kExact34, true}, {kShort, false}};
    for (const auto& c : cases) {
        Show(c.page);
        Frames(1);
        EXPECT_EQ(AnyChanged(765, 778, 126, 550), c.thumb) << c.page;
    }
}

TEST_F(Pixels, FirstFrameGlowsEveryHotspotTheBlackSpotIncluded) {
    Pointer(400, 300);
    Frames(1);
    // The one-pixel spot at (351, 1) is blended with black at alpha 123:
    // each channel of the background's 0x282C4A times 133/256, rounded down.
    ASSERT_EQ(BackgroundImage[1 * kScreenWidth + 351], 0x282C4Au);
    EXPECT_EQ(At(351, 1), 0x141626u);
    EXPECT_TRUE(Changed(80, 60)); // menu entry 1
    Frames(62);
    EXPECT_FALSE(Changed(351, 1));
}

TEST_F(Pixels, StatusPanelClipsItsLines) {
    const std::string blocks(30, '\xDB');
    PageTitles[ReaderState.selectedPage] = blocks;
    IssueTitle = blocks;
    RestoreBackground();
    DrawStatusWindow();
    EXPECT_TRUE(AnyChanged(509, 511, 74, 85)); // the 28th character's first three columns
    EXPECT_FALSE(AnyChanged(512, 520, 74, 85));
    EXPECT_TRUE(AnyChanged(498, 502, 40, 51)); // the issue title's 25th character, cut at 502
    EXPECT_FALSE(AnyChanged(503, 510, 40, 51));
    EXPECT_TRUE(AnyChanged(266, 511, 141, 150)); // the clock
    EXPECT_FALSE(AnyChanged(266, 511, 151, 152));
}

TEST_F(Pixels, MutedPanelLeavesTheComposerRowsEmpty) {
    const struct {
        int muted;
        bool composerRows;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        ReaderState.muted = c.muted;
        RestoreBackground();
        DrawStatusWindow();
        EXPECT_EQ(AnyChanged(266, 511, 114, 138), c.composerRows) << c.muted;
        EXPECT_TRUE(AnyChanged(266, 511, 101, 112)); // the tune title or the mute note
    }
}

} // namespace

// The background copy, translucent boxes and the pointer sprites.
#include <gtest/gtest.h>

#include <cfenv>

#include <string>

#include "content/records.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/round.h"
#include "gfx/text.h"

namespace {

// A pixel still holding this colour counts as untouched, so a draw that wrote this same value
// would go unnoticed.
constexpr uint32_t kSentinel = 0x00ABCDEF;

// The loop runs over the whole array, so it also sets the spare element behind the last pixel,
// which several tests check for stray writes.
void FillFrame(uint32_t v) {
    for (auto& p : FrameBuffer)
        p = v;
}
uint32_t Px(int x, int y) {
    return FrameBuffer[y * 800 + x];
}

// Counts screen pixels only. The spare element is left out and needs its own check.
int CountChanged(uint32_t was) {
    int n = 0;
    for (int i = 0; i < kScreenPixels; ++i)
        n += FrameBuffer[i] != was;
    return n;
}

// Noise, but for a run of one colour across most of rows 100..499.
void SetNoisyBackground() {
    // The product wraps modulo 2^32 and the mask keeps 24 bits. As the multiplier is odd, no two
    // pixels get the same colour here, so a pixel copied from the wrong place shows up.
    for (int i = 0; i < kScreenPixels; ++i)
        BackgroundImage[i] = static_cast<uint32_t>(i * 2654435761u) & 0xffffff;
    // Each row gets one colour of its own over columns 20..760: row 100 gives 0x64C92C. From row
    // 256 on the product passes 24 bits and the mask cuts it.
    for (int y = 100; y < 500; ++y)
        for (int x = 20; x <= 760; ++x)
            BackgroundImage[y * 800 + x] = static_cast<uint32_t>(y * 0x010203) & 0xffffff;
    // This differs from kSentinel, so a copy that ran one element too far would change the frame's
    // spare element visibly.
    BackgroundImage[kScreenPixels] = 0x111111;
}

int DiffersFromBackground() {
    int n = 0;
    for (int i = 0; i < kScreenPixels; ++i)
        n += FrameBuffer[i] != BackgroundImage[i];
    return n;
}

TEST(RestoreBackground, AfterMarkAllDrawnCopiesEveryPixelButNotTheSpare) {
    SetNoisyBackground();
    FillFrame(kSentinel);
    // FillFrame writes the array directly and not through a drawing function, so the whole frame
    // is marked before a complete copy is expected.
    MarkAllDrawn();
    RestoreBackground();
    for (int i = 0; i < kScreenPixels; ++i)
        ASSERT_EQ(FrameBuffer[i], BackgroundImage[i]) << i;
    EXPECT_EQ(FrameBuffer[kScreenPixels], kSentinel);
}

TEST(RestoreBackground, TakesBackWhatEachWriterDrew) {
    SetUpTextFont();
    RestoreRecords();
    LoadPointerSprites();
    SetNoisyBackground();
    FillFrame(kSentinel);
    MarkAllDrawn();
    RestoreBackground();
    // A long line of one repeated byte, used by the three text cases. The lambdas capture nothing,
    // so that they convert to plain function pointers, and get the line as their argument instead.
    const std::string line(80, '\xDB');
    const struct {
        const char* what;
        void (*draw)(const std::string&);
    } cases[] = {
        {"a box", [](const std::string&) { BlendBox(72, 58, 169, 17, 100, 140, 140, 255); }},
        {"a box in the corner",
         [](const std::string&) { BlendBox(799, 599, 0, 0, 127, 255, 255, 255); }},
        {"pointers at the edges",
         [](const std::string&) {
             // At -5 the sprite hangs over the top and left edges; at 790, 590 its 16 pixels would
             // reach six past the right and bottom edges.
             DrawPointer(0, -5, -5);
             DrawPointer(1, 790, 590);
             DrawDragMarker(300, 0);
         }},
        {"opaque text", [](const std::string& s) { DrawText(24, 301, s, 24, 752, 169, 555, 1); }},
        {"opaque text cut at both sides",
         [](const std::string& s) { DrawText(20, 160, s, 24, 752, 169, 555, 4); }},
        {"ink-only text", [](const std::string& s) { DrawText(30, 480, s, 24, 752, 169, 555, 9); }},
        {"a block off the cells",
         [](const std::string&) { DrawGlyph(500, 40, 5, 0, 799, 0, 599, 2); }},
    };
    for (const auto& c : cases) {
        c.draw(line);
        // Without this check a case that drew nothing would pass. MarkAllDrawn is not called
        // again, so the restore depends on what the drawing itself recorded, and each case starts
        // from the frame the one before it left restored.
        EXPECT_GT(DiffersFromBackground(), 0) << c.what;
        RestoreBackground();
        EXPECT_EQ(DiffersFromBackground(), 0) << c.what;
    }
    EXPECT_EQ(FrameBuffer[kScreenPixels], kSentinel) << "the spare element";
}

// Width and height count the steps beyond the first pixel: 169 by 17 covers 170 * 18 = 3060
// pixels. White at these nonzero alphas changes every 0x20 channel (alpha 100 gives 119), so the
// count of changed pixels equals the area drawn.
TEST(BlendBox, ExtentsAndEdgeCases) {
    struct Case {
        const char* what;
        int x, y, w, h, alpha;
        int changed;
    } cases[] = {
        {"alpha 0 leaves all", 10, 10, 50, 20, 0, 0},
        {"w = h = 0 is one pixel", 100, 100, 0, 0, 100, 1},
        {"extents are inclusive", 72, 58, 169, 17, 100, 170 * 18},
        {"negative width draws nothing", 10, 10, -1, 5, 100, 0},
        {"negative height draws nothing", 10, 10, 5, -1, 100, 0},
        {"bottom-right corner", 799, 599, 0, 0, 127, 1},
    };
    for (const Case& c : cases) {
        FillFrame(0x202020);
        BlendBox(c.x, c.y, c.w, c.h, c.alpha, 255, 255, 255);
        EXPECT_EQ(CountChanged(0x202020), c.changed) << c.what;
        EXPECT_EQ(FrameBuffer[kScreenPixels], 0x202020u) << c.what;
    }
}

// Each channel becomes (dest * (256 - alpha) + colour * alpha) / 256, rounded down. In the third
// row red is (16 * 186 + 250 * 70) / 256 = 20476 / 256, which gives 79, or 0x4F; rounding to
// nearest would give 80.
TEST(BlendBox, PerChannelWeightedAverageRoundedDown) {
    struct Case {
        uint32_t dest;
        int alpha, r, g, b;
        uint32_t expected;
    } cases[] = {
        {0x000000, 100, 120, 40, 40, 0x2E0F0F},  // (46, 15, 15)
        {0xFFFFFF, 125, 0, 0, 0, 0x828282},      // 255 * 131 / 256 = 130
        {0x102030, 70, 250, 100, 100, 0x4F323E}, // the scroll thumb's colour
        {0xFF00FF, 127, 0, 255, 0, 0x807E80},
    };
    for (const Case& c : cases) {
        FrameBuffer[5 * 800 + 5] = c.dest;
        BlendBox(5, 5, 0, 0, c.alpha, c.r, c.g, c.b);
        EXPECT_EQ(Px(5, 5), c.expected) << std::hex << c.dest << " alpha " << std::dec << c.alpha;
    }
}

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RestoreRecords();
        LoadPointerSprites();
        FillFrame(kSentinel);
    }
};

TEST_F(PointerTest, SpritesCarryTheirColours) {
    struct Case {
        int sprite, row, col;
        uint32_t colour;
    } cases[] = {
        {0, 0, 0, 0x111122}, {0, 1, 1, 0x9999cc}, {0, 2, 1, 0x5555bb}, {0, 0, 15, 0},
        {1, 0, 0, 0x111144}, {1, 1, 1, 0xeeeeff}, {1, 2, 1, 0x8888ee}, {4, 4, 7, 0x8888ee},
        {2, 0, 6, 0x111144}, {3, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointerSprites[c.sprite][c.row * 16 + c.col], c.colour) << "sprite " << c.sprite;
}

// The mode is not the sprite's index: modes 1 and 2 take sprites 2 and 1. Mode 4 draws nothing
// although there is a sprite 4.
TEST_F(PointerTest, ModeChoosesTheSprite) {
    struct Case {
        int mode, sprite; // -1: nothing drawn
    } cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, -1}, {-1, -1}, {99, -1}};
    for (const Case& c : cases) {
        // Refilled for each case, since pixels left by the previous sprite would be taken for this
        // one's.
        FillFrame(kSentinel);
        DrawPointer(c.mode, 200, 200);
        if (c.sprite < 0) {
            EXPECT_EQ(CountChanged(kSentinel), 0) << "mode " << c.mode;
            continue;
        }
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) {
                const uint32_t s = PointerSprites[c.sprite][i * 16 + j];
                // A sprite pixel of 0 is transparent and must leave the frame as it was, while any
                // other value replaces it unblended.
                ASSERT_EQ(Px(200 + j, 200 + i), s ? s : kSentinel)
                    << "mode " << c.mode << " at " << j << "," << i;
            }
    }
}

// Sprite 0 has a colour at its own corner, so an untouched row 0 and column 0 prove clipping.
// Pixel (1, 1) still takes the sprite's (1, 1): the picture is cut, not shifted.
TEST_F(PointerTest, ClipsRowZeroColumnZeroAndTheScreenEdge) {
    DrawPointer(0, 0, 0);
    for (int k = 0; k < 800; ++k)
        EXPECT_EQ(Px(k, 0), kSentinel) << "row 0";
    for (int k = 0; k < 600; ++k)
        EXPECT_EQ(Px(0, k), kSentinel) << "column 0";
    EXPECT_EQ(Px(1, 1), PointerSprites[0][1 * 16 + 1]);

    FillFrame(kSentinel);
    FrameBuffer[kScreenPixels] = kSentinel;
    DrawPointer(0, 790, 590);
    DrawDragMarker(792, 592);
    // Without clipping, column 800 of a row would land in column 0 of the next, so pixels wrapped
    // round the right edge are counted as outside.
    int outside = 0, inside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool changed = Px(x, y) != kSentinel;
            if (x >= 790 && y >= 590)
                inside += changed;
            else
                outside += changed;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(Px(790, 590), PointerSprites[0][0]);
    // Column 800 of row 599 is index 480000, exactly the spare element, so an overrun of the last
    // row would show here.
    EXPECT_EQ(FrameBuffer[kScreenPixels], kSentinel) << "the spare element";
}

} // namespace

#include <cstdlib>
#include <string>

#include "files/png.h"

namespace {

// The start of a magazine frame: the background, then the pointer on top.
// With VORTELLA_SHOT_DIR set, the picture is also written there as a PNG.
TEST(FirstFrame, PointerLiesOverTheBackground) {
    // The earlier tests leave noise in BackgroundImage, so the real picture is decoded before the
    // frame is built from it.
    DecodeBackground();
    RestoreRecords();
    LoadPointerSprites();
    RestoreBackground();
    DrawPointer(2, 150, 66);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            // Mode 2 shows sprite 1, which is why the comparison reads that one.
            const uint32_t s = PointerSprites[1][i * 16 + j];
            ASSERT_EQ(FrameBuffer[(66 + i) * 800 + 150 + j],
                      s ? s : BackgroundImage[(66 + i) * 800 + 150 + j]);
        }
    if (const char* dir = std::getenv("VORTELLA_SHOT_DIR")) {
        EXPECT_EQ(WritePng((std::string(dir) + "/first_frame.png").c_str(), FrameBuffer, 800, 600),
                  1);
    }
}

// Halves to the even neighbour, and the same under any rounding mode the
// process may have been left in.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInEveryRoundingMode) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 to it and rounding down
    // would give 1. The two large rows keep an exact half at a size that still fits int32_t;
    // -1000000001.5 goes to the even -1000000002.
    const struct {
        double v;
        int32_t want;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-3.5, -4},
                 {2.4999999, 2},
                 {2.5000001, 3},
                 {0.49999999999999994, 0},
                 {-0.5, 0},
                 {215.0, 215},
                 {1e9 + 0.5, 1000000000},
                 {-1e9 - 1.5, -1000000002}};
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        // EXPECT_EQ lets the loop go on after a mismatch. An ASSERT_EQ would return at once and
        // leave the changed rounding mode to the tests that follow.
        for (const auto& c : cases)
            EXPECT_EQ(RoundHalfEven(c.v), c.want) << c.v << " in mode " << mode;
    }
    std::fesetround(FE_TONEAREST);
}

} // namespace

// The intro screen driven headless on the deterministic clock, over small
// synthetic art of its own: a logo with ink in image columns 100..199 (every
// fourth row see-through) and at both drawn edges, and a font whose cells are
// ink in columns 0..14 of all 16 rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "intro/glyphs.h"
#include "intro/intro.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"

namespace {

constexpr uint32_t kLogoInk = 0x112233;      // normal frame
constexpr uint32_t kAlternateInk = 0x445566; // alternate frame
constexpr uint32_t kFontInk = 0xABCDEF;      // never shown: ink takes the caller's colour
constexpr double kPi = 3.14159265358979323846;

// Fills the art as palette indices and calls PrepareIntroArt last, once both palettes and both
// images are complete. A test that changes the art afterwards would have to call it again.
void PaintSyntheticArt() {
    std::memset(LogoPalette, 0, sizeof LogoPalette);
    std::memset(LogoImage, 0, sizeof LogoImage);
    LogoPalette[1] = kLogoInk;
    LogoPalette[2] = kAlternateInk;
    LogoPalette[3] = 0; // an index whose colour is black: see-through
    for (int frame = 0; frame < 2; ++frame)
        for (int r = 0; r < 65; ++r) {
            // The two logo frames lie one above the other, 65 rows each, so the alternate one
            // starts at index 65 * 800 = 52000.
            int32_t* row = LogoImage + (65 * frame + r) * 800;
            const int32_t ink = frame == 0 ? 1 : 2;
            for (int c = 100; c <= 199; ++c)
                row[c] = r % 4 == 3 ? 3 : ink;
            // These edge columns have ink in all rows, see-through ones included, so the clipping
            // tests may look at any row.
            for (int c : {0, 49, 50, 750, 751, 799})
                row[c] = ink; // only 50 and 750 are drawn
        }
    std::memset(IntroFontPalette, 0, sizeof IntroFontPalette);
    std::memset(IntroFont, 0, sizeof IntroFont);
    IntroFontPalette[1] = kFontInk;
    IntroFontPalette[2] = 0; // index 2 is drawn nowhere: its colour is black
    // Cell 0, the blank, keeps its zeros. Cell g belongs to code g + 32, so the last one filled,
    // 61, is code 93.
    for (int g = 1; g < 62; ++g)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                IntroFont[r * 1024 + 16 * g + c] = c == 15 ? 2 : 1;
    PrepareIntroArt();
}

// Reads the last frame that was shown, while Drawn reads the buffer that the drawing functions
// write. Tests that call a drawing function directly need Drawn; those that run a whole pass need
// Shown.
uint32_t Shown(int x, int y) {
    return HeadlessLastFrame()[y * 800 + x];
}
uint32_t Drawn(int x, int y) {
    return FrameBuffer[y * 800 + x];
}
// Puts the same value in all three colour bytes: 202 gives 0xCACACA.
uint32_t Grey(int g) {
    return static_cast<uint32_t>(g * 65536 + g * 256 + g);
}

// The green band's stripes, rows k of 0..48.
struct Stripe {
    int first, last;
    uint32_t colour;
};
// The stripes cover 0..48 without a gap and mirror about k = 24, so a wrong offset shows up even
// where neighbouring rows share a colour.
const Stripe kBandStripes[] = {
    {0, 2, 0x00AA00},   {3, 5, 0x55DD55},   {6, 8, 0x00AA00},   {9, 14, 0x55DD55},
    {15, 17, 0xFFFFFF}, {18, 20, 0x55DD55}, {21, 27, 0xFFFFFF}, {28, 30, 0x55DD55},
    {31, 33, 0xFFFFFF}, {34, 39, 0x55DD55}, {40, 42, 0x00AA00}, {43, 45, 0x55DD55},
    {46, 48, 0x00AA00},
};

// The column must be one where nothing lies over the band and where the rows just above and below
// it are black. The top must be at least 1, as the row above is read.
void ExpectBandAt(const uint32_t* picture, int top, int column) {
    for (const Stripe& s : kBandStripes)
        for (int k = s.first; k <= s.last; ++k)
            EXPECT_EQ(picture[(top + k) * 800 + column], s.colour)
                << "band row k=" << k << " top " << top;
    EXPECT_EQ(picture[(top - 1) * 800 + column], 0u) << "row above the band, top " << top;
    EXPECT_EQ(picture[(top + 49) * 800 + column], 0u) << "row below the band, top " << top;
}

class Intro : public ::testing::Test {
  protected:
    // The synthetic art goes in after the texts are set up, and the buffer is cleared last, so a
    // test that draws directly starts on black. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(OpenScreen(), 1);
        SetUpIntroTexts();
        PaintSyntheticArt();
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
    }
    // Lines of these lengths, made of 'A'; 0 leaves a line empty.
    void UseLines(std::vector<int> lengths) {
        for (int n = 1; n <= 5; ++n) {
            // The lines count from 1 and the lengths from 0, so five lengths must be given. The
            // strings are kept in the fixture and so last as long as the test that draws them.
            lines[n] = std::string(static_cast<size_t>(lengths[static_cast<size_t>(n - 1)]), 'A');
            IntroState.introLines[n] = lines[n];
        }
    }
    std::string lines[6];
    std::string scroller;
};

// --- the bars and the band -------------------------------------------------------

TEST_F(Intro, RasterBarsFillColumns50To749WithTheirRowColours) {
    struct Row {
        int k;
        uint32_t red, blue;
    };
    // Both ends of each stripe are sampled (0..2, 3..6, 7..13, 14..17, 18..20), then rows -1 and
    // 21, which lie just outside the 21-row bar and stay black.
    const Row rows[] = {{0, 0xAA0000, 0x0000AA},
                        {2, 0xAA0000, 0x0000AA},
                        {3, 0xDD5555, 0x5555DD},
                        {6, 0xDD5555, 0x5555DD},
                        {7, 0xFFFFFF, 0xFFFFFF},
                        {13, 0xFFFFFF, 0xFFFFFF},
                        {14, 0xDD5555, 0x5555DD},
                        {17, 0xDD5555, 0x5555DD},
                        {18, 0xAA0000, 0x0000AA},
                        {20, 0xAA0000, 0x0000AA},
                        {-1, 0, 0},
                        {21, 0, 0}};
    DrawRasterBars();
    for (const Row& row : rows) {
        for (int x : {50, 400, 749}) {
            EXPECT_EQ(Drawn(x, 390 + row.k), row.red) << "band 1 k=" << row.k << " x=" << x;
            EXPECT_EQ(Drawn(x, 430 + row.k), row.blue) << "band 2 k=" << row.k << " x=" << x;
        }
        EXPECT_EQ(Drawn(49, 390 + row.k), 0u);
        EXPECT_EQ(Drawn(750, 430 + row.k), 0u);
    }
}

TEST_F(Intro, BounceFollowsTheClockAndMovesDownOnlyWhenItGrew) {
    struct Case {
        double clock, previous, logoY;
        int down;
    };
    // The expected heights fit 130 + 85 * sin(4 * clock): at pi/8 the sine is 1 and gives 215, at
    // 3 pi/8 it is -1 and gives 45.
    const Case cases[] = {
        {0.0, 70.0, 130.0, 1},        // the start value 70 lies above
        {kPi / 8, 200.0, 215.0, 1},   // the lowest point
        {3 * kPi / 8, 50.0, 45.0, 0}, // the highest point
        {0.0, 130.0, 130.0, 0},       // exactly where it was: not moving down
    };
    for (const Case& c : cases) {
        HeadlessReset();
        HeadlessSetStartClock(c.clock);
        // The earlier position is set by hand, so each case is a single step that owes nothing to
        // the one before.
        IntroState.logoY = c.previous;
        UpdateLogoBounce();
        EXPECT_EQ(IntroState.previousLogoY, c.previous);
        EXPECT_NEAR(IntroState.logoY, c.logoY, 1e-4) << "clock " << c.clock;
        // The last case needs the new height to be exactly 130, which holds because the sine at
        // clock 0 is exactly 0. An equal height counts as not moving down.
        EXPECT_EQ(IntroState.logoMovingDown, c.down) << "clock " << c.clock;
    }
}

TEST_F(Intro, BandCoversLogoAndTitleOnTheWayDownAndPassesBehindOnTheWayUp) {
    // A frame at clock 0 puts the band's top at row 130, over logo rows 130..169.
    struct Case {
        const char* what;
        double previous;
        bool front;
    };
    // The pass moves the logo height to 130, so it is the previous value alone that sets the
    // direction: from 70 it grew, from 200 it shrank, and from 130 it stood still, which puts the
    // band behind.
    const Case cases[] = {
        {"down", 70.0, true}, {"up", 200.0, false}, {"turning point", 130.0, false}};
    for (const Case& c : cases) {
        HeadlessReset();
        ASSERT_EQ(OpenScreen(), 1);
        HeadlessSetStartClock(0.0);
        IntroState.logoY = c.previous;
        ASSERT_EQ(IntroPass(), 1);
        HeadlessShowPass();
        // Ending the frame by hand lets the test look at the buffer between two frames. The
        // picture itself is checked further down through HeadlessLastFrame.
        EndIntroFrame(); // as the next pass begins
        IntroState.framePresented = 0;
        // The range runs one element past the picture's pixels, so that one must be cleared as
        // well.
        EXPECT_TRUE(std::all_of(FrameBuffer, FrameBuffer + kScreenPixels + 1, [](uint32_t p) {
            return p == 0;
        })) << "the next frame starts on black";
        ExpectBandAt(HeadlessLastFrame(), 130, 600); // no logo ink in this column
        // Logo ink at image column 151, row 33; band row k = 8.
        EXPECT_EQ(Shown(150, 138), c.front ? 0x00AA00u : kLogoInk) << c.what;
        // The logo's see-through row 35 lets the band show in both cases.
        EXPECT_EQ(Shown(150, 140), 0x55DD55u) << c.what;
    }
    // The title: band top 160 puts band row k = 29 (light green) on title row 189.
    UseLines({2, 0, 0, 0, 0});
    for (const Case& c : cases) {
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
        // Height and direction are set directly and DrawIntroScene is called without
        // UpdateLogoBounce, so the clock plays no part here.
        IntroState.logoY = 160.0;
        IntroState.logoMovingDown = c.front ? 1 : 0;
        DrawIntroScene();
        // Two characters are 32 pixels wide, so the centred title starts at 400 - 16 = 384, and
        // that column is ink.
        EXPECT_EQ(Drawn(384, 189), c.front ? 0x55DD55u : 0xFFFFFFu) << c.what;
    }
}

TEST_F(Intro, BandTopIsTheRoundedLogoYHalvesToEven) {
    // Halves go to the even neighbour: 150.5 gives 150 but 151.5 gives 152. Rounding halves up
    // would give 151 for the first.
    const struct {
        double logoY;
        int top;
    } cases[] = {{45.0, 45}, {150.5, 150}, {151.5, 152}, {214.6, 215}};
    // With a top of 150 the row below the band is 199, inside the title's rows 185..200, so title
    // ink there could break the check for black.
    UseLines({0, 0, 0, 0, 0});
    for (const auto& c : cases) {
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
        IntroState.logoY = c.logoY;
        IntroState.logoMovingDown = 1;
        DrawIntroScene();
        ExpectBandAt(FrameBuffer, c.top, 600);
        EXPECT_EQ(Drawn(49, c.top + 48), 0u);
        EXPECT_EQ(Drawn(750, c.top + 48), 0u);
    }
}

TEST_F(Intro, LogoDrawsImageColumns50To750OneColumnLeftAndNeverTheMargins) {
    // Image column c lands on screen column c - 1 and image row r on row 105 + r, so the last row,
    // 64, is at 169.
    DrawLogo(50, 105);
    EXPECT_EQ(Drawn(49, 105), kLogoInk) << "image column 50";
    EXPECT_EQ(Drawn(749, 169), kLogoInk) << "image column 750";
    EXPECT_EQ(Drawn(99, 105), kLogoInk) << "image column 100";
    EXPECT_EQ(Drawn(98, 105), 0u);
    EXPECT_EQ(Drawn(48, 105), 0u) << "image column 49 is never drawn";
    EXPECT_EQ(Drawn(750, 105), 0u) << "image column 751 is never drawn";
    EXPECT_EQ(Drawn(99, 104), 0u);
    EXPECT_EQ(Drawn(99, 170), 0u);
}

// --- the lines ----------------------------------------------------------------------

TEST_F(Intro, LinesAreCentredAtTheirRowsAndLines3And4AreBlackOnTheBars) {
    struct Line {
        int line, length, top;
        uint32_t colour;
    };
    const Line table[] = {{1, 5, 185, 0xFFFFFF},
                          {2, 44, 370, 0xFFFFFF},
                          {3, 30, 394, 0x000000},
                          {4, 1, 434, 0x000000},
                          {5, 39, 524, 0xFFFFFF}};
    HeadlessSetStartClock(3 * kPi / 8); // the band stays at rows 45..93
    // The first pass draws the scene without lines, and its picture is copied to serve as the
    // background that the second picture is compared with.
    UseLines({0, 0, 0, 0, 0});
    ASSERT_EQ(IntroPass(), 1);
    HeadlessShowPass();
    std::vector<uint32_t> bare(HeadlessLastFrame(), HeadlessLastFrame() + 480000);
    UseLines({5, 44, 30, 1, 39});
    // The first pass came from 70 and this one comes from 0, so their directions differ. That
    // changes nothing here: the band at rows 45..93 meets neither the logo, which starts at 105,
    // nor a line.
    IntroState.logoY = 0.0;
    HeadlessReset();
    ASSERT_EQ(OpenScreen(), 1);
    HeadlessSetStartClock(3 * kPi / 8);
    ASSERT_EQ(IntroPass(), 1);
    HeadlessShowPass();
    for (const Line& l : table) {
        // Five characters start at 400 - 40 = 360, and their last ink is at 360 + 80 - 2 = 438.
        const int x = 400 - 8 * l.length,
                  right = x + 16 * l.length - 2; // column 15 of a cell is no ink
        EXPECT_EQ(Shown(x, l.top), l.colour) << "line " << l.line;
        EXPECT_EQ(Shown(right, l.top + 15), l.colour) << "line " << l.line;
        // One pixel beyond each side must match the bare picture. The scroller has moved between
        // the two pictures, but none of these rows is within its 482..497.
        for (auto [px, py] :
             {std::pair{x - 1, l.top}, {right + 1, l.top}, {x, l.top - 1}, {x, l.top + 16}})
            EXPECT_EQ(Shown(px, py), bare[static_cast<size_t>(py * 800 + px)])
                << "line " << l.line << " at " << px << "," << py;
        // Black ink on a black screen would pass the checks above, so the bare picture has to show
        // a bar in that place.
        if (l.colour == 0) {
            EXPECT_NE(bare[static_cast<size_t>(l.top * 800 + x)], 0u)
                << "a bar under line " << l.line;
        }
    }
}

// --- the scroller ----------------------------------------------------------------------

TEST_F(Intro, ScrollerMovesTwoPixelsAFrameStepsAfter9Then8FramesAndWraps) {
    // A draw uses the offset first and then moves it. The first character is drawn at 0 to -16,
    // nine times, and later ones at -2 to -16, eight times, because -16 before a step is the same
    // picture as 0 after it. With three characters, frame 25 is back at index 1.
    const struct {
        int frames, index;
        double offset;
    } after[] = {{1, 1, -2.0},  {8, 1, -16.0},  {9, 2, -2.0}, {16, 2, -16.0},
                 {17, 3, -2.0}, {24, 3, -16.0}, {25, 1, -2.0}};
    scroller = "ABC";
    IntroState.scrollText = scroller;
    int done = 0;
    for (const auto& a : after) {
        // The count runs on from case to case, so the table's frames are totals since the start.
        for (; done < a.frames; ++done)
            DrawScroller();
        EXPECT_EQ(IntroState.scrollIndex, a.index) << "after " << a.frames << " frames";
        EXPECT_EQ(IntroState.scrollOffset, a.offset) << "after " << a.frames << " frames";
    }
}

TEST_F(Intro, ScrollerSlotSitsAtItsOffsetTwoPixelsPerStep) {
    // Slot s starts at -16 + 16 * s and, with scrollIndex 1, shows character 1 + s. The A is the
    // eleventh character, so it falls in slot 10.
    scroller = "          A"; // only slot 10 has ink: x = 144 + offset
    IntroState.scrollText = scroller;
    for (double offset : {0.0, -2.0, -14.0, -16.0}) {
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
        // Index and offset are set again for each case, because DrawScroller moves them on after
        // drawing.
        IntroState.scrollIndex = 1;
        IntroState.scrollOffset = offset;
        DrawScroller();
        const int x = 144 + static_cast<int>(offset);
        EXPECT_EQ(Drawn(x - 1, 482), 0u) << offset;
        EXPECT_NE(Drawn(x, 482), 0u) << offset;
        EXPECT_NE(Drawn(x + 14, 497), 0u) << offset;
        EXPECT_EQ(Drawn(x + 15, 482), 0u) << offset;
    }
}

TEST_F(Intro, GlyphsClipToColumns51To749OnlyWhenPlacedOnRow482) {
    // Ink covers 15 columns, so a glyph at 40 ends at 54 and one at 740 at 754. On row 482 the
    // first loses 40..50 and the second 750..754. Rows 481 and 483 show that the clip needs
    // exactly 482.
    const struct {
        int x, y, firstInk, lastInk;
    } cases[] = {{40, 300, 40, 54},    {740, 300, 740, 754}, {40, 482, 51, 54},
                 {740, 482, 740, 749}, {40, 481, 40, 54},    {40, 483, 40, 54}};
    for (const auto& c : cases) {
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
        DrawIntroGlyph(c.x, c.y, 'A' - 32, 15, 0x808080);
        for (int row : {c.y, c.y + 15}) {
            EXPECT_EQ(Drawn(c.firstInk - 1, row), 0u) << c.x << "," << c.y;
            EXPECT_EQ(Drawn(c.firstInk, row), 0x808080u) << c.x << "," << c.y;
            EXPECT_EQ(Drawn(c.lastInk, row), 0x808080u) << c.x << "," << c.y;
            EXPECT_EQ(Drawn(c.lastInk + 1, row), 0u) << c.x << "," << c.y;
        }
    }
}

TEST_F(Intro, ScrollerGreyBelongsToTheSlotAndTheClock) {
    const struct {
        double clock;
        int slot, grey;
    } cases[] = {{0.0, 5, 202}, {0.0, 10, 228}, {0.0, 25, 84}, {0.0, 46, 78},
                 {1.0, 5, 142}, {1.0, 10, 116}, {1.0, 25, 45}, {1.0, 46, 179}};
    // Sixty characters are enough that slot 46 has ink without wrapping even from index 7, where
    // it shows character 53.
    scroller = std::string(60, 'A');
    for (const auto& c : cases) {
        HeadlessReset();
        HeadlessSetStartClock(c.clock);
        IntroState.scrollText = scroller;
        for (int index : {1, 7}) { // the grey stays with the slot whatever the character
            std::memset(FrameBuffer, 0, sizeof FrameBuffer);
            IntroState.scrollIndex = index;
            IntroState.scrollOffset = 0.0;
            DrawScroller();
            // The left column of a slot is ink, so reading a single pixel there gives the grey of
            // the whole slot.
            EXPECT_EQ(Drawn(-16 + 16 * c.slot, 482), Grey(c.grey))
                << "clock " << c.clock << " slot " << c.slot;
        }
    }
}

// --- the start and the chord -----------------------------------------------------------

TEST_F(Intro, StartsWithTheNormalSetInUpperCase) {
    SetUpIntroTexts();
    EXPECT_EQ(IntroState.logoY, 70.0);
    EXPECT_EQ(IntroState.alternateShown, 0);
    EXPECT_EQ(IntroState.scrollIndex, 1);
    EXPECT_EQ(IntroState.scrollOffset, 0.0);
    for (int n = 1; n <= 6; ++n) {
        // Number 6 stands for the scroller, so one loop checks the five lines and the long text
        // alike.
        const std::string_view text = n <= 5 ? IntroState.introLines[n] : IntroState.scrollText;
        EXPECT_FALSE(text.empty()) << "text " << n;
        if (n <= 5) {
            EXPECT_LE(text.size(), 44u) << "line " << n;
        }
        // The range ends at 95, which keeps lower-case letters out.
        for (char ch : text)
            EXPECT_TRUE(ch >= 32 && ch <= 95) << "text " << n << " holds code " << int(ch);
    }
    EXPECT_EQ(IntroState.scrollText.find_first_not_of(' '), 61u) << "the 61-blank lead-in";
}

// The hidden chord is X, M and S held together.
TEST_F(Intro, ChordOfAllThreeKeysSwitchesOnceAndRestartsTheScroller) {
    // Any two of the keys do nothing, and a further key held with the three does not prevent the
    // switch.
    const struct {
        const char* keys;
        bool switches;
    } cases[] = {{"XM", false}, {"XS", false}, {"MS", false}, {"XMS", true}, {"XMSA", true}};
    for (const auto& c : cases) {
        HeadlessReset();
        HeadlessSetStartClock(3 * kPi / 8); // the band stays above the logo
        ASSERT_EQ(OpenScreen(), 1);
        // Puts the normal set back: the XMS case leaves the alternate one in place for the case
        // after it.
        SetUpIntroTexts();
        const std::string_view normalScroll = IntroState.scrollText,
                               normalLine3 = IntroState.introLines[3];
        for (const char* k = c.keys; *k; ++k)
            HeadlessKeyAt(3, *k, 1);
        for (int frame = 1; frame <= 5; ++frame) {
            ASSERT_EQ(IntroPass(), 1);
            HeadlessShowPass();
            // Frame 3's end reads the keys, at the start of the next pass, and
            // so the switch shows from frame 4 on.
            const bool switched = c.switches && frame >= 4;
            EXPECT_EQ(IntroState.alternateShown, switched ? 1 : 0) << c.keys << " frame " << frame;
            // Screen (150, 106) is image column 151, row 1, which has ink in both logo frames, so
            // its colour tells which frame is drawn.
            EXPECT_EQ(Shown(150, 106), c.switches && frame >= 4 ? kAlternateInk : kLogoInk)
                << c.keys << " frame " << frame;
            if (switched) {
                EXPECT_NE(IntroState.scrollText, normalScroll);
                EXPECT_NE(IntroState.introLines[3], normalLine3);
                EXPECT_EQ(IntroState.scrollText.find_first_not_of(' '), 61u);
                // Frame 4 draws at 0 and leaves -2, frame 5 leaves -4. Both are still within the
                // first character, hence index 1.
                EXPECT_EQ(IntroState.scrollOffset, -2.0 * (frame - 3)) << "restarted at frame 3";
                EXPECT_EQ(IntroState.scrollIndex, 1);
            }
        }
    }
    // Still held: no second switch, the scroller runs on.
    IntroState.scrollIndex = 7;
    ASSERT_EQ(IntroPass(), 1);
    HeadlessShowPass();
    EXPECT_EQ(IntroState.scrollIndex, 7);
    EXPECT_EQ(IntroState.scrollOffset, -6.0);
}

} // namespace

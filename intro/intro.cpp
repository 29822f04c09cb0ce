// The intro's state, its frame and the steps that draw the bars, the band and
// the logo, and the chord that swaps the texts.
#include "intro/intro.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/blobs.h"
#include "display/clock.h"
#include "display/display.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/round.h"
#include "intro/glyphs.h"

// Runs the intro on FrameBuffer. SetUpIntroTexts resets the state and splits the embedded text
// into two sets, and PrepareIntroArt turns the decoded logo into runs of visible pixels.
// IntroFrame then paints a frame, and EndIntroFrame blackens it again and looks for the key chord,
// so the picture has to be shown between the two. Drawers note their rows in rowsDrawn and the
// clear visits only those, so a drawer that does not mark its rows leaves its pixels behind.
IntroStateRecord IntroState;

namespace {

// The embedded texts are twelve in a row, each ended by a line feed: the
// normal set (lines 1..5, scroller) first, then the alternate set.
constexpr int kTextsPerSet = 6;
constexpr int kTextCount = 2 * kTextsPerSet;

// The packed texts SetUpIntroTexts reads: the embedded ones unless a host
// hands in its own (UseIntroTexts), at most twelve of the intro packer's
// longest, 10000 characters, each with its line feed.
constexpr std::size_t kIntroTextsCapacity = kTextCount * 10001;
static_assert(BlobIntroTextsSize <= kIntroTextsCapacity, "the intro packer's texts fit");
const char* textsData = reinterpret_cast<const char*>(BlobIntroTexts);
std::size_t textsSize = BlobIntroTextsSize;

// The normal set, upper-cased at start-up; the alternate set is used as stored.
char normalTexts[kIntroTextsCapacity];
// Indexed 1..5 like introLines; element 0 stays empty. The views point straight into the embedded
// text.
std::string_view alternateLines[6];
std::string_view alternateScroll;

// The three letter keys of the hidden chord.
constexpr int kChordKeys[3] = {'X', 'M', 'S'};

// The rows drawn on since the last clear; all of them until the first one.
uint8_t rowsDrawn[kScreenHeight];
// Set again by SetUpIntroTexts, as the frame may then hold a picture that rowsDrawn knows nothing
// of.
int clearWhole = 1;

void ClearDrawnRows() {
    if (clearWhole) {
        std::memset(FrameBuffer, 0, sizeof FrameBuffer);
        std::memset(rowsDrawn, 0, sizeof rowsDrawn);
        MarkAllRowsTouched();
        clearWhole = 0;
        return;
    }
    for (int y = 0; y < kScreenHeight;) {
        if (!rowsDrawn[y]) {
            ++y;
            continue;
        }
        const int first = y;
        while (y < kScreenHeight && rowsDrawn[y]) {
            // Blackening changes the row too, and a present compares only touched rows.
            RowsTouched[y] = 1;
            rowsDrawn[y++] = 0;
        }
        // Neighbouring marked rows are cleared with one fill; y already stands on the row after
        // them.
        std::memset(FrameBuffer + first * kScreenWidth, 0,
                    sizeof(uint32_t) * kScreenWidth * static_cast<size_t>(y - first));
    }
}

// y is not checked and must be a screen row. The bar covers columns 50..749.
void FillRow(int32_t y, uint32_t colour) {
    rowsDrawn[y] = 1;
    RowsTouched[y] = 1;
    uint32_t* row = FrameBuffer + y * kScreenWidth;
    for (int x = 50; x <= 749; ++x)
        row[x] = colour;
}

void DrawLine(int line, int32_t top, int32_t colour) {
    const std::string_view text = IntroState.introLines[line];
    const int32_t length = static_cast<int32_t>(text.size());
    DrawIntroText(text, 400 - 8 * length, top, 15, colour);
    MarkIntroRows(top, 16);
}

} // namespace

void MarkIntroRows(int32_t y, int32_t count) {
    // Rows off the screen are cut away: y = -10 with 65 rows marks 0..54.
    const int32_t from = std::max(0, y), to = std::min(kScreenHeight, y + count);
    if (from < to) {
        std::memset(rowsDrawn + from, 1, static_cast<size_t>(to - from));
        std::memset(RowsTouched + from, 1, static_cast<size_t>(to - from));
    }
}

int UseIntroTexts(const char* data, std::size_t size) {
    if (size > kIntroTextsCapacity) return 0;
    textsData = data;
    textsSize = size;
    return 1;
}

void SetUpIntroTexts() {
    IntroState = IntroStateRecord{};
    clearWhole = 1;
    IntroState.logoY = 70.0;
    IntroState.scrollIndex = 1;
    IntroState.scrollOffset = 0.0;

    const char* blob = textsData;
    std::string_view texts[kTextCount];
    std::size_t start = 0;
    for (int n = 0; n < kTextCount; ++n) {
        std::size_t end = start;
        while (end < textsSize && blob[end] != '\n')
            ++end;
        texts[n] = std::string_view(blob + start, end - start);
        start = end < textsSize ? end + 1 : end;
    }
    std::size_t used = 0;
    for (int n = 0; n < kTextsPerSet; ++n) {
        char* copy = normalTexts + used;
        for (std::size_t k = 0; k < texts[n].size(); ++k) {
            const char ch = texts[n][k];
            copy[k] = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        used += texts[n].size();
        const std::string_view upper(copy, texts[n].size());
        if (n < 5)
            IntroState.introLines[n + 1] = upper;
        else
            IntroState.scrollText = upper;
    }
    for (int n = 0; n < 5; ++n)
        alternateLines[n + 1] = texts[kTextsPerSet + n];
    alternateScroll = texts[kTextsPerSet + 5];
}

void UpdateLogoBounce() {
    IntroState.previousLogoY = IntroState.logoY;
    // Swings between 45 and 215. This is the top of the striped bar, not of the logo, which stays
    // at row 105. The bar is 49 rows high, so it reaches row 263 at most and FillRow's rows stay
    // on the screen.
    IntroState.logoY = std::sin(4.0 * ClockSeconds()) * 85.0 + 130.0;
    IntroState.logoMovingDown = IntroState.logoY > IntroState.previousLogoY ? 1 : 0;
}

void DrawRasterBars() {
    // Rows k of a 21-row band: 0..2 dark, 3..6 light, 7..13 white, 14..17 light, 18..20 dark.
    for (int k = 0; k <= 20; ++k) {
        const int step = k <= 2 || k >= 18 ? 0 : (k <= 6 || k >= 14 ? 1 : 2);
        static constexpr uint32_t red[3] = {0xAA0000, 0xDD5555, 0xFFFFFF};
        static constexpr uint32_t blue[3] = {0x0000AA, 0x5555DD, 0xFFFFFF};
        FillRow(390 + k, red[step]);
        FillRow(430 + k, blue[step]);
    }
}

void DrawLogoBar(int32_t top) {
    struct Stripe {
        int lastRow;
        uint32_t colour;
    };
    static constexpr Stripe stripes[] = {
        {2, 0x00AA00},  {5, 0x55DD55},  {8, 0x00AA00},  {14, 0x55DD55}, {17, 0xFFFFFF},
        {20, 0x55DD55}, {27, 0xFFFFFF}, {30, 0x55DD55}, {33, 0xFFFFFF}, {39, 0x55DD55},
        {42, 0x00AA00}, {45, 0x55DD55}, {48, 0x00AA00},
    };
    // k carries on from stripe to stripe, so each begins where the one before ended and lastRow
    // must rise: {14} after {8} covers rows 9..14.
    int k = 0;
    for (const Stripe& s : stripes)
        for (; k <= s.lastRow; ++k)
            FillRow(top + k, s.colour);
}

namespace {

// The logo's visible pixels (colour not black) in image columns 50..750 of
// each of its 130 rows, as runs [start, end) with their colours.
struct LogoRunsRecord {
    uint32_t colours[130][800];
    // Columns 50..750 are 701 pixels and runs have a black pixel between them, so a row holds at
    // most 351 runs.
    uint16_t start[130][352], end[130][352];
    uint16_t count[130];
};
LogoRunsRecord LogoRuns;

void PrepareLogoRuns() {
    for (int row = 0; row < 130; ++row) {
        const int32_t* image = LogoImage + row * 800;
        int n = 0;
        for (int c = 50; c <= 750;) {
            const int32_t v = LogoPalette[image[c] & 0xFF];
            if (v == 0) {
                ++c;
                continue;
            }
            LogoRuns.start[row][n] = static_cast<uint16_t>(c);
            // Colours are stored by image column, not packed. Visible columns 100..103 give start
            // 100 and end 104.
            for (; c <= 750 && LogoPalette[image[c] & 0xFF] != 0; ++c)
                LogoRuns.colours[row][c] = static_cast<uint32_t>(LogoPalette[image[c] & 0xFF]);
            LogoRuns.end[row][n++] = static_cast<uint16_t>(c);
        }
        LogoRuns.count[row] = static_cast<uint16_t>(n);
    }
}

} // namespace

// Needs the logo decoded first. The runs hold finished colours, so a later change to LogoPalette
// or LogoImage shows only after another call.
void PrepareIntroArt() {
    PrepareLogoRuns();
    PrepareIntroGlyphs();
}

void DrawLogo(int32_t x, int32_t y) {
    const int32_t first = IntroState.alternateShown ? 65 : 0;
    MarkIntroRows(y, 65);
    for (int r = 0; r < 65; ++r) {
        const int row = first + r;
        // Biased so that image column c can be added directly: with x = 50, column 50 lands on
        // screen column 49 and column 750 on 749. Rows are not clipped here, so y..y+64 must be on
        // the screen.
        uint32_t* screen = FrameBuffer + (y + r) * kScreenWidth + (x - 1 - 50);
        for (int k = 0; k < LogoRuns.count[row]; ++k) {
            const int c = LogoRuns.start[row][k];
            // Black pixels are in no run, so whatever was drawn before shows through them.
            std::memcpy(screen + c, LogoRuns.colours[row] + c,
                        sizeof(uint32_t) * static_cast<size_t>(LogoRuns.end[row][k] - c));
        }
    }
}

void DrawIntroScene() {
    const int32_t top = RoundHalfEven(IntroState.logoY);
    if (IntroState.logoMovingDown == 1) {
        DrawLogo(50, 105);
        DrawLine(1, 185, 0xFFFFFF);
        DrawLogoBar(top);
    } else {
        DrawLogoBar(top);
        DrawLogo(50, 105);
        DrawLine(1, 185, 0xFFFFFF);
    }
    DrawLine(2, 370, 0xFFFFFF);
    DrawLine(3, 394, 0x000000);
    DrawLine(4, 434, 0x000000);
    DrawLine(5, 524, 0xFFFFFF);
}

void CheckAlternateTexts() {
    // Once swapped, the texts stay so until SetUpIntroTexts resets the state.
    if (IntroState.alternateShown != 0) return;
    const int16_t a = AsyncKeyState(kChordKeys[0]);
    const int16_t b = AsyncKeyState(kChordKeys[1]);
    const int16_t c = AsyncKeyState(kChordKeys[2]);
    // Needs a bit that is set in all three values: 0x8000, 0x8000 and 0 give 0, so two keys are
    // not enough.
    if ((a & b & c) == 0) return;
    IntroState.alternateShown = 1;
    for (int n = 1; n <= 5; ++n)
        IntroState.introLines[n] = alternateLines[n];
    IntroState.scrollText = alternateScroll;
    // The old position belongs to the other text, so the new one starts from its beginning.
    IntroState.scrollIndex = 1;
    IntroState.scrollOffset = 0.0;
}

void IntroFrame() {
    UpdateLogoBounce();
    DrawRasterBars();
    DrawIntroScene();
    DrawScroller();
}

void EndIntroFrame() {
    ClearDrawnRows();
    MarkAllDrawn(); // the reader's first restore copies the whole background
    // Checked between frames, so a swap never mixes both sets in one picture.
    CheckAlternateTexts();
}

// The scroller's slots: slot i at x = -16 + 16 i, the last one left of 800.
constexpr int kScrollerSlots = 51;

void DrawScroller() {
    const std::string_view text = IntroState.scrollText;
    const int32_t length = static_cast<int32_t>(text.size());
    for (int i = 0; i < kScrollerSlots; ++i) {
        const double t = ClockSeconds();
        const double a = 60.0 * std::sin((85.0 * t + i) / 9.0);
        const int32_t g = (RoundHalfEven(60.0 * std::sin((95.0 * t + i) / 5.0) + a + 120.0));
        const int32_t position = IntroState.scrollIndex + i; // 1-based
        if (position > length) continue;
        const int32_t x = (RoundHalfEven(-16.0 + 16.0 * i + IntroState.scrollOffset));
        DrawIntroText(text.substr(static_cast<std::size_t>(position - 1), 1), x, kScrollerRow, 15,
                      g * 65536 + g * 256 + g);
    }
    MarkIntroRows(kScrollerRow, 16);
    IntroState.scrollOffset -= 2.0;
    if (IntroState.scrollOffset < -16.0) {
        IntroState.scrollOffset += 16.0;
        IntroState.scrollIndex += 1;
        if (IntroState.scrollIndex > length) IntroState.scrollIndex = 1;
    }
}

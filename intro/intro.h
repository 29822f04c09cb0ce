// The intro screen: two raster bars, the green band bouncing over the striped
// logo, the title and four lines, the rippling scroller and the hidden
// three-key chord that swaps in the alternate texts and logo frame, once.
// Everything draws into FrameBuffer; the clock is ClockSeconds().
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct IntroStateRecord {
    double logoY;                   // top row of the bouncing band, unrounded (70.0 at start)
    double previousLogoY;           // logoY of the previous frame
    int32_t logoMovingDown;         // 1 when logoY grew in this frame
    int32_t alternateShown;         // 1 once the alternate texts and logo frame are in use
    int32_t scrollIndex;            // 1-based position in scrollText of the character in slot 0
    double scrollOffset;            // scroller pixel offset, 0.0 .. -16.0
    std::string_view introLines[6]; // 1 the title under the logo, 2..5 the text lines; 0 unused
    std::string_view scrollText;
    int32_t framePresented; // 1 from IntroPass's frame to its end (EndIntroFrame) at the next pass
};

extern IntroStateRecord IntroState;

// The packed texts the next SetUpIntroTexts reads (the intro packer's form:
// twelve texts, each ended by a line feed): the embedded ones unless a host
// that builds its content itself (the live preview) hands in its own. 0 when
// they are larger than any the packer writes (the old ones stay).
int UseIntroTexts(const char* data, std::size_t size);
// Start values and the normal texts in upper case (static buffers, run once at start-up).
void SetUpIntroTexts();
// The logo frames as runs of visible pixels and the intro font cells as rows
// of ink bits, worked out once from LogoImage, LogoPalette, IntroFont and
// IntroFontPalette (after DecodeLogo and DecodeIntroFont, and again whenever
// they are replaced); DrawLogo and DrawIntroGlyph (intro/glyphs.h) draw from these.
void PrepareIntroArt();
// The picture of one intro frame, composed in FrameBuffer and not presented:
// bounce, raster bars, scene, scroller.
void IntroFrame();
// After the frame's present (IntroPass runs it at the start of the next
// pass): the rows it drew blackened for the next frame,
// the whole picture marked for the reader's first restore, the chord read.
void EndIntroFrame();

// --- The steps of IntroFrame and EndIntroFrame, in their order ----------------
// logoY follows the clock: sin(4 t) * 85 + 130; logoMovingDown when it grew.
void UpdateLogoBounce();
// The red band at rows 390..410 and the blue band at rows 430..450, columns 50..749.
void DrawRasterBars();
// Logo, title and band stacked by the band's direction, then lines 2..5.
void DrawIntroScene();
// The logo frame chosen by alternateShown, image columns 50..750 at screen x - 1 ..; black is
// see-through.
void DrawLogo(int32_t x, int32_t y);
// The 49-row green band from row `top`, columns 50..749.
void DrawLogoBar(int32_t top);
// The scroller on row 482, its grey rippling per slot; then it moves 2 pixels left.
void DrawScroller();
// While the normal set shows: all three chord keys held switch to the alternate set.
void CheckAlternateTexts();

// Rows y .. y + count - 1 were drawn on in this frame: EndIntroFrame's clear
// blackens only the rows drawn on (all of them in the first frame after
// SetUpIntroTexts). Both mark the rows as written for the present
// (gfx/frame.h: RowsTouched).
void MarkIntroRows(int32_t y, int32_t count);

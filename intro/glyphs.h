// The intro font: its 64 cells (codes 32..95) as rows of ink bits, made once
// from IntroFont and IntroFontPalette (gfx/images.h), and drawn from them
// into FrameBuffer. The caller marks the rows it drew on.
#pragma once
#include <cstdint>
#include <string_view>

// The scroller's row: a cell drawn on it shows only in columns 51..749.
inline constexpr int32_t kScrollerRow = 482;

// The ink bits of the font cells (after DecodeIntroFont, and again whenever
// the font is replaced).
void PrepareIntroGlyphs();
// Ink pixels of IntroFont cell `glyph` (0..63), rows 0..lastRow, in `colour`;
// a cell drawn on the scroller row shows only in columns 51..749.
void DrawIntroGlyph(int32_t x, int32_t y, int32_t glyph, int32_t lastRow, int32_t colour);
// One cell per character from x, 16 pixels apart; characters outside 32..95 have no cell.
void DrawIntroText(std::string_view text, int32_t x, int32_t y, int32_t lastRow, int32_t colour);

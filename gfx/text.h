// The 9x12 text font: one glyph cell, and a string of cells 9 pixels apart.
#pragma once
#include <cstdint>
#include <string_view>

// The font sheet column where the cell of character code ch (32..255) starts.
constexpr int32_t GlyphColumn(int32_t ch) {
    return ch * 9 - 287;
}

// Shades every cell of the font sheet in every shade of the shade table,
// once, after both are built (SetUpTextFont calls it).
void PrepareGlyphCells();
// The text font from the embedded (or handed-in) pictures: the sheet and
// the shade table (BuildShadeTable), then its shaded cells.
void SetUpTextFont();
// One cell of sheet columns sheetColumn..+8 at (x, y), clip bounds inclusive;
// shades 1..8 paint the whole cell, 9 and 10 only its ink, 0 all black.
void DrawGlyph(int32_t x, int32_t y, int32_t sheetColumn, int32_t clipLeft, int32_t clipRight,
               int32_t clipTop, int32_t clipBottom, int32_t shade);
// One cell per byte, 9 pixels apart; bytes below 32 leave their cell untouched.
void DrawText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft, int32_t clipRight,
              int32_t clipTop, int32_t clipBottom, int32_t shade);

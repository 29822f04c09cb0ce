// The 9x12 text font: one glyph cell, and a string of cells 9 pixels apart.
#pragma once
#include <cstdint>
#include <string_view>

void DrawGlyph(int32_t x, int32_t y, int32_t sheetColumn, int32_t clipLeft, int32_t clipRight,
               int32_t clipTop, int32_t clipBottom, int32_t shade);
void DrawText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft, int32_t clipRight,
              int32_t clipTop, int32_t clipBottom, int32_t shade);

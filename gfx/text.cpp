// The 9x12 text font: cells copied from the font sheet through the shade table.
#include "gfx/text.h"

#include <algorithm>

#include "gfx/frame.h"
#include "gfx/images.h"

void DrawGlyph(int32_t x, int32_t y, int32_t sheetColumn, int32_t clipLeft, int32_t clipRight, int32_t clipTop,
               int32_t clipBottom, int32_t shade) {
    const int32_t background = FontSheet[0];
    // The cell rows and columns that pass the clip rectangle.
    const int32_t r0 = std::max(0, clipTop - y), r1 = std::min(11, clipBottom - y);
    const int32_t i0 = std::max(0, clipLeft - x), i1 = std::min(8, clipRight - x);
    if (r0 > r1 || i0 > i1) return;
    for (int32_t r = r0; r <= r1; ++r) {
        const int32_t* src = FontSheet + r * 2048 + sheetColumn;
        uint32_t* dst = FrameBuffer + (y + r) * kScreenWidth + x;
        if (shade >= 9) {
            for (int32_t i = i0; i <= i1; ++i)
                if (src[i] != background) dst[i] = static_cast<uint32_t>(ShadeTable[src[i]][shade]);
        } else {
            for (int32_t i = i0; i <= i1; ++i) dst[i] = static_cast<uint32_t>(ShadeTable[src[i]][shade]);
        }
    }
}

void DrawText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft, int32_t clipRight, int32_t clipTop,
              int32_t clipBottom, int32_t shade) {
    for (const char c : text) {
        const int32_t ch = static_cast<unsigned char>(c);
        if (ch >= 32) DrawGlyph(x, y, ch * 9 - 287, clipLeft, clipRight, clipTop, clipBottom, shade);
        x += 9;
    }
}

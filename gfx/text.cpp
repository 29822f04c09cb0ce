// The 9x12 text font: cells copied from the font sheet through the shade table.
#include "gfx/text.h"

#include "gfx/frame.h"
#include "gfx/images.h"

void DrawGlyph(int32_t x, int32_t y, int32_t sheetColumn, int32_t clipLeft, int32_t clipRight, int32_t clipTop,
               int32_t clipBottom, int32_t shade) {
    const int32_t background = FontSheet[0];
    const bool transparent = shade >= 9;
    for (int32_t r = 0; r < 12; ++r) {
        const int32_t py = y + r;
        if (py < clipTop || py > clipBottom) continue;
        const int32_t* src = FontSheet + r * 2048 + sheetColumn;
        uint32_t* dst = FrameBuffer + py * kScreenWidth;
        for (int32_t i = 0; i < 9; ++i) {
            const int32_t px = x + i;
            if (px < clipLeft || px > clipRight) continue;
            const int32_t v = src[i];
            if (transparent && v == background) continue;
            dst[px] = static_cast<uint32_t>(ShadeTable[v][shade]);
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

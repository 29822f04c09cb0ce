// The intro font's cells as ink, and drawing them.
#include "intro/glyphs.h"

#include <algorithm>

#include "gfx/frame.h"
#include "gfx/images.h"

namespace {
// Bit c of row r of cell g: column c is ink (its palette colour is not black).
uint16_t IntroGlyphInk[64][16];
} // namespace

void PrepareIntroGlyphs() {
    for (int g = 0; g < 64; ++g)
        for (int r = 0; r < 16; ++r) {
            const int32_t* font = IntroFont + r * 1024 + 16 * g;
            unsigned ink = 0;
            for (int c = 0; c < 16; ++c)
                if (IntroFontPalette[font[c] & 0xFF] != 0) ink |= 1u << c;
            IntroGlyphInk[g][r] = static_cast<uint16_t>(ink);
        }
}

void DrawIntroGlyph(int32_t x, int32_t y, int32_t glyph, int32_t lastRow, int32_t colour) {
    // Only a cell placed on the scroller row is clipped, and then to columns 51..749.
    const int32_t left = y == kScrollerRow ? 51 : x;
    const int32_t right = y == kScrollerRow ? 749 : x + 15;
    const int32_t c0 = std::max(0, left - x), c1 = std::min(15, right - x);
    if (c0 > c1 || glyph < 0 || glyph >= 64) return;
    const unsigned clip = (2u << c1) - (1u << c0); // bits c0..c1
    for (int r = 0; r <= std::min(lastRow, 15); ++r) {
        uint32_t* screen = FrameBuffer + (y + r) * kScreenWidth + x;
        // Runs of ink: from the lowest set bit to the next clear one.
        for (unsigned m = IntroGlyphInk[glyph][r] & clip; m;) {
            const int from = __builtin_ctz(m), to = __builtin_ctz(~(m >> from)) + from;
            for (int c = from; c < to; ++c)
                screen[c] = static_cast<uint32_t>(colour);
            m &= ~0u << to;
        }
    }
}

void DrawIntroText(std::string_view text, int32_t x, int32_t y, int32_t lastRow, int32_t colour) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int ch = static_cast<unsigned char>(text[k]);
        if (ch >= 32 && ch <= 95)
            DrawIntroGlyph(x + 16 * static_cast<int32_t>(k), y, ch - 32, lastRow, colour);
    }
}

// The 9x12 text font: cells copied from the font sheet through the shade
// table. Every cell of a character code is shaded in every shade once at
// start-up, so drawing one is a copy of its rows; in the transparent shades
// each row's ink mask says which pixels to copy, and a blank cell is skipped.
#include "gfx/text.h"

#include <algorithm>
#include <cstring>

#include "gfx/frame.h"
#include "gfx/images.h"

namespace {

constexpr int kCells = 224; // codes 32..255
constexpr int kShades = 11;
constexpr int kRows = 12, kColumns = 9;

struct GlyphCellsRecord {
    uint32_t shaded[kShades][kCells][kRows][kColumns];
    uint16_t ink[kCells][kRows]; // bit i: column i is not the background
    uint8_t blank[kCells];       // no ink in any row
};
GlyphCellsRecord Cells;

// The cell starting at a sheet column, or -1 for a column that starts none.
int CellAt(int32_t sheetColumn) {
    const int32_t offset = sheetColumn - GlyphColumn(32);
    if (offset < 0 || offset % kColumns != 0 || offset / kColumns >= kCells) return -1;
    return offset / kColumns;
}

// Any block of the sheet, looked up pixel by pixel.
void DrawSheetBlock(int32_t x, int32_t y, int32_t sheetColumn, int32_t r0, int32_t r1, int32_t i0,
                    int32_t i1, int32_t shade) {
    const int32_t background = FontSheet[0];
    for (int32_t r = r0; r <= r1; ++r) {
        const int32_t* src = FontSheet + r * 2048 + sheetColumn;
        uint32_t* dst = FrameBuffer + (y + r) * kScreenWidth + x;
        if (shade >= 9) {
            for (int32_t i = i0; i <= i1; ++i)
                if (src[i] != background) dst[i] = static_cast<uint32_t>(ShadeTable[src[i]][shade]);
        } else {
            for (int32_t i = i0; i <= i1; ++i)
                dst[i] = static_cast<uint32_t>(ShadeTable[src[i]][shade]);
        }
    }
}

} // namespace

void PrepareGlyphCells() {
    const int32_t background = FontSheet[0];
    for (int c = 0; c < kCells; ++c) {
        const int32_t* cell = FontSheet + GlyphColumn(32 + c);
        int inked = 0;
        for (int r = 0; r < kRows; ++r) {
            uint16_t mask = 0;
            for (int i = 0; i < kColumns; ++i) {
                const int32_t v = cell[r * 2048 + i];
                if (v != background) mask = static_cast<uint16_t>(mask | 1u << i);
                for (int s = 0; s < kShades; ++s)
                    Cells.shaded[s][c][r][i] = static_cast<uint32_t>(ShadeTable[v][s]);
            }
            Cells.ink[c][r] = mask;
            inked |= mask;
        }
        Cells.blank[c] = inked == 0;
    }
}

void DrawGlyph(int32_t x, int32_t y, int32_t sheetColumn, int32_t clipLeft, int32_t clipRight,
               int32_t clipTop, int32_t clipBottom, int32_t shade) {
    // The cell rows and columns that pass the clip rectangle.
    const int32_t r0 = std::max(0, clipTop - y), r1 = std::min(kRows - 1, clipBottom - y);
    const int32_t i0 = std::max(0, clipLeft - x), i1 = std::min(kColumns - 1, clipRight - x);
    if (r0 > r1 || i0 > i1) return;
    MarkDrawn(y + r0, y + r1, x + i0, x + i1);
    const int cell = CellAt(sheetColumn);
    if (cell < 0 || shade < 0 || shade >= kShades) {
        DrawSheetBlock(x, y, sheetColumn, r0, r1, i0, i1, shade);
        return;
    }
    uint32_t* dst = FrameBuffer + (y + r0) * kScreenWidth + x;
    const uint32_t(*rows)[kColumns] = Cells.shaded[shade][cell];
    if (shade >= 9) {
        if (Cells.blank[cell]) return;
        const unsigned clip = (2u << i1) - (1u << i0); // bits i0..i1
        for (int32_t r = r0; r <= r1; ++r, dst += kScreenWidth) {
            for (unsigned m = Cells.ink[cell][r] & clip; m; m &= m - 1) {
                const int i = __builtin_ctz(m);
                dst[i] = rows[r][i];
            }
        }
    } else if (i0 == 0 && i1 == kColumns - 1) {
        for (int32_t r = r0; r <= r1; ++r, dst += kScreenWidth)
            std::memcpy(dst, rows[r], sizeof rows[r]);
    } else {
        for (int32_t r = r0; r <= r1; ++r, dst += kScreenWidth)
            for (int32_t i = i0; i <= i1; ++i)
                dst[i] = rows[r][i];
    }
}

void DrawText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft, int32_t clipRight,
              int32_t clipTop, int32_t clipBottom, int32_t shade) {
    const int32_t n = static_cast<int32_t>(text.size());
    if (shade >= 1 && shade <= 8 && x >= clipLeft && x + kColumns * n - 1 <= clipRight) {
        // Opaque cells wholly inside the clip columns: cell by cell along the
        // string, one copy of each of its rows.
        const int32_t r0 = std::max(0, clipTop - y), r1 = std::min(kRows - 1, clipBottom - y);
        if (r0 > r1 || n == 0) return;
        MarkDrawn(y + r0, y + r1, x, x + kColumns * n - 1);
        uint32_t* cellTop = FrameBuffer + (y + r0) * kScreenWidth + x;
        for (const char c : text) {
            const int32_t ch = static_cast<unsigned char>(c);
            if (ch >= 32) {
                const uint32_t(*rows)[kColumns] = Cells.shaded[shade][ch - 32];
                uint32_t* dst = cellTop;
                for (int32_t r = r0; r <= r1; ++r, dst += kScreenWidth)
                    std::memcpy(dst, rows[r], sizeof rows[r]);
            }
            cellTop += kColumns;
        }
        return;
    }
    for (const char c : text) {
        const int32_t ch = static_cast<unsigned char>(c);
        if (ch >= 32)
            DrawGlyph(x, y, GlyphColumn(ch), clipLeft, clipRight, clipTop, clipBottom, shade);
        x += kColumns;
    }
}

void SetUpTextFont() {
    BuildShadeTable();
    PrepareGlyphCells();
}

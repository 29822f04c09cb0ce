// The background copy, translucent boxes and the pointer sprites.
#include "gfx/primitives.h"

#include <algorithm>
#include <cstring>

#include "content/records.h"
#include "gfx/frame.h"

// Composes the picture in FrameBuffer. RestoreBackground puts the background back where earlier
// drawing marked it in Drawn; boxes and sprites then go on top and mark their own area for the
// next restore. A restored span is filled where it meets the row's one-colour run and copied on
// either side of it. Those runs are worked out during a whole restore, so a changed
// BackgroundImage needs MarkAllDrawn before the next restore.
uint32_t PointerSprites[kSpriteCount][kSpriteValues];

namespace {

// In each row of the background, its longest run of one colour (the first
// of equal length), which a restore fills instead of copying.
struct BackgroundRunsRecord {
    // Both ends are inclusive, and a run has at least one pixel.
    int16_t left[kScreenHeight];
    int16_t right[kScreenHeight];
    uint32_t colour[kScreenHeight];
};
BackgroundRunsRecord Runs;

void FindBackgroundRuns() {
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        const uint32_t* row = BackgroundImage + y * kScreenWidth;
        int32_t bestLeft = 0, bestRight = 0;
        for (int32_t x = 0; x < kScreenWidth;) {
            int32_t end = x + 1;
            while (end < kScreenWidth && row[end] == row[x])
                ++end;
            // Only a longer run replaces the best, which keeps the first of equals. A row without
            // equal neighbours ends with column 0 alone.
            if (end - 1 - x > bestRight - bestLeft) {
                bestLeft = x;
                bestRight = end - 1;
            }
            x = end;
        }
        Runs.left[y] = static_cast<int16_t>(bestLeft);
        Runs.right[y] = static_cast<int16_t>(bestRight);
        Runs.colour[y] = row[bestLeft];
    }
}

void CopyBackground(int32_t at, int32_t n) {
    // n is 0 when the span begins or ends inside the run, so that side has nothing to copy.
    if (n > 0)
        std::memcpy(FrameBuffer + at, BackgroundImage + at,
                    sizeof(uint32_t) * static_cast<size_t>(n));
}

// Columns left..right of row y.
void RestoreSpan(int32_t y, int32_t left, int32_t right) {
    const int32_t at = y * kScreenWidth;
    RowsTouched[y] = 1;
    // The part of the run inside the span. For span 100..300 and run 150..799, columns 100..149
    // are copied, 150..300 filled, and nothing is left on the right.
    const int32_t a = std::max(left, static_cast<int32_t>(Runs.left[y]));
    const int32_t b = std::min(right, static_cast<int32_t>(Runs.right[y]));
    if (a > b) {
        CopyBackground(at + left, right - left + 1);
        return;
    }
    CopyBackground(at + left, a - left);
    if (Runs.colour[y] == 0) // black: the library's byte fill, the widest stores the machine has
        std::memset(FrameBuffer + at + a, 0, sizeof(uint32_t) * static_cast<size_t>(b - a + 1));
    else
        std::fill(FrameBuffer + at + a, FrameBuffer + at + b + 1, Runs.colour[y]);
    CopyBackground(at + b + 1, right - b);
}

} // namespace

void RestoreBackground() {
    if (Drawn.whole) {
        std::memcpy(FrameBuffer, BackgroundImage, sizeof(uint32_t) * kScreenPixels);
        // Partial restores fill from these runs instead of reading the picture, so stale runs
        // would paint the old background's colours.
        FindBackgroundRuns();
        Held.active = 0;
        MarkAllRowsTouched();
    }
    // Top above bottom means no dirty rows; the min below and the plain assignment of the bottom
    // work from this start because y only rises.
    Held.dirtyTop = kScreenHeight;
    Held.dirtyBottom = -1;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        const int32_t left = Drawn.left[y], right = Drawn.right[y];
        if (!Drawn.whole && left <= right) {
            RestoreSpan(y, left, right);
            // Any overlap with the held columns makes the row dirty, since the span just restored
            // may have wiped part of the held drawing.
            if (Held.active && y >= Held.top && y <= Held.bottom && right >= Held.left &&
                left <= Held.right) {
                Held.dirtyTop = std::min(Held.dirtyTop, y);
                Held.dirtyBottom = y;
            }
        }
        // The empty span: any screen column is below 800 and above -1, so the first MarkDrawn on
        // the row sets both ends.
        Drawn.left[y] = kScreenWidth;
        Drawn.right[y] = -1;
    }
    // Cleared only after the loop, which still tests it to skip the row spans a whole copy has
    // made needless.
    Drawn.whole = 0;
}

void RestoreHeldRows(int32_t top, int32_t bottom) {
    // Rows outside the screen are dropped here, so callers may pass a range that overhangs it.
    for (int32_t y = std::max(top, 0); y <= std::min(bottom, kScreenHeight - 1); ++y) {
        if (Held.rowLeft[y] <= Held.rowRight[y]) RestoreSpan(y, Held.rowLeft[y], Held.rowRight[y]);
        Held.rowLeft[y] = kScreenWidth;
        Held.rowRight[y] = -1;
    }
}

void BlendBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha, int32_t r, int32_t g,
              int32_t b) {
    const uint32_t s =
        static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    // The weights add up to 256, so alpha must be 0..256; a larger value would make na wrap.
    const uint32_t a = static_cast<uint32_t>(alpha), na = 256 - a;
    // Red and blue share one word and green has its own, each with eight free bits above it for
    // the product. White at alpha 128 over black gives 255 * 128 = 0x7F80 per channel, and the
    // final shift leaves 0x7F.
    const uint32_t srb = (s & 0xff00ffu) * a, sg = (s & 0xff00u) * a;
    // There is no clipping: the caller keeps x..x+w and y..y+h on the screen. A negative w draws
    // nothing and must not be marked; a negative h already leaves MarkDrawn's loop empty.
    if (w >= 0) MarkDrawn(y, y + h, x, x + w);
    for (int32_t i = 0; i <= h; ++i) {
        uint32_t* d = FrameBuffer + (y + i) * kScreenWidth + x;
        for (int32_t j = 0; j <= w; ++j) {
            const uint32_t rb = (srb + (d[j] & 0xff00ffu) * na) & 0xff00ff00u;
            const uint32_t gg = (sg + (d[j] & 0xff00u) * na) & 0xff0000u;
            d[j] = (rb | gg) >> 8;
        }
    }
}

// Sprite colours for indices 0..3: sprite 0 has its own darker set.
static constexpr uint32_t kSpriteColours[2][4] = {
    {0, 0x111122, 0x5555bb, 0x9999cc},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
};

void LoadPointerSprites() {
    for (int s = 0; s < kSpriteCount; ++s)
        for (int k = 0; k < kSpriteValues; ++k) {
            // Read even when the value turns out to be out of range, so that the following values
            // stay in step.
            const int32_t v = ReadRecord();
            PointerSprites[s][k] = (v >= 0 && v <= 3) ? kSpriteColours[s == 0 ? 0 : 1][v] : 0;
        }
}

static void DrawSprite(const uint32_t* sprite, int32_t x, int32_t y) {
    // Rows 1..599 and columns 1..799 only, as below.
    const int32_t top = std::max(y, 1), bottom = std::min(y + kSpriteSide - 1, kScreenHeight - 1);
    const int32_t left = std::max(x, 1), right = std::min(x + kSpriteSide - 1, kScreenWidth - 1);
    // Only the columns need a test, as MarkDrawn does nothing when top is below bottom. A sprite
    // at x = 795 marks columns 795..799.
    if (left <= right) MarkDrawn(top, bottom, left, right);
    for (int i = 0; i < kSpriteSide; ++i) {
        const int32_t py = y + i;
        if (py < 1 || py > kScreenHeight - 1) continue;
        for (int j = 0; j < kSpriteSide; ++j) {
            const int32_t px = x + j;
            if (px < 1 || px > kScreenWidth - 1) continue;
            const uint32_t c = sprite[i * kSpriteSide + j];
            if (c != 0) FrameBuffer[py * kScreenWidth + px] = c;
        }
    }
}

void DrawPointer(int32_t mode, int32_t x, int32_t y) {
    static constexpr int kSpriteForMode[4] = {0, 2, 1, 3}; // indexed by PointerMode
    // Also keeps the table index within 0..3.
    if (mode < PointerPlain || mode > PointerDraggingText) return;
    DrawSprite(PointerSprites[kSpriteForMode[mode]], x, y);
}

void DrawDragMarker(int32_t x, int32_t y) {
    DrawSprite(PointerSprites[kDragMarkerSprite], x, y);
}

// The page text renderer.
#include "reader/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "content/format/format.h"
#include "gfx/frame.h"
#include "gfx/primitives.h"
#include "gfx/text.h"
#include "reader/content.h"
#include "reader/state.h"

namespace {

constexpr int32_t kRuleLeft = kViewLeft + 1;            // 25
constexpr int32_t kRuleWidth = kViewWidth - 1;          // 727 pixels, 25..751
constexpr int32_t kClipRight = kViewLeft + kViewWidth;  // 752
constexpr int32_t kClipBottom = kViewTop + kViewHeight; // 555

// Channel masks of the ramps (H2..H5) and bars (H7..H13).
constexpr uint32_t kRampMask[4] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr uint32_t kBarMask[7] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                  0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The rows drawn in this pass: the view's, or while the text stands still
// only those something else drew over (gfx/frame.h: HeldRecord).
int32_t bandTop = kViewTop, bandBottom = kClipBottom;

bool RowInside(int32_t row) {
    return row > kViewTop && row < kClipBottom && row >= bandTop && row <= bandBottom;
}

// The rule's columns of a row, to be drawn over.
uint32_t* RuleRow(int32_t row) {
    MarkDrawn(row, row, kRuleLeft, kRuleLeft + kRuleWidth - 1);
    return FrameBuffer + row * kScreenWidth + kRuleLeft;
}

void DrawRamp(int32_t row, uint32_t mask) {
    if (!RowInside(row)) return;
    uint32_t* d = RuleRow(row);
    uint32_t level = 0;
    for (int32_t k = 0; k < kRuleWidth; ++k) {
        if (k < 250) ++level;
        if (k > kViewWidth - 250) --level; // k > 478
        d[k] = (level * 0x010101u) & mask;
    }
}

int32_t Wave(double f, double t) {
    return static_cast<int32_t>(std::nearbyint(124.0 * std::sin(f * t) + 125.0));
}

// The rainbow's colour at column k depends only on k + headingPhase, so
// every "<H6>" line of a frame shares one row of them, and the next frame's
// row is this one moved left by the phase step: only the columns that come
// in at the right are worked out anew.
uint32_t RainbowRow[kRuleWidth];
int32_t rainbowPhase = 0;
int rainbowValid = 0;
int rainbowDrawn = 0; // in this pass: the view changes with every phase

uint32_t RainbowAt(int64_t t) {
    const double v =
        static_cast<double>(t); // exact: no 32-bit sum, the phase may be near its largest value
    const uint32_t r = static_cast<uint32_t>(Wave(0.002, v)),
                   g = static_cast<uint32_t>(Wave(0.003, v)),
                   b = static_cast<uint32_t>(Wave(0.001, v));
    return r << 16 | g << 8 | b;
}

void DrawRainbow(int32_t row) {
    if (!RowInside(row)) return;
    const int32_t phase = ReaderState.headingPhase;
    const int64_t step = static_cast<int64_t>(phase) - rainbowPhase;
    if (!rainbowValid || step != 0) {
        int32_t from = 0;
        if (rainbowValid && step > 0 && step < kRuleWidth) {
            from = kRuleWidth - static_cast<int32_t>(step);
            std::memmove(RainbowRow, RainbowRow + step,
                         sizeof(uint32_t) * static_cast<size_t>(from));
        }
        for (int32_t k = from; k < kRuleWidth; ++k)
            RainbowRow[k] = RainbowAt(static_cast<int64_t>(k) + phase);
        rainbowPhase = phase;
        rainbowValid = 1;
    }
    std::memcpy(RuleRow(row), RainbowRow, sizeof RainbowRow);
    rainbowDrawn = 1;
}

void DrawBar(int32_t y, uint32_t mask) {
    static constexpr uint32_t kLevels[7] = {50, 100, 150, 200, 150, 100, 50};
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t row = y + 3 + i;
        if (!RowInside(row)) continue;
        const uint32_t c = (kLevels[i] * 0x010101u) & mask;
        uint32_t* d = RuleRow(row);
        for (int32_t k = 0; k < kRuleWidth; ++k)
            d[k] = c;
    }
}

void DrawRule(int tag, int32_t y) {
    if (tag == 1) {
        if (!RowInside(y + 6)) return;
        uint32_t* d = RuleRow(y + 6);
        for (int32_t k = 0; k < kRuleWidth; ++k)
            d[k] = 0xFFFFFF;
    } else if (tag <= 5) {
        DrawRamp(y + 6, kRampMask[tag - 2]);
    } else if (tag == 6) {
        DrawRainbow(y + 6);
    } else {
        DrawBar(y, kBarMask[tag - 7]);
    }
}

// What the view shows: while all of it is as in the last pass, the text
// drawn then stays in the frame (held) and is drawn again only where
// something else drew over it.
struct ViewKeyRecord {
    int32_t page, firstLine, fineOffset, lineCount, lines;
    const char* text[kViewLinesHeld + 3];
    size_t size[kViewLinesHeld + 3];
    int32_t colour[kViewLinesHeld + 3];
};
ViewKeyRecord heldKey;

// The view as DrawLines would draw it from firstLine: its place and the
// lines it shows, each by its text's address and size and its colour.
ViewKeyRecord ViewKey(int32_t firstLine) {
    ViewKeyRecord k{};
    k.page = ReaderState.shownPage;
    k.firstLine = firstLine;
    k.fineOffset = ReaderState.fineOffset;
    k.lineCount = ReaderState.lineCount;
    int32_t y = kViewTop - kLinePitch + ReaderState.fineOffset;
    for (int32_t i = firstLine;
         y < kViewTop + kViewHeight + kLinePitch && i < k.lineCount && k.lines < kViewLinesHeld + 3;
         ++i, y += kLinePitch) {
        const int inside = i >= 0 && i < kStoreLines;
        k.text[k.lines] = inside ? ViewLines[i].data() : nullptr;
        k.size[k.lines] = inside ? ViewLines[i].size() : 0;
        k.colour[k.lines] = inside ? LineColours[i][k.page] : 0;
        ++k.lines;
    }
    return k;
}

bool SameView(const ViewKeyRecord& a, const ViewKeyRecord& b) {
    if (a.page != b.page || a.firstLine != b.firstLine || a.fineOffset != b.fineOffset ||
        a.lineCount != b.lineCount || a.lines != b.lines)
        return false;
    for (int32_t n = 0; n < a.lines; ++n)
        if (a.text[n] != b.text[n] || a.size[n] != b.size[n] || a.colour[n] != b.colour[n])
            return false;
    return true;
}

// The view's lines from firstLine down, rows bandTop..bandBottom of them.
void DrawLines(int32_t firstLine) {
    const int32_t page = ReaderState.shownPage;
    const int32_t clipTop = std::max(kViewTop, bandTop),
                  clipBottom = std::min(kClipBottom, bandBottom);
    int32_t y = kViewTop - kLinePitch + ReaderState.fineOffset;
    for (int32_t i = firstLine;
         y < kViewTop + kViewHeight + kLinePitch && i < ReaderState.lineCount; ++i) {
        if (i >= 0 && i < kStoreLines && y + kLinePitch > clipTop && y <= clipBottom) {
            const std::string_view line = ViewLines[i];
            if (!line.empty()) {
                const int tag = RuleTag(line);
                if (tag)
                    DrawRule(tag, y);
                else
                    DrawText(kViewLeft + 5, y, line, kViewLeft, kClipRight, clipTop, clipBottom,
                             LineColours[i][page]);
            }
        }
        y += kLinePitch;
    }
}

// The view's rows in Drawn while the held text is drawn, which marks them
// in Held instead.
int16_t otherLeft[kClipBottom + 1 - kViewTop], otherRight[kClipBottom + 1 - kViewTop];

void SetAsideMarks() {
    for (int32_t y = kViewTop; y <= kClipBottom; ++y) {
        otherLeft[y - kViewTop] = Drawn.left[y];
        otherRight[y - kViewTop] = Drawn.right[y];
        Drawn.left[y] = kScreenWidth;
        Drawn.right[y] = -1;
    }
}

// The text's marks go to Held (or back into Drawn when it is not to be held).
void TakeBackMarks(int hold) {
    for (int32_t y = kViewTop; y <= kClipBottom; ++y) {
        const int16_t l = Drawn.left[y], r = Drawn.right[y];
        if (hold) {
            if (l < Held.rowLeft[y]) Held.rowLeft[y] = l;
            if (r > Held.rowRight[y]) Held.rowRight[y] = r;
            Drawn.left[y] = otherLeft[y - kViewTop];
            Drawn.right[y] = otherRight[y - kViewTop];
        } else {
            Drawn.left[y] = std::min(l, otherLeft[y - kViewTop]);
            Drawn.right[y] = std::max(r, otherRight[y - kViewTop]);
        }
    }
}

} // namespace

void DrawPageText(int32_t firstLine) {
    const ViewKeyRecord key = ViewKey(firstLine);
    const int idle = ReaderState.transitionState == TransitionIdle;
    if (Held.active && idle && SameView(key, heldKey)) {
        // The text stands still: only the rows drawn over since are drawn again.
        if (Held.dirtyTop > Held.dirtyBottom) return;
        bandTop = Held.dirtyTop;
        bandBottom = Held.dirtyBottom;
        RestoreHeldRows(bandTop, bandBottom);
        SetAsideMarks();
        DrawLines(firstLine);
        TakeBackMarks(1);
        bandTop = kViewTop;
        bandBottom = kClipBottom;
        return;
    }
    if (Held.active) RestoreHeldRows(kViewTop, kClipBottom);
    Held.active = 0;
    if (!idle) {
        DrawLines(firstLine); // the wipe draws over it
        return;
    }
    rainbowDrawn = 0;
    SetAsideMarks();
    for (int32_t y = kViewTop; y <= kClipBottom; ++y) {
        Held.rowLeft[y] = kScreenWidth;
        Held.rowRight[y] = -1;
    }
    DrawLines(firstLine);
    const int hold = !rainbowDrawn;
    TakeBackMarks(hold);
    if (!hold) return;
    Held.active = 1;
    Held.left = kViewLeft;
    Held.right = kClipRight;
    Held.top = kViewTop;
    Held.bottom = kClipBottom;
    heldKey = key;
}

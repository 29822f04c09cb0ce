// Scrolling, the scrollbar thumb, the ticker speed keys and the page wipe.
#include "reader/scroll.h"

#include <cmath>

#include "display/display.h"
#include "display/keys.h"
#include "gfx/frame.h"
#include "gfx/primitives.h"
#include "gfx/round.h"
#include "reader/content.h"
#include "reader/render.h"
#include "reader/state.h"

namespace {

constexpr int32_t kWipeBottom = kViewTop + kViewHeight + 1; // 556
constexpr int32_t kWipeFull = kViewHeight;                  // 386

bool Pressed(int vk) {
    return AsyncKeyState(vk) != 0;
}
int32_t LastFirstLine() {
    return ReaderState.lineCount - kViewLinesHeld;
}

void BlackRow(int32_t row) {
    MarkDrawn(row, row, kViewLeft, kViewLeft + kViewWidth);
    uint32_t* d = FrameBuffer + row * kScreenWidth;
    for (int32_t x = kViewLeft; x <= kViewLeft + kViewWidth; ++x)
        d[x] = 0;
}

} // namespace

bool PageScrolls() {
    return ReaderState.lineCount > kViewLinesHeld;
}

int ClampFirstLine() {
    int32_t& first = ReaderState.firstLine;
    const int32_t before = first;
    if (first < 0) first = 0;
    if (first > LastFirstLine()) first = LastFirstLine();
    return first != before;
}

void StepUp() {
    ReaderStateRecord& s = ReaderState;
    if (s.firstLine > 0) s.fineOffset += kStepPixels;
    if (s.fineOffset > 12) {
        s.fineOffset -= 12;
        s.firstLine -= 1;
    }
}

void StepDown() {
    ReaderStateRecord& s = ReaderState;
    if (s.firstLine < LastFirstLine()) s.fineOffset -= kStepPixels;
    if (s.fineOffset < -12) {
        s.fineOffset += 12;
        s.firstLine += 1;
    }
}

void HandleArrowKeys() {
    ReaderStateRecord& s = ReaderState;
    // Up and Down are read in every frame, so that a press made while a
    // transition runs is taken in (and ignored) then, not after it ends.
    const bool up = Pressed(VK_UP);
    if (s.transitionState == TransitionIdle && up) StepUp();
    const bool down = Pressed(VK_DOWN);
    if (s.transitionState == TransitionIdle && down) StepDown();
    // Each check reads its key anew, whatever the latch holds: Left and Right
    // are read twice a frame, so a tap that went down and up between two
    // frames is taken by the release check and does not step the speed.
    const bool leftHeld = Pressed(VK_LEFT);
    if (s.tickerKeyLatch == LatchLeft && !leftHeld) s.tickerKeyLatch = LatchNone;
    const bool rightHeld = Pressed(VK_RIGHT);
    if (s.tickerKeyLatch == LatchRight && !rightHeld) s.tickerKeyLatch = LatchNone;
    if (Pressed(VK_LEFT) && s.tickerKeyLatch != LatchLeft) {
        if (s.tickerSpeed > -5) s.tickerSpeed -= 1;
        s.tickerKeyLatch = LatchLeft;
    }
    if (Pressed(VK_RIGHT) && s.tickerKeyLatch != LatchRight) {
        if (s.tickerSpeed < 5) s.tickerSpeed += 1;
        s.tickerKeyLatch = LatchRight;
    }
}

int32_t ThumbOffset() {
    const double step = static_cast<double>(kThumbTravel) / static_cast<double>(LastFirstLine());
    return RoundHalfEven(step * ReaderState.firstLine);
}

void TrackToFirstLine(int32_t y) {
    const double lines = static_cast<double>(LastFirstLine()) / static_cast<double>(kThumbTravel);
    ReaderState.firstLine = RoundHalfEven(static_cast<double>(y - kThumbTop) * lines);
    ClampFirstLine();
}

void DrawScrollThumb() {
    if (PageScrolls())
        BlendBox(kThumbX, kThumbTop + ThumbOffset(), kThumbW, kThumbH, 70, 250, 100, 100);
}

void NormaliseShortPage() {
    if (!PageScrolls()) {
        ReaderState.firstLine = 0;
        ReaderState.fineOffset = 0;
    }
}

void BeginPageChange(int32_t page) {
    ReaderStateRecord& s = ReaderState;
    if (s.transitionState != TransitionIdle || page == s.selectedPage || page < 1 ||
        page > PageCount)
        return;
    s.selectedPage = page;
    s.transitionState = TransitionClosing;
    s.wipeExtent = 1;
}

void RunTransition() {
    ReaderStateRecord& s = ReaderState;
    for (int32_t n = 0; 2 * n <= s.wipeExtent; ++n) {
        BlackRow(kViewTop + 2 * n);
        BlackRow(kWipeBottom - 2 * n);
    }
    if (s.transitionState == TransitionOpening) {
        s.wipeExtent -= 8;
        if (s.wipeExtent <= 0) s.transitionState = TransitionIdle;
    } else if (s.transitionState == TransitionClosing) {
        s.wipeExtent += 8;
        if (s.wipeExtent > kWipeFull) {
            s.transitionState = TransitionOpening;
            s.wipeExtent = kWipeFull;
            LoadPage(s.selectedPage);
            s.shownPage = s.selectedPage;
        }
    }
}

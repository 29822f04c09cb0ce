// The mouse interface: hotspots and their glows, the text and thumb drags,
// the arrows, wheel and clicks, the pointer, and the menu marks.
#include "reader/mouse.h"

#include <cmath>

#include "content/records.h"
#include "display/display.h"
#include "gfx/primitives.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/tunes.h"

Hotspot Hotspots[kHotspotCount + 1];

namespace {

constexpr int32_t kMuteTab = 11, kCloseTab = 12, kArrowUp = 13, kArrowDown = 14, kFirstTuneTab = 15;
constexpr int32_t kCooldown = 15;

bool Inside(const Hotspot& h, int32_t x, int32_t y) { return x >= h.x && x <= h.x + h.w && y >= h.y && y <= h.y + h.h; }

void Mark(int32_t index, int32_t r, int32_t g, int32_t b) {
    const Hotspot& h = Hotspots[index];
    BlendBox(h.x, h.y, h.w, h.h, 100, r, g, b);
}

void HandleClicks() {
    ReaderStateRecord& s = ReaderState;
    // Menu entries 1..10, then the page-11 spot, help and rules.
    static constexpr int32_t kPageSpots[13][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 5},   {6, 6},  {7, 7},
                                                  {8, 8}, {9, 9}, {10, 10}, {19, 11}, {20, 12}, {21, 13}};
    for (const auto& spot : kPageSpots)
        if (Hotspots[spot[0]].hot) BeginPageChange(spot[1]);
    if (Hotspots[kMuteTab].hot && s.clickCooldown <= 0) {
        ToggleMute();
        s.clickCooldown = kCooldown;
    }
    if (Hotspots[kCloseTab].hot) s.exitRequested = 1;
    for (int32_t t = 1; t <= 4; ++t)
        if (Hotspots[kFirstTuneTab + t - 1].hot && t != s.currentTune && s.clickCooldown <= 0) {
            SelectTune(t);
            s.clickCooldown = kCooldown;
        }
}

}  // namespace

void SizeHotspots() {
    for (Hotspot& h : Hotspots) h = Hotspot{};
}

void LoadHotspots() {
    for (int i = 1; i <= kHotspotCount; ++i) {
        Hotspot& h = Hotspots[i];
        h.x = ReadRecord();
        h.y = ReadRecord();
        h.w = ReadRecord();
        h.h = ReadRecord();
        h.r = ReadRecord();
        h.g = ReadRecord();
        h.b = ReadRecord();
        h.glow = 125;
        h.hot = 0;
    }
}

void HandleMouse() {
    ReaderStateRecord& s = ReaderState;
    const int32_t mx = MouseX(), my = MouseY();
    const bool down = MouseButton() != 0;

    if (!(s.pointerMode == 3 && down)) {
        s.hitX = mx;
        s.hitY = my;
    }
    s.pointerMode = 0;

    const bool longPage = s.lineCount > kViewLinesHeld;
    if (s.thumbDrag == 0) {
        s.thumbGlow = s.thumbGlow > 5 ? s.thumbGlow - 5 : 0;
        for (int i = 1; i <= kHotspotCount; ++i) {
            Hotspot& h = Hotspots[i];
            h.hot = 0;
            if (h.glow > 0) h.glow = h.glow > 2 ? h.glow - 2 : 0;
            if (Inside(h, s.hitX, s.hitY)) {
                h.hot = 1;
                h.glow = h.glow + 15 > 125 ? 125 : h.glow + 15;
                s.pointerMode = 2;
            }
        }
        for (int i = 1; i <= kHotspotCount; ++i) {
            const Hotspot& h = Hotspots[i];
            if (h.glow > 0) BlendBox(h.x, h.y, h.w, h.h, h.glow, h.r, h.g, h.b);
        }
        if (longPage && s.transitionState == 0 && s.hitX >= kViewLeft && s.hitX <= kViewLeft + kViewWidth &&
            s.hitY >= kViewTop && s.hitY <= kViewTop + kViewHeight)
            s.pointerMode = 1;
        if (s.pointerMode == 1 && down) {
            s.pointerMode = 3;
            DrawDragMarker(mx, my);
            const int32_t d = static_cast<int32_t>(std::nearbyint(static_cast<double>(s.hitY - my) / 50.0));
            s.firstLine -= d;
            if (s.firstLine < 0) {
                s.firstLine = 0;
                s.fineOffset = 0;
            }
            if (s.firstLine > s.lineCount - kViewLinesHeld) {
                s.firstLine = s.lineCount - kViewLinesHeld;
                s.fineOffset = 0;
            }
        }
    }

    if (!down) s.thumbDrag = 0;

    if ((longPage && s.transitionState == 0 && s.hitX > 765 && s.hitX < 778 && s.hitY > 126 &&
         s.hitY < kViewHeight + 156) ||
        s.thumbDrag == 1) {
        s.thumbGlow = s.thumbGlow + 10 > 125 ? 125 : s.thumbGlow + 10;
        s.pointerMode = 2;
        if (down) {
            s.thumbDrag = 1;
            s.fineOffset = 0;
            TrackToFirstLine(s.hitY);
        }
    }

    if (Hotspots[kArrowDown].hot && down) StepDown();
    if (Hotspots[kArrowUp].hot && down) StepUp();

    if (longPage) BlendBox(765, 126 + ThumbOffset(), 13, 30, s.thumbGlow, 200, 100, 100);

    DrawPointer(s.hitX, s.hitY);

    if (down) HandleClicks();

    if (s.clickCooldown > 0) s.clickCooldown -= 1;

    const int32_t count = WheelCount();
    if (count != s.wheelSeen) {
        if (s.lineCount > kViewLinesHeld) {
            s.firstLine -= 3 * (count - s.wheelSeen);
            if (s.firstLine < 0) s.firstLine = 0;
            if (s.firstLine > s.lineCount - kViewLinesHeld) s.firstLine = s.lineCount - kViewLinesHeld;
        }
        s.wheelSeen = count;
    }

    NormaliseShortPage();
}

void DrawMenuMarks() {
    const ReaderStateRecord& s = ReaderState;
    if (s.selectedPage >= 1 && s.selectedPage <= 10) Mark(s.selectedPage, 120, 40, 40);
    if (s.muted == 1) Mark(kMuteTab, 190, 60, 60);
    if (s.selectedPage == 11) Mark(19, 190, 60, 60);
    if (s.selectedPage == 12) Mark(20, 190, 60, 60);
    if (s.currentTune >= 1 && s.currentTune <= 4) Mark(s.currentTune + kFirstTuneTab - 1, 170, 60, 60);
}

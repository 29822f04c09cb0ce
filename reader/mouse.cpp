// The mouse interface: hotspots and their glows, the text and thumb drags,
// the arrows, wheel and clicks, the pointer, and the menu marks.
#include "reader/mouse.h"

#include <cmath>

#include "content/records.h"
#include "display/display.h"
#include "gfx/primitives.h"
#include "reader/keys.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/tunes.h"

Hotspot Hotspots[kHotspotCount + 1];

namespace {

constexpr int32_t kCooldown = 15;
constexpr int32_t kMarkAlpha = 100;

// The mouse as read once at the start of a frame. A finger is the pointer
// too, but not drawn; once it lifts the pointer is away: over nothing.
struct MouseReading {
    int32_t x, y;
    bool down;
    bool drawn;
};

// Where the latched point goes while the pointer is away: off the picture,
// so no hotspot, text or track lies under it.
constexpr int32_t kAway = -1000;

bool Inside(const Hotspot& h, int32_t x, int32_t y) {
    return x >= h.x && x <= h.x + h.w && y >= h.y && y <= h.y + h.h;
}

void Mark(int32_t index, int32_t r, int32_t g, int32_t b) {
    const Hotspot& h = Hotspots[index];
    BlendBox(h.x, h.y, h.w, h.h, kMarkAlpha, r, g, b);
}

// Step 1: the latched point follows the mouse, except while the page text is dragged.
void LatchPointer(const MouseReading& m) {
    ReaderStateRecord& s = ReaderState;
    if (!(s.pointerMode == PointerDraggingText && m.down)) {
        s.hitX = m.x;
        s.hitY = m.y;
    }
    s.pointerMode = PointerPlain;
}

// Steps 2.1 and 2.2: the thumb highlight and every glow fade; the hotspot
// under the latched point is hot and brightens.
void FadeAndHitHotspots() {
    ReaderStateRecord& s = ReaderState;
    s.thumbGlow = s.thumbGlow > 5 ? s.thumbGlow - 5 : 0;
    for (int i = 1; i <= kHotspotCount; ++i) {
        Hotspot& h = Hotspots[i];
        h.hot = 0;
        if (h.glow > 0) h.glow = h.glow > 2 ? h.glow - 2 : 0;
        if (Inside(h, s.hitX, s.hitY)) {
            h.hot = 1;
            h.glow = h.glow + 15 > 125 ? 125 : h.glow + 15;
            s.pointerMode = PointerOverControl;
        }
    }
}

// Step 2.3.
void DrawGlows() {
    for (int i = 1; i <= kHotspotCount; ++i) {
        const Hotspot& h = Hotspots[i];
        if (h.glow > 0) BlendBox(h.x, h.y, h.w, h.h, h.glow, h.r, h.g, h.b);
    }
}

// Step 2.4: over the text of a page that scrolls, with no page change running.
void TestPageText() {
    ReaderStateRecord& s = ReaderState;
    if (PointOverScrollingText(s.hitX, s.hitY)) s.pointerMode = PointerOverText;
}

// Step 2.5: the text drag moves the page by the pointer's distance from the
// anchor, one line per 50 pixels.
void DragText(const MouseReading& m) {
    ReaderStateRecord& s = ReaderState;
    if (s.pointerMode != PointerOverText || !m.down) return;
    s.pointerMode = PointerDraggingText;
    if (m.drawn) DrawDragMarker(m.x, m.y);
    const int32_t d =
        static_cast<int32_t>(std::nearbyint(static_cast<double>(s.hitY - m.y) / 50.0));
    s.firstLine -= d;
    if (ClampFirstLine()) s.fineOffset = 0;
}

// Steps 3 and 4: a press on the track starts a thumb drag, which follows
// the pointer until the button is up.
void TrackThumb(const MouseReading& m) {
    ReaderStateRecord& s = ReaderState;
    if (!m.down) s.thumbDrag = 0;
    const bool onTrack = PageScrolls() && s.transitionState == TransitionIdle &&
                         s.hitX > kTrackLeft && s.hitX < kTrackRight && s.hitY > kTrackTop &&
                         s.hitY < kTrackBottom;
    if (!onTrack && s.thumbDrag != 1) return;
    s.thumbGlow = s.thumbGlow + 10 > 125 ? 125 : s.thumbGlow + 10;
    s.pointerMode = PointerOverControl;
    if (m.down) {
        s.thumbDrag = 1;
        s.fineOffset = 0;
        TrackToFirstLine(s.hitY);
    }
}

// Step 5.
void PressArrows(const MouseReading& m) {
    if (Hotspots[kArrowDown].hot && m.down) StepDown();
    if (Hotspots[kArrowUp].hot && m.down) StepUp();
}

// Step 6: over the thumb base.
void DrawThumbHighlight() {
    if (PageScrolls())
        BlendBox(kThumbX, kThumbTop + ThumbOffset(), kThumbW, kThumbH, ReaderState.thumbGlow, 200,
                 100, 100);
}

// Step 8, with the button down: the page spots, then the mute, close and tune tabs.
void HandleClicks() {
    ReaderStateRecord& s = ReaderState;
    // Menu entries 1..10, then the page-11 spot, help and rules.
    static constexpr int32_t kPageSpots[13][2] = {{1, 1},
                                                  {2, 2},
                                                  {3, 3},
                                                  {4, 4},
                                                  {5, 5},
                                                  {6, 6},
                                                  {7, 7},
                                                  {8, 8},
                                                  {9, 9},
                                                  {10, 10},
                                                  {kHiddenSpot, 11},
                                                  {kHelpTab, 12},
                                                  {kRulesTab, 13}};
    for (const auto& spot : kPageSpots)
        if (Hotspots[spot[0]].hot) BeginPageChange(spot[1]);
    if (Hotspots[kMuteTab].hot && s.clickCooldown <= 0) {
        ToggleMute();
        s.clickCooldown = kCooldown;
    }
    if (Hotspots[kCloseTab].hot) s.exitRequested = 1;
    for (int32_t t = 1; t <= kTuneCount; ++t)
        if (Hotspots[kFirstTuneTab + t - 1].hot && t != s.currentTune && s.clickCooldown <= 0) {
            SelectTune(t);
            s.clickCooldown = kCooldown;
        }
}

// Step 9.
void CountDownCooldown() {
    if (ReaderState.clickCooldown > 0) ReaderState.clickCooldown -= 1;
}

// A finger moving on the text: the text moves with it, pixel for pixel, on a
// page that scrolls; on any other the movement is dropped.
void TakeFingerScroll() {
    ReaderStateRecord& s = ReaderState;
    const int32_t count = ScrollPixelCount();
    if (count == s.fingerSeen) return;
    if (PageScrolls()) {
        const int32_t last = kLinePitch * (s.lineCount - kViewLinesHeld);
        const int32_t to = ScrollPixels() + (count - s.fingerSeen);
        SetScrollPixels(to < 0 ? 0 : to > last ? last : to);
    }
    s.fingerSeen = count;
}

// Step 10: each notch 3 lines, on a page that scrolls; notches on any other are dropped.
void TakeWheel() {
    ReaderStateRecord& s = ReaderState;
    const int32_t count = WheelCount();
    if (count == s.wheelSeen) return;
    if (PageScrolls()) {
        s.firstLine -= 3 * (count - s.wheelSeen);
        ClampFirstLine();
    }
    s.wheelSeen = count;
}

} // namespace

void SizeHotspots() {
    for (Hotspot& h : Hotspots)
        h = Hotspot{};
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
    const bool away = PointerAway() != 0;
    const MouseReading m{away ? kAway : MouseX(), away ? kAway : MouseY(), MouseButton() != 0,
                         PointerShown() != 0 && !away};
    LatchPointer(m);
    if (ReaderState.thumbDrag == 0) {
        FadeAndHitHotspots();
        DrawGlows();
        TestPageText();
        DragText(m);
    }
    TrackThumb(m);
    PressArrows(m);
    DrawThumbHighlight();
    if (m.drawn) DrawPointer(ReaderState.pointerMode, ReaderState.hitX, ReaderState.hitY);
    if (m.down) HandleClicks();
    CountDownCooldown();
    TakeWheel();
    TakeFingerScroll();
    NormaliseShortPage();
}

int PointOverScrollingText(int32_t x, int32_t y) {
    return PageScrolls() && ReaderState.transitionState == TransitionIdle && x >= kViewLeft &&
           x <= kViewLeft + kViewWidth && y >= kViewTop && y <= kViewTop + kViewHeight;
}

void DrawMenuMarks() {
    const ReaderStateRecord& s = ReaderState;
    if (s.selectedPage >= 1 && s.selectedPage <= kLastMenuEntry) Mark(s.selectedPage, 120, 40, 40);
    if (s.muted == 1) Mark(kMuteTab, 190, 60, 60);
    if (s.selectedPage == 11) Mark(kHiddenSpot, 190, 60, 60);
    if (s.selectedPage == 12) Mark(kHelpTab, 190, 60, 60);
    if (s.currentTune >= 1 && s.currentTune <= kTuneCount)
        Mark(s.currentTune + kFirstTuneTab - 1, 170, 60, 60);
}

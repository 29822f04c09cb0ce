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

Hotspot Hotspots[kMaxHotspots + 1];
int32_t HotspotCount = 0;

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

// Whether the hotspot's action is the current state: its page chosen, the
// music muted, its tune playing.
bool IsCurrent(const Hotspot& h) {
    const ReaderStateRecord& s = ReaderState;
    switch (h.action) {
    case ActionPage:
        return h.number == s.selectedPage;
    case ActionMute:
        return s.muted == 1;
    case ActionTune:
        return h.number == s.currentTune;
    default:
        return false;
    }
}

// The latched point follows the mouse, except while the page text is dragged.
void LatchPointer(const MouseReading& m) {
    ReaderStateRecord& s = ReaderState;
    if (!(s.pointerMode == PointerDraggingText && m.down)) {
        s.hitX = m.x;
        s.hitY = m.y;
    }
    s.pointerMode = PointerPlain;
}

// The thumb highlight and every glow fade; the hotspot under the latched
// point is hot and brightens.
void FadeAndHitHotspots() {
    ReaderStateRecord& s = ReaderState;
    s.thumbGlow = s.thumbGlow > 5 ? s.thumbGlow - 5 : 0;
    for (int i = 1; i <= HotspotCount; ++i) {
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

// Each hotspot that still glows is lit by its glow, in its own colour.
void DrawGlows() {
    for (int i = 1; i <= HotspotCount; ++i) {
        const Hotspot& h = Hotspots[i];
        if (h.glow > 0) BlendBox(h.x, h.y, h.w, h.h, h.glow, h.r, h.g, h.b);
    }
}

// Over the text of a page that scrolls, with no page change running, the
// pointer shows the text can be dragged.
void TestPageText() {
    ReaderStateRecord& s = ReaderState;
    if (PointOverScrollingText(s.hitX, s.hitY)) s.pointerMode = PointerOverText;
}

// The text drag moves the page by the pointer's distance from the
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

// A press on the track starts a thumb drag, which follows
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

// An arrow held down moves the text 3 pixels at each pass.
void PressArrows(const MouseReading& m) {
    if (!m.down) return;
    for (int i = 1; i <= HotspotCount; ++i) {
        const Hotspot& h = Hotspots[i];
        if (h.hot && h.action == ActionDown) StepDown();
        if (h.hot && h.action == ActionUp) StepUp();
    }
}

// The thumb's highlight, drawn over the thumb base.
void DrawThumbHighlight() {
    if (PageScrolls())
        BlendBox(kThumbX, kThumbTop + ThumbOffset(), kThumbW, kThumbH, ReaderState.thumbGlow, 200,
                 100, 100);
}

// With the button down: the hotspot under the pointer acts (no two share a
// pixel, so at most one is hot). The mute and tune tabs then rest a while.
void HandleClicks() {
    ReaderStateRecord& s = ReaderState;
    for (int i = 1; i <= HotspotCount; ++i) {
        const Hotspot& h = Hotspots[i];
        if (!h.hot) continue;
        if (h.action == ActionPage) BeginPageChange(h.number);
        if (h.action == ActionMute && s.clickCooldown <= 0) {
            ToggleMute();
            s.clickCooldown = kCooldown;
        }
        if (h.action == ActionClose) s.exitRequested = 1;
        if (h.action == ActionTune && h.number != s.currentTune && s.clickCooldown <= 0) {
            SelectTune(h.number);
            s.clickCooldown = kCooldown;
        }
    }
}

// The pause between two clicks on a tab counts down one pass.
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

// The wheel: each notch 3 lines, on a page that scrolls; notches on any other are dropped.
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

void ClearHotspots() {
    for (Hotspot& h : Hotspots)
        h = Hotspot{};
    HotspotCount = 0;
}

void LoadHotspots() {
    while (HotspotCount < kMaxHotspots && RecordsLeft() >= kHotspotFields) {
        Hotspot& h = Hotspots[++HotspotCount];
        for (int32_t* field : {&h.x, &h.y, &h.w, &h.h, &h.r, &h.g, &h.b, &h.action, &h.number,
                               &h.marked, &h.markR, &h.markG, &h.markB})
            *field = ReadRecord();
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
    for (int i = 1; i <= HotspotCount; ++i) {
        const Hotspot& h = Hotspots[i];
        if (h.marked && IsCurrent(h))
            BlendBox(h.x, h.y, h.w, h.h, kMarkAlpha, h.markR, h.markG, h.markB);
    }
}

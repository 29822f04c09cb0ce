// Reading from the keyboard: the paging keys glide the text, Tab walks the
// pages, M and 1..TuneCount are the mute and tune tabs.
#include "reader/keys.h"

#include "display/display.h"
#include "display/keys.h"
#include "gfx/frame.h"
#include "reader/content.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/tunes.h"

namespace {

// The keys read here, each once a frame.
enum ReadKey { KeyPageDown, KeyPageUp, KeySpace, KeyHome, KeyEnd, KeyTab, KeyMute, KeyTune1 };
constexpr int kReadKeyCount = KeyTune1 + kMaxTunes;
constexpr int kReadKeyVk[kReadKeyCount] = {
    VK_NEXT, VK_PRIOR, VK_SPACE, VK_HOME, VK_END, VK_TAB, 'M', '1', '2', '3', '4', '5', '6'};
static_assert(kMaxTunes == 6, "a key for each tune: the digits 1..kMaxTunes");

struct GlideRecord {
    int32_t active;
    int32_t from, to; // scroll positions in pixels
    int32_t frame;    // frames of the glide done, 1..kGlideFrames
    int32_t lastSet;  // the position the glide set last; any other means
                      // something else moved the page, and the glide gives way
};

struct ReadingKeysRecord {
    int32_t primed;              // 0 until the first frame dropped the presses made before it
    int32_t held[kReadKeyCount]; // frames since a press, 0 when up
    GlideRecord glide;
};

ReadingKeysRecord keys;

int32_t LastFirstLine() {
    return ReaderState.lineCount - kViewLinesHeld;
}

int32_t LastPixels() {
    return kLinePitch * LastFirstLine();
}

// The end the keys glide to: where Down held from the opening view comes to
// rest. Its steps reach the last first line with a carry that leaves
// fineOffset at -1..-kStepPixels, in step with the opening's pixel; a page
// that opens at its last first line does not move at all.
int32_t EndPixels() {
    if (LastFirstLine() <= kOpenFirstLine) return ScrollTopPixels();
    const int32_t past =
        ((ScrollTopPixels() - LastPixels()) % kStepPixels + kStepPixels) % kStepPixels;
    return LastPixels() + (past ? past : kStepPixels);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The eased position k frames into a glide: fast first, slowing to the target.
int32_t GlideAt(const GlideRecord& g, int32_t k) {
    const int64_t n2 = static_cast<int64_t>(kGlideFrames) * kGlideFrames;
    const int64_t left = kGlideFrames - k;
    const int64_t done = static_cast<int64_t>(g.to - g.from) * (n2 - left * left) / n2;
    return g.from + static_cast<int32_t>(done);
}

void GlideTo(int32_t target) {
    GlideRecord& g = keys.glide;
    g.from = ScrollPixels();
    g.to = target;
    g.frame = 0;
    g.lastSet = g.from;
    g.active = 1;
}

// A page key: from where the glide is heading, so presses add up, within
// the top and the end; from beyond either (the arrows and the wheel go a
// little further) it does not move the text back the other way.
void GlideBy(int32_t pixels) {
    const int32_t from = keys.glide.active ? keys.glide.to : ScrollPixels();
    const int32_t top = from < ScrollTopPixels() ? from : ScrollTopPixels();
    const int32_t end = from > EndPixels() ? from : EndPixels();
    GlideTo(Clamp(from + pixels, top, end));
}

void StepGlide() {
    GlideRecord& g = keys.glide;
    if (!g.active) return;
    if (ReaderState.transitionState != TransitionIdle || !PageScrolls() ||
        ScrollPixels() != g.lastSet) {
        g.active = 0;
        return;
    }
    g.frame += 1;
    SetScrollPixels(GlideAt(g, g.frame));
    g.lastSet = ScrollPixels();
    if (g.frame >= kGlideFrames) g.active = 0;
}

// A paging key acts when it goes down, and again while held after the delay.
bool PageKeyActs(int k) {
    const int32_t h = keys.held[k];
    return h == 1 || (h > kPageRepeatDelay && (h - kPageRepeatDelay - 1) % kPageRepeatEvery == 0);
}

} // namespace

void ResetReadingKeys() {
    keys = ReadingKeysRecord{};
}

int32_t ScrollTopPixels() {
    return kLinePitch * kOpenFirstLine - kOpenFineOffset;
}

int32_t ScrollPixels() {
    return kLinePitch * ReaderState.firstLine - ReaderState.fineOffset;
}

void SetScrollPixels(int32_t pixels) {
    const int32_t p = pixels < -kStepPixels ? -kStepPixels : pixels;
    int32_t first = p <= 0 ? 0 : (p + kLinePitch - 1) / kLinePitch;
    if (PageScrolls() && first > LastFirstLine()) first = LastFirstLine();
    ReaderState.firstLine = first;
    ReaderState.fineOffset = kLinePitch * first - p;
}

void ShowLineFirst(int32_t line) {
    keys.glide.active = 0;
    if (!PageScrolls()) {
        NormaliseShortPage();
        return;
    }
    // Line N stands where line kOpenFirstLine stands in the opening view.
    const int64_t pixels =
        ScrollTopPixels() + static_cast<int64_t>(kLinePitch) * (line - kOpenFirstLine);
    const int32_t top = ScrollTopPixels(), end = EndPixels() > top ? EndPixels() : top;
    SetScrollPixels(static_cast<int32_t>(pixels < top ? top : pixels > end ? end : pixels));
}

void ShowPageAt(int32_t page, int32_t line) {
    const int32_t p = page >= 1 && page <= PageCount ? page : 1;
    ReaderState.selectedPage = p;
    ReaderState.shownPage = p;
    ReaderState.transitionState = TransitionIdle;
    ReaderState.wipeExtent = 0;
    LoadPage(p);
    NormaliseShortPage();
    ShowLineFirst(line);
    MarkAllDrawn();
    MarkAllRowsTouched();
}

int32_t NextPage(int32_t page) {
    return page >= PageCount ? 1 : page + 1;
}

int32_t PreviousPage(int32_t page) {
    return page <= 1 ? PageCount : page - 1;
}

void HandleReadingKeys() {
    // A press is the state's "went down since" bit, so a key pressed and
    // let go between two frames acts once, as does one let go and pressed
    // again. The first frame drops the presses made before it: a key held
    // or tapped since before the magazine started never acts.
    bool fresh[kReadKeyCount];
    for (int k = 0; k < kReadKeyCount; ++k) {
        const int16_t state = AsyncKeyState(kReadKeyVk[k]);
        const bool down = (state & 0x8000) != 0;
        fresh[k] = keys.primed && (state & 0x0001) != 0;
        keys.held[k] = fresh[k] ? 1 : down && keys.held[k] > 0 ? keys.held[k] + 1 : 0;
    }
    keys.primed = 1;
    const bool shift = AsyncKeyState(VK_LSHIFT) != 0 || AsyncKeyState(VK_RSHIFT) != 0;
    ReaderStateRecord& s = ReaderState;

    if (s.transitionState == TransitionIdle && PageScrolls()) {
        const int32_t page = kLinePitch * kPageKeyLines;
        int32_t by = 0;
        if (PageKeyActs(KeyPageDown)) by += page;
        if (PageKeyActs(KeyPageUp)) by -= page;
        if (PageKeyActs(KeySpace)) by += shift ? -page : page;
        if (by) GlideBy(by);
        if (fresh[KeyHome]) GlideTo(ScrollTopPixels());
        if (fresh[KeyEnd]) GlideTo(EndPixels());
    }
    if (fresh[KeyTab])
        BeginPageChange(shift ? PreviousPage(s.selectedPage) : NextPage(s.selectedPage));
    if (fresh[KeyMute]) ToggleMute();
    for (int32_t t = 1; t <= TuneCount; ++t)
        if (fresh[KeyTune1 + t - 1] && t != s.currentTune) SelectTune(t);
    StepGlide();
}

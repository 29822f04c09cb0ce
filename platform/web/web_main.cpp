// VORTELLA in a web browser. The page calls VortellaPrepare once loaded,
// which runs start-up while the start overlay shows, and VortellaStart from
// the start gesture (so the sound may play); from then on the browser calls Step at
// every animation frame, which runs the steps of the flow due by then, 60 a
// second whatever the frame rate (display/pace.h): intro passes, the
// hand-over's 50 ms as time, magazine passes. When the magazine ends (Esc, the close tab) the music
// stops and the page is told, so it can offer a new start, which begins with
// the intro again.
#include <emscripten.h>

#include <cstdint>

#include "app/program.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "display/pace.h"
#include "platform/web/web_display.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/mouse.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/tune_modules.h"

namespace {

// clang-format off
EM_JS(void, TellPageEnded, (int code), {
    if (Module.onVortellaEnded) Module.onVortellaEnded(code);
});
// clang-format on

int running = 0;
int prepared = 0; // 1 when start-up ran for the next start, -1 when it failed

// Start-up while the start overlay shows, so that the start gesture only
// lets the sound play and runs the intro: the intro tune is started, but the
// page keeps the sound suspended until the gesture.
void Prepare() {
    prepared = StartUp() ? 1 : -1;
    if (prepared < 0) TellPageEnded(-1);
}

void End(int code) {
    emscripten_cancel_main_loop();
    XmPlayer::Stop();
    SidPlayer::Stop();
    running = 0;
    TellPageEnded(code); // the page suspends the sound
    Prepare();
}

// Of several passes due at one animation frame only the last one's picture
// reaches the canvas: the browser would paint only that one.
void Step() {
    const double nowMs = emscripten_get_now();
    for (int due = PaceDue(PassPace, nowMs / 1000.0); due > 0; --due) {
        WebShowPictures(due == 1);
        const int ended = FlowStep(static_cast<uint32_t>(static_cast<int64_t>(nowMs))) == FlowEnded;
        WebShowPictures(1);
        if (ended) {
            End(0);
            return;
        }
    }
}

} // namespace

extern "C" {

// 1 when the magazine runs, 0 when it was already running, -1 when the
// canvas cannot be used (the page is told as well).
EMSCRIPTEN_KEEPALIVE int VortellaStart() {
    if (running) return 0;
    if (!prepared) Prepare();
    if (prepared < 0) return -1;
    prepared = 0;
    ResetFlow();
    PaceReset(PassPace);
    running = 1;
    emscripten_set_main_loop(Step, 0, 0);
    Step(); // the first intro frame at once, not at the next animation frame
    return 1;
}

// Called by the page once its program is loaded, before any start.
EMSCRIPTEN_KEEPALIVE void VortellaPrepare() {
    if (!prepared && !running) Prepare();
}

// The tunes, as the page's worker composes them (reader/tune_modules.h): room
// in the program's memory for tune n's module, which the page fills, then
// VortellaTuneArrived(n); VortellaTunesFailed when the worker cannot make
// them (the magazine then runs without music rather than wait).
EMSCRIPTEN_KEEPALIVE unsigned char* VortellaTuneRoom(int n, int size) {
    return TuneRoom(n, size);
}

EMSCRIPTEN_KEEPALIVE void VortellaTuneArrived(int n) {
    TuneArrived(n);
}

EMSCRIPTEN_KEEPALIVE void VortellaTunesFailed() {
    TunesFailed();
}

// What the page's touch and text view ask of the magazine.

// 1 when a finger at picture pixel (x, y) lies on page text that scrolls, in
// the magazine: there the finger moves the text rather than pressing.
EMSCRIPTEN_KEEPALIVE int VortellaTouchScrolls(int x, int y) {
    return running && Flow.stage == FlowMagazine && PointOverScrollingText(x, y);
}

// The scroll position of the shown page, in picture pixels from its top
// (the view it opens with, where Home goes).
EMSCRIPTEN_KEEPALIVE int VortellaScrollPosition() {
    return ScrollPixels() - ScrollTopPixels();
}

// The page chosen in the magazine (1..PageCount), 0 when it does not run.
EMSCRIPTEN_KEEPALIVE int VortellaPage() {
    return running && Flow.stage == FlowMagazine ? ReaderState.selectedPage : 0;
}

// Opens page p in the magazine, with the wipe, as its menu entry does.
EMSCRIPTEN_KEEPALIVE void VortellaOpenPage(int page) {
    if (running && Flow.stage == FlowMagazine && page >= 1 && page <= PageCount)
        BeginPageChange(page);
}

} // extern "C"

int main() {
    return 0;
}

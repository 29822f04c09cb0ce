// VORTELLA in a web browser. The page calls VortellaPrepare once loaded,
// which runs start-up while the start overlay shows, and VortellaStart from
// the start gesture (so the sound may play); from then on the browser calls Step at
// every animation frame, which runs the steps of the flow due by then, 60 a
// second whatever the frame rate (host/pace.h): intro passes, the
// hand-over's 50 ms as time, magazine passes. When the magazine ends (Esc, the close tab) the music
// stops and the page is told, so it can offer a new start, which begins with
// the intro again.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "app/asks.h"
#include "app/program.h"
#include "content/format/format.h"
#include "gfx/frame.h"
#include "host/backend.h"
#include "host/pace.h"
#include "platform/web/web_display.h"
#include "reader/tune_modules.h"

namespace {

// clang-format off
EM_JS(void, TellPageEnded, (int code), {
    if (Module.onVortellaEnded) Module.onVortellaEnded(code);
});
EM_JS(void, TellPageShown, (int page, const char* title), {
    if (Module.onVortellaPage) Module.onVortellaPage(page, UTF8ToString(title));
});
EM_JS(void, TellTunePlaying, (int tune, const char* title, const char* composer), {
    if (Module.onVortellaTune) Module.onVortellaTune(tune, UTF8ToString(title), UTF8ToString(composer));
});
// clang-format on

int running = 0;
int prepared = 0; // 1 when start-up ran for the next start, -1 when it failed

// The page and line the next start opens on (a link to a page, the place
// kept from a visit before, the page chosen in the text view), asked of the
// flow when it starts; 0: its first.
int32_t startPage = 0, startLine = 0;
// What the page was last told: the page chosen, the tune playing (0 muted).
int32_t toldPage = 0, toldTune = 0;

// The page is told of a page chosen and a tune started, as they change.
void TellChanges() {
    if (!MagazineRuns()) return;
    if (ChosenPage() != toldPage) {
        toldPage = ChosenPage();
        TellPageShown(toldPage, PageTitleText(toldPage).c_str());
    }
    if (HeardTune() != toldTune) {
        toldTune = HeardTune();
        TellTunePlaying(toldTune, TuneTitleText(toldTune).c_str(),
                        TuneComposerText(toldTune).c_str());
    }
}

// Start-up while the start overlay shows, so that the start gesture only
// lets the sound play and runs the intro: the intro tune is started, but the
// page keeps the sound suspended until the gesture.
void Prepare() {
    prepared = StartUp() ? 1 : -1;
    if (prepared < 0) TellPageEnded(-1);
}

void End(int code) {
    emscripten_cancel_main_loop();
    StopMusic();
    running = 0;
    toldPage = toldTune = 0;
    TellPageEnded(code); // the page suspends the sound
    Prepare();
}

// The loop, one animation frame at a time: the passes due by now (the
// browser paces them), each its input taken, its step, its picture
// presented. Of several passes due at one animation frame only the last
// one's picture reaches the canvas: the browser would paint only that one.
// The browser's thread never sleeps: the rest a step asks for is the time
// till the next animation frame.
void Step() {
    const double nowMs = emscripten_get_now();
    for (int due = PaceDue(PassPace, nowMs / 1000.0); due > 0; --due) {
        TakePassInput();                                                                // input
        const int stage = FlowStep(static_cast<uint32_t>(static_cast<int64_t>(nowMs))); // pass
        if (Flow.picture) {                                                             // present
            WebShowPictures(due == 1);
            PresentFrame(FrameBuffer);
            WebShowPictures(1);
        }
        TellChanges();
        if (stage == FlowEnded) {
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
    if (startPage) AskForPage(startPage, startLine, 0);
    startPage = startLine = 0;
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

// What the page's touch, text view and search ask of the magazine
// (app/asks.h), while it runs.
EMSCRIPTEN_KEEPALIVE int VortellaTouchScrolls(int x, int y) {
    return running && TouchScrollsAt(x, y);
}

EMSCRIPTEN_KEEPALIVE int VortellaControlCount() {
    return running ? ControlCount() : 0;
}

EMSCRIPTEN_KEEPALIVE int VortellaControl(int i, int field) {
    return running ? ControlField(i, field) : -1;
}

EMSCRIPTEN_KEEPALIVE int VortellaTouchScrollTaken() {
    return FingerScrollTaken();
}

EMSCRIPTEN_KEEPALIVE int VortellaScrollPosition() {
    return ScrollPosition();
}

// The page chosen in the magazine (1..PageCount), 0 when it does not run.
EMSCRIPTEN_KEEPALIVE int VortellaPage() {
    return running ? ChosenPage() : 0;
}

// The tune chosen in the magazine (1..), 0 when it does not run.
EMSCRIPTEN_KEEPALIVE int VortellaTune() {
    return running ? ChosenTune() : 0;
}

// Opens page p in the magazine, with the wipe, as its menu entry does (when
// a wipe is under way, once it is over); while the magazine does not run,
// the next start opens on it.
EMSCRIPTEN_KEEPALIVE void VortellaOpenPage(int page) {
    if (page < 1 || page > IssuePageCount()) return;
    if (running) {
        AskForPage(page, 0, 1);
    } else {
        startPage = page;
        startLine = 0;
    }
}

// The next start opens on page p (1..PageCount) from its line `line`, after
// the intro (a link to a page, a place kept from a visit before).
EMSCRIPTEN_KEEPALIVE void VortellaStartAt(int page, int line) {
    if (page < 1 || page > IssuePageCount() || line < 0 || line > kMaxPageLines) return;
    startPage = page;
    startLine = line;
}

// The first line of the page in view, for the place kept for the next visit.
EMSCRIPTEN_KEEPALIVE int VortellaFirstLine() {
    return FirstLineShown();
}

EMSCRIPTEN_KEEPALIVE int VortellaPageCount() {
    return IssuePageCount();
}

// For the text view's search; the line is valid until the next call.
EMSCRIPTEN_KEEPALIVE int VortellaPageLineCount(int page) {
    return PageLineCount(page);
}

EMSCRIPTEN_KEEPALIVE const char* VortellaPageLine(int page, int line) {
    static std::string text;
    text = PageLineText(page, line);
    return text.c_str();
}

// Page p from its line `line` at the top of the view, at once (a search's
// hit shown in the magazine); while the magazine does not run, where the
// next start opens.
EMSCRIPTEN_KEEPALIVE void VortellaShowAt(int page, int line) {
    if (page < 1 || page > IssuePageCount() || line < 0 || line > kMaxPageLines) return;
    if (running) {
        AskForPage(page, line, 0);
    } else {
        startPage = page;
        startLine = line;
    }
}

} // extern "C"

int main() {
    return 0;
}

// The display seam in a web browser, over emscripten's HTML5 interface: the
// picture goes onto a canvas placed on whole device pixels, the canvas's
// mouse and the window's keys become window messages and key changes, the
// clock is performance.now() and the time of day the browser's. The browser
// paces the frames (one step per animation frame), so nothing here waits:
// PresentFrame only shows, and a pause is nothing.
//
// The canvas holds the picture at the size it is seen, in device pixels,
// scaled here by the same scaler as the desktop's window surface (an area
// filter below 1, the sharp form at other sizes); at an exact integer
// multiple it holds the 800x600 picture and the page enlarges it pixelated.
// Only the rows that changed since the last present are scaled, converted
// and put, from a buffer that stays in the program's memory.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/display.h"
#include "host/backend.h"
#include "host/input.h"
#include "host/key_names.h"
#include "host/scale.h"
#include "platform/web/web_display.h"

namespace {

constexpr const char* kCanvas = "#screen";
// Wheel deltas given in lines or pages, in pixels (a notch is 100 pixels,
// or 3 lines).
constexpr double kLinePixels = 100.0 / 3.0;
constexpr double kPagePixels = 600.0;
// Changed output rows this close together go out in one put.
constexpr int kBandGap = 8;

struct WebRecord {
    int width = 800, height = 600;
    int prepared = 0; // the canvas planned and listened to
    int open = 0;     // from the first opening on
    int listening = 0;
    int cursorCount = 0;
    int viewW = 800, viewH = 600; // the window's size in device pixels
    ScreenRect target{0, 0, 800, 600};
    ScalePlan plan;
    std::vector<uint32_t> kept;   // the last picture shown, and one spare pixel
    int showPictures = 1;         // WebShowPictures
    int presentedSinceInput = 0;  // a picture was presented since the last input taken
    std::vector<uint8_t> changed; // per picture row
    std::vector<uint8_t> outRows; // per canvas row
    std::vector<uint32_t> canvas; // the canvas's pixels, RGBA in memory order
};

WebRecord web;

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (!web.open) return EM_FALSE; // the page's own keys until the screen opens
    const int vk = KeyOfCode(e->code);
    if (vk < 0) return EM_FALSE; // the browser's own keys (F11, Ctrl+R ...) stay its own
    InputKeyEvent(vk, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    return EM_TRUE; // no page scrolling by the arrow keys
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    if (!web.open) return EM_FALSE;
    double pixels = -e->deltaY; // the browser's + is towards the reader
    if (e->deltaMode == DOM_DELTA_LINE)
        pixels *= kLinePixels;
    else if (e->deltaMode == DOM_DELTA_PAGE)
        pixels *= kPagePixels;
    InputPostWheelPixels(pixels);
    return EM_TRUE;
}

// The browser stops telling about keys held while its window is away.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    InputReleaseAllKeys();
    return EM_FALSE;
}

// clang-format off
EM_JS(int, CanvasOpen, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    // Desynchronised: the browser may show its changes without the page's
    // compositing (a fifth less of the main thread at rest, measured).
    var context = canvas.getContext("2d", { alpha: false, desynchronized: true });
    if (!context) return 0;
    Module.vortellaScreen = { canvas: canvas, context: context, image: null };
    Module.vortellaPresents = 0;
    return 1;
});

// The mouse, from the pointer events' fractional positions (a mouse
// event's are whole CSS pixels) over the canvas's exact box: a picture pixel
// is the one under the pointer, rounded once. A release anywhere in the
// window ends a press, so a drag that leaves the canvas does not keep the
// button down. Touches are not the mouse.
EM_JS(void, ListenToPointer, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var post = function (kind, e) {
        var box = canvas.getBoundingClientRect();
        var x = box.width > 0 ? Math.floor((e.clientX - box.left) * 800 / box.width) : 0;
        var y = box.height > 0 ? Math.floor((e.clientY - box.top) * 600 / box.height) : 0;
        _VortellaPointer(kind, x, y);
    };
    canvas.addEventListener("pointermove", function (e) { if (e.pointerType !== "touch") post(0, e); });
    canvas.addEventListener("pointerdown", function (e) {
        if (e.pointerType !== "touch" && e.button === 0) post(1, e);
    });
    canvas.addEventListener("mousedown", function (e) { if (e.button === 0) e.preventDefault(); });
    window.addEventListener("pointerup", function (e) {
        if (e.pointerType !== "touch" && e.button === 0) _VortellaPointer(2, 0, 0);
    });
    var place = function () {
        var ratio = window.devicePixelRatio || 1;
        _VortellaView(Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio));
    };
    window.addEventListener("resize", place);
    // A change of the device pixel ratio alone (a zoom, another monitor)
    // need not resize the window.
    var watchRatio = function () {
        var query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        query.addEventListener("change", function () { place(); watchRatio(); }, { once: true });
    };
    watchRatio();
    place();
});

// The canvas at x, y (device pixels) of w x h device pixels, holding a
// bw x bh picture.
EM_JS(void, CanvasPlace, (int x, int y, int w, int h, int bw, int bh), {
    var s = Module.vortellaScreen;
    var ratio = window.devicePixelRatio || 1;
    if (s.canvas.width !== bw || s.canvas.height !== bh) {
        s.canvas.width = bw;
        s.canvas.height = bh;
        s.image = null;
    }
    var st = s.canvas.style;
    st.position = "fixed";
    st.left = x / ratio + "px";
    st.top = y / ratio + "px";
    st.width = w / ratio + "px";
    st.height = h / ratio + "px";
    if (Module.onVortellaPlaced) Module.onVortellaPlaced(x / ratio, y / ratio, w / ratio, h / ratio);
});

// Rows `first` to first + count of the canvas's pixels at `rgba` (the
// canvas's width and height), put without a copy of the whole.
EM_JS(void, CanvasPut, (const unsigned char* rgba, int first, int count), {
    var s = Module.vortellaScreen;
    var w = s.canvas.width, h = s.canvas.height;
    if (!s.image || s.image.data.buffer !== HEAPU8.buffer || s.imageAt !== rgba) {
        s.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
        s.imageAt = rgba;
    }
    s.context.putImageData(s.image, 0, 0, 0, first, w, count);
});

EM_JS(void, CanvasBlack, (), {
    var s = Module.vortellaScreen;
    s.context.fillStyle = "#000";
    s.context.fillRect(0, 0, s.canvas.width, s.canvas.height);
});

EM_JS(void, CountPresent, (), { Module.vortellaPresents++; });

EM_JS(void, CanvasCursor, (const char* selector, int shown), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (canvas) canvas.style.cursor = shown ? "" : "none";
});

EM_JS(int, LocalSecondsOfDay, (), {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});

EM_JS(void, ConsoleError, (const char* title, const char* text), {
    console.error(UTF8ToString(title) + ": " + UTF8ToString(text));
});
// clang-format on

void Listen() {
    if (web.listening) return;
    web.listening = 1;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_FALSE, OnKey);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnBlur);
    ListenToPointer(kCanvas);
}

// Scaled pixels 0x00RRGGBB become the canvas's R, G, B, 255 bytes.
void ToCanvasOrder(uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t p = row[i];
        row[i] = 0xff000000u | (p & 0x0000ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
    }
}

// Scales the picture rows marked in web.changed from web.kept and puts the
// canvas rows they make, nearby ones in one band.
void PutChangedRows() {
    const int bw = web.plan.outW, bh = web.plan.outH;
    ScaleChangedRows(web.plan, web.kept.data(), web.changed.data(), web.canvas.data(), bw,
                     web.outRows.data());
    const unsigned char* rgba = reinterpret_cast<const unsigned char*>(web.canvas.data());
    for (int y = 0; y < bh;) {
        if (!web.outRows[static_cast<size_t>(y)]) {
            ++y;
            continue;
        }
        const int first = y;
        int last = y;
        for (; y < bh && y <= last + kBandGap; ++y)
            if (web.outRows[static_cast<size_t>(y)]) {
                ToCanvasOrder(web.canvas.data() + static_cast<size_t>(y) * static_cast<size_t>(bw),
                              bw);
                last = y;
            }
        CanvasPut(rgba, first, last + 1 - first);
        y = last + 1;
    }
}

// The last picture again, whole (a new canvas size clears the canvas).
void Repaint() {
    std::fill(web.changed.begin(), web.changed.end(), uint8_t{1});
    PutChangedRows();
}

// Nothing is put when no row changed.
void Show(const uint32_t* frame) {
    if (TakeChangedRows(web.kept.data(), frame, web.width, web.height, 0, TrackedFrameRows(),
                        web.changed.data()))
        PutChangedRows();
}

// Where the picture goes in the window and what the canvas holds: the
// picture itself at an integer multiple (the page enlarges it), else the
// picture scaled to the canvas's device pixels.
void Place() {
    web.target = FitPicture(web.viewW, web.viewH, web.width, web.height);
    const ScreenRect& t = web.target;
    const int multiple =
        t.w % web.width == 0 && t.h % web.height == 0 && t.w / web.width == t.h / web.height;
    const int bw = multiple ? web.width : t.w, bh = multiple ? web.height : t.h;
    PlanScale(web.plan, web.width, web.height, bw, bh);
    web.outRows.assign(static_cast<size_t>(bh), 0);
    web.canvas.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0xff000000u);
    CanvasPlace(t.x, t.y, t.w, t.h, bw, bh);
    Repaint();
}

// The canvas made ready once, at the first opening (its size planned, black,
// the window measured and listened to); a later opening only clears it.
int PrepareCanvas() {
    if (web.prepared) return 1;
    if (!CanvasOpen(kCanvas)) return 0;
    web.kept.assign(static_cast<size_t>(web.width) * static_cast<size_t>(web.height) + 1, 0);
    web.changed.assign(static_cast<size_t>(web.height), 0);
    // The input keeps its state from the first opening on, across a new start
    // too. The first listening also measures the window.
    Listen();
    web.prepared = 1;
    Place();
    return 1;
}

} // namespace

extern "C" {

// The pointer over the canvas, in picture pixels: 0 a move, 1 the left
// button down there, 2 the left button up anywhere.
EMSCRIPTEN_KEEPALIVE void VortellaPointer(int kind, int x, int y) {
    if (!web.open) return;
    if (kind == 2) {
        InputPostMessage(WindowMessage{MsgButtonUp, 0, 0, 0});
        return;
    }
    InputPostMessage(WindowMessage{MsgMouseMove, x, y, 0}); // clamped when taken in
    if (kind == 1) InputPostMessage(WindowMessage{MsgButtonDown, 0, 0, 0});
}

// The window's inner size in device pixels.
EMSCRIPTEN_KEEPALIVE void VortellaView(int width, int height) {
    web.viewW = width > 0 ? width : 1;
    web.viewH = height > 0 ? height : 1;
    if (web.prepared) Place();
}

} // extern "C"

int OpenDisplay(const char*, int width, int height) {
    if (width != 800 || height != 600) return 0;
    if (!PrepareCanvas()) return 0;
    web.cursorCount = -1;
    CanvasCursor(kCanvas, 0);
    // Black at once, not what the page showed before.
    std::fill(web.kept.begin(), web.kept.end(), 0u);
    std::fill(web.canvas.begin(), web.canvas.end(), 0xff000000u);
    CanvasBlack();
    web.open = 1;
    web.presentedSinceInput = 0; // each start's first pass takes no message
    return 1;
}

void WebShowPictures(int show) {
    web.showPictures = show;
}

void TakePassInput() {
    if (web.presentedSinceInput) InputTakeMessage();
    web.presentedSinceInput = 0;
}

void PresentFrame(const uint32_t* frame) {
    web.presentedSinceInput = 1;
    if (!InputActive()) return;
    CountPresent();
    if (web.showPictures) Show(frame);
}

int ShowCursor(int show) {
    web.cursorCount += show ? 1 : -1;
    CanvasCursor(kCanvas, web.cursorCount >= 0);
    return web.cursorCount;
}

// performance.now() in microseconds.
int ClockFrequency(int64_t* frequency) {
    *frequency = 1000000;
    return 1;
}
int ClockCounter(int64_t* counter) {
    *counter = static_cast<int64_t>(std::llround(emscripten_get_now() * 1000.0));
    return 1;
}
uint32_t ClockTicksMs() {
    return static_cast<uint32_t>(static_cast<int64_t>(emscripten_get_now()));
}

// The browser's thread must not block; the passes are paced by the browser.
void PauseMs(int) {}

void LocalTimeOfDay(int* hours, int* minutes, int* seconds) {
    const int t = LocalSecondsOfDay();
    *hours = t / 3600;
    *minutes = t / 60 % 60;
    *seconds = t % 60;
}

// The browser hands the key events over as they come.
void BackendTakeKeyEvents() {}
void BackendReportError(const char* title, const char* text) {
    ConsoleError(title, text);
}

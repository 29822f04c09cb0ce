// The display seam in a web browser, over emscripten's HTML5 interface: the
// picture goes onto an 800x600 canvas (the page scales it crisply, aspect
// kept), the canvas's mouse and the window's keys become window messages and
// key changes, the clock is performance.now() and the time of day the
// browser's. The browser paces the frames (one per animation frame), so
// nothing here waits: PresentFrame only shows, and a pause is nothing.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "display/backend.h"
#include "display/display.h"
#include "display/input.h"
#include "display/keys.h"

namespace {

constexpr const char* kCanvas = "#screen";
// Wheel deltas given in lines or pages, in pixels (a notch is 100 pixels,
// or 3 lines).
constexpr double kLinePixels = 100.0 / 3.0;
constexpr double kPagePixels = 600.0;

struct WebRecord {
    int width, height;
    int listening;
    int cursorCount;
    unsigned char rgba[800 * 600 * 4];
};

WebRecord web = {800, 600, 0, 0, {}};

int VirtualKeyOf(const char* code) {
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0)
        return code[3];
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
        return code[5];
    if (!std::strcmp(code, "Escape")) return VK_ESCAPE;
    if (!std::strcmp(code, "Enter") || !std::strcmp(code, "NumpadEnter")) return VK_RETURN;
    if (!std::strcmp(code, "Space")) return VK_SPACE;
    if (!std::strcmp(code, "Tab")) return VK_TAB;
    if (!std::strcmp(code, "PageUp")) return VK_PRIOR;
    if (!std::strcmp(code, "PageDown")) return VK_NEXT;
    if (!std::strcmp(code, "Home")) return VK_HOME;
    if (!std::strcmp(code, "End")) return VK_END;
    if (!std::strcmp(code, "ShiftLeft")) return VK_LSHIFT;
    if (!std::strcmp(code, "ShiftRight")) return VK_RSHIFT;
    if (!std::strcmp(code, "ArrowLeft")) return VK_LEFT;
    if (!std::strcmp(code, "ArrowRight")) return VK_RIGHT;
    if (!std::strcmp(code, "ArrowUp")) return VK_UP;
    if (!std::strcmp(code, "ArrowDown")) return VK_DOWN;
    return -1;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int vk = VirtualKeyOf(e->code);
    if (vk < 0) return EM_FALSE; // the browser's own keys (F11, Ctrl+R ...) stay its own
    InputKeyEvent(vk, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    return EM_TRUE; // no page scrolling by the arrow keys
}

// The canvas's CSS size maps onto the picture's pixels.
void PostMouse(long targetX, long targetY) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    int x =
        cw > 0 ? static_cast<int>(std::floor(static_cast<double>(targetX) * web.width / cw)) : 0;
    int y =
        ch > 0 ? static_cast<int>(std::floor(static_cast<double>(targetY) * web.height / ch)) : 0;
    InputPostMessage(WindowMessage{MsgMouseMove, x, y, 0}); // clamped when taken in
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    PostMouse(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) InputPostMessage(WindowMessage{MsgButtonDown, 0, 0, 0});
    return EM_TRUE;
}

// A release anywhere in the window ends a press, so a drag that leaves the
// canvas does not keep the button down.
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0) return EM_FALSE;
    InputPostMessage(WindowMessage{MsgButtonUp, 0, 0, 0});
    return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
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

void Listen() {
    if (web.listening) return;
    web.listening = 1;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_FALSE, OnKey);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_FALSE, OnMouseUp);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnBlur);
}

// clang-format off
EM_JS(int, CanvasOpen, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    var context = canvas.getContext("2d", { alpha: false });
    if (!context) return 0;
    Module.vortellaScreen = context;
    return 1;
});

EM_JS(void, CanvasShow, (const unsigned char* rgba, int width, int height), {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.vortellaScreen.putImageData(new ImageData(pixels, width, height), 0, 0);
});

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

} // namespace

int OpenDisplay(const char*, int width, int height) {
    if (width != 800 || height != 600) return 0;
    if (!CanvasOpen(kCanvas)) return 0;
    if (emscripten_set_canvas_element_size(kCanvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS)
        return 0;
    web.width = width;
    web.height = height;
    web.cursorCount = -1;
    CanvasCursor(kCanvas, 0);
    // The input keeps its state from the first instruction on (the close
    // handling is set before the display opens), across a new start too.
    Listen();
    // Black at once, not what the page showed before.
    std::memset(web.rgba, 0, sizeof web.rgba);
    for (int i = 3; i < width * height * 4; i += 4)
        web.rgba[i] = 255;
    CanvasShow(web.rgba, width, height);
    return 1;
}

void PresentFrame(const uint32_t* frame) {
    InputTakeMessage();
    if (!InputActive()) return;
    unsigned char* out = web.rgba;
    for (int i = 0; i < web.width * web.height; ++i, out += 4) {
        const uint32_t p = frame[i];
        out[0] = static_cast<unsigned char>(p >> 16);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p);
        out[3] = 255;
    }
    CanvasShow(web.rgba, web.width, web.height);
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

// The browser's thread must not block; the frames are paced by the browser.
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

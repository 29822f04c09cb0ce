// The display seam over SDL2: a full-screen window at the desktop's own mode,
// the 800x600 picture scaled to fit (aspect kept, letterboxed in black,
// sharp: nearest-neighbour to the next integer multiple, then one smooth
// step down; filtered when the screen is smaller than the picture), the
// mouse mapped back to picture pixels.
//
// Two ways to show the picture. With a graphics card, SDL's renderer scales
// it on the GPU. Without one (OpenGL would be Mesa's software rasteriser,
// which costs half a core and more), the picture goes to the window's own
// surface (MIT-SHM on X11), scaled here (host/scale.h), and only the rows
// that changed since the last present are scaled and sent; the GPU way that
// cannot keep up (tried over its first second, or before the first pass)
// gives way to it too.
// VORTELLA_PRESENT=gpu or =surface forces either way.
#define SDL_MAIN_HANDLED // the program keeps its own main
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "display/display.h"
#include "host/backend.h"
#include "host/input.h"
#include "host/key_names.h"
#include "host/pace.h"
#include "host/scale.h"
#include "platform/sdl/frame_counter.h"
#include "platform/sdl/host.h"
#include "platform/sdl/sdl_window.h"

namespace {

enum PresentPath { PresentGpu, PresentSurface };

struct SdlRecord {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* picture; // 800x600 streaming, the frame buffer
    SDL_Texture* upscale; // integer multiple of the picture, nearest-neighbour
    int upscaleFactor;
    int width, height; // the picture's size
    SDL_Rect target;   // where the picture lands in the output, in pixels
    float pixelScale;  // output pixels per window coordinate (HiDPI)
    int cursorCount;
    double refreshPeriod; // seconds per refresh
    Uint64 nextPresent;   // performance-counter deadline of the next frame
    int videoUp;
    int passesDue;           // passes due at the last refresh and not presented yet
    int presentedSinceInput; // a picture was presented since the last input taken
    int awaitAfter;          // the last present was shown: the next pass is waited for
    // Full screen (the start) or a window, toggled by Alt+Enter and F11.
    int windowed;
    int fullScreenFlag; // full screen is SDL's (with a window manager), not a window over all
    int toggleAsked;
    int overPicture; // the pointer is over the picture (in a window: no system pointer)
};

// The window-surface way of showing the picture.
struct SurfaceRecord {
    int path;             // PresentGpu or PresentSurface
    SDL_Surface* surface; // the window's own; SDL owns it
    int direct;           // its pixels are 0x00RRGGBB words: scaled into it in place
    ScalePlan plan;
    std::vector<uint32_t> kept; // the picture last shown, and a spare pixel
    std::vector<uint8_t> changedRows, changedOut;
    std::vector<uint32_t> staging; // the scaled picture, for a surface of another format
    std::vector<SDL_Rect> bands;   // the output rows sent to the screen
    int repaint;                   // the next present redraws the whole window
    int wasActive;
};
SurfaceRecord present = {PresentGpu, nullptr, 0, {}, {}, {}, {}, {}, {}, 1, 1};

// The GPU way on trial, unless a person chose it: a renderer can be slow
// without saying so (Direct3D on a software OpenGL, a virtual machine's
// plain display adapter), and its calls may return at once while the work
// waits on a thread of its own. So it is judged by what it shows: when fewer
// than 90% of the pictures that the display could show at the passes' pace
// reach the screen, it cannot hold the pace, and the picture goes to the
// window surface from then on.
//
// OpenGL says who renders (RendererIsSoftware turns the software rasterisers
// away at once), so there the trial is the first second of passes, and the
// passes that a slow adapter leaves unshown are seldom paid. Any other
// renderer (Direct3D) says nothing, and Direct3D on a software OpenGL is the
// usual case there (wine): a trial over the passes would stutter through
// its first second. It is tried before the first pass instead, on a blank
// picture (GpuHoldsPace), and the first pass already goes the way that
// holds the pace.
constexpr int kTrialSkipped = 10; // the first passes make textures and shaders
struct TrialRecord {
    int on;               // over the first second of passes
    int beforeStart;      // on a blank picture, before the first pass
    int passes, presents; // counted so far, the skipped passes too
    double start;         // when the first counted pass came, in seconds
};
TrialRecord trial = {0, 0, 0, 0, 0.0};
// The blank picture's presents: the first ones make textures and shaders and
// fill the renderer's queue; the rest are timed.
constexpr int kBlankWarmUp = 4;
constexpr int kBlankTimed = 10;

SdlRecord sdl = {nullptr, nullptr, nullptr,    nullptr, 0, 800, 600, {0, 0, 800, 600},
                 1.0f,    0,       1.0 / 60.0, 0,       0, 0,   0,   0,
                 0,       0,       0,          1};

int EnsureVideo() {
    if (sdl.videoUp) return 1;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGTERM, SIGINT and SIGHUP keep the action the process started with (by
    // default: the process ends at once, and its parent sees 128 + the
    // signal's number); SDL does not turn them into close requests, which
    // the program ignores.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    HostBeforeVideo();
    const int up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    HostAfterVideo(up);
    if (!up) return 0;
    // No SDL_Quit at exit: the program ends without closing the display, and
    // the window server takes the window down with the connection. Shutting
    // SDL down from an exit handler would also hang for good when the exit
    // comes from a lost connection to the server.
    sdl.videoUp = 1;
    return 1;
}

// SDL's scancodes are the keys' USB HID usages (host/key_names.h).
int VirtualKeyOf(SDL_Scancode code) {
    return KeyOfUsage(code);
}

// Alt+Enter or F11, pressed afresh: between full screen and a window.
int IsScreenToggle(const SDL_KeyboardEvent& k) {
    if (k.state != SDL_PRESSED || k.repeat) return 0;
    const SDL_Scancode code = k.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (k.keysym.mod & KMOD_ALT));
}

// A key change: the program's keys into the key state at once, the toggle
// asked for the next present.
void TakeKey(const SDL_KeyboardEvent& k) {
    if (IsScreenToggle(k)) sdl.toggleAsked = 1;
    const int vk = VirtualKeyOf(k.keysym.scancode);
    if (vk >= 0) InputKeyEvent(vk, k.state == SDL_PRESSED, k.repeat != 0);
}

// The system pointer: hidden as the program asked (ShowCursor), except in a
// window outside the picture.
void ApplyCursor() {
    const int shown = sdl.cursorCount >= 0 || (sdl.windowed && !sdl.overPicture);
    if (SDL_ShowCursor(SDL_QUERY) != (shown ? SDL_ENABLE : SDL_DISABLE))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// The GPU way: where the picture lands in the renderer's output, and the
// sharp upscale texture that goes with it. A picture shrunk below its size
// is sampled linearly, so one-pixel strokes do not drop out.
void LayoutGpu() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    sdl.pixelScale = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    if (ow <= 0 || oh <= 0) return;
    const ScreenRect fit = FitPicture(ow, oh, sdl.width, sdl.height);
    sdl.target = SDL_Rect{fit.x, fit.y, fit.w, fit.h};
    const int tw = fit.w, th = fit.h;
    int factor = (tw + sdl.width - 1) / sdl.width;
    if (tw % sdl.width == 0 && th % sdl.height == 0) factor = 1; // integer scale: no second pass
    if (tw < sdl.width) factor = 1;
    SDL_SetTextureScaleMode(sdl.picture,
                            tw < sdl.width ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (factor != sdl.upscaleFactor) {
        if (sdl.upscale) SDL_DestroyTexture(sdl.upscale);
        sdl.upscale = nullptr;
        if (factor > 1) {
            sdl.upscale =
                SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  sdl.width * factor, sdl.height * factor);
            if (sdl.upscale) SDL_SetTextureScaleMode(sdl.upscale, SDL_ScaleModeLinear);
        }
        sdl.upscaleFactor = factor;
    }
}

// The surface way: the window's surface (made anew after a size change),
// where the picture lands in it, and the scaling to that size.
void LayoutSurface() {
    present.surface = SDL_GetWindowSurface(sdl.window);
    present.repaint = 1;
    if (!present.surface) return;
    const int ow = present.surface->w, oh = present.surface->h;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    sdl.pixelScale = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    const ScreenRect fit = FitPicture(ow, oh, sdl.width, sdl.height);
    sdl.target = SDL_Rect{fit.x, fit.y, fit.w, fit.h};
    PlanScale(present.plan, sdl.width, sdl.height, fit.w, fit.h);
    const Uint32 format = present.surface->format->format;
    present.direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    present.staging.assign(
        present.direct ? 0 : static_cast<size_t>(fit.w) * static_cast<size_t>(fit.h), 0);
    present.changedOut.assign(static_cast<size_t>(fit.h), 0);
    present.bands.reserve(static_cast<size_t>(fit.h));
}

void LayoutScreen() {
    if (present.path == PresentSurface)
        LayoutSurface();
    else
        LayoutGpu();
}

// The window must be drawn anew as a whole (uncovered; shown again after
// being hidden or switched away from is seen by ShowPicture itself).
void RepaintWholeScreen() {
    present.repaint = 1;
}

void PostMouse(int wx, int wy) {
    const SDL_Rect& t = sdl.target;
    float px = static_cast<float>(wx) * sdl.pixelScale,
          py = static_cast<float>(wy) * sdl.pixelScale;
    sdl.overPicture = px >= t.x && px < t.x + t.w && py >= t.y && py < t.y + t.h;
    if (sdl.windowed) ApplyCursor();
    int x = t.w > 0 ? static_cast<int>((px - t.x) * sdl.width / t.w) : wx;
    int y = t.h > 0 ? static_cast<int>((py - t.y) * sdl.height / t.h) : wy;
    InputPostMessage(WindowMessage{MsgMouseMove, x, y, 0}); // clamped when taken in
}

// Between full screen and a window (800x600 times the largest whole number
// that fits in 90% of the desktop, resizable, centred); the picture is laid
// out anew when the window's size changes.
void ToggleScreen() {
    const int display = std::max(SDL_GetWindowDisplayIndex(sdl.window), 0);
    SDL_Rect bounds{0, 0, sdl.width, sdl.height};
    SDL_GetDisplayBounds(display, &bounds);
    if (!sdl.windowed) {
        const ScreenRect size = WindowFor(bounds.w, bounds.h, sdl.width, sdl.height);
        if (sdl.fullScreenFlag) SDL_SetWindowFullscreen(sdl.window, 0);
        SDL_SetWindowBordered(sdl.window, SDL_TRUE);
        SDL_SetWindowResizable(sdl.window, SDL_TRUE);
        SDL_SetWindowSize(sdl.window, size.w, size.h);
        SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        sdl.windowed = 1;
    } else if (sdl.fullScreenFlag) {
        // Left resizable: a window manager may refuse full screen to a
        // window of a fixed size; full screen has no border anyway.
        SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        sdl.windowed = 0;
    } else {
        SDL_SetWindowResizable(sdl.window, SDL_FALSE);
        SDL_SetWindowBordered(sdl.window, SDL_FALSE);
        SDL_SetWindowPosition(sdl.window, bounds.x, bounds.y);
        SDL_SetWindowSize(sdl.window, bounds.w, bounds.h);
        sdl.windowed = 0;
    }
    ApplyCursor();
    RepaintWholeScreen();
}

// A close request: in a window its close button ends the magazine; full
// screen, it goes to the close handling (which ignores it).
void PostClose() {
    InputPostMessage(WindowMessage{sdl.windowed ? MsgWindowClosed : MsgClose, 0, 0, 0});
}

// Turns every pending platform event into a key change (at once: the key
// state is asynchronous) or a queued window message.
void DrainEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TakeKey(e.key);
            break;
        case SDL_MOUSEMOTION:
            PostMouse(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                PostMouse(e.button.x, e.button.y);
                InputPostMessage(WindowMessage{
                    e.type == SDL_MOUSEBUTTONDOWN ? MsgButtonDown : MsgButtonUp, 0, 0, 0});
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.y != 0) {
                int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                InputPostMessage(WindowMessage{MsgWheel, 0, 0, delta});
            }
            break;
        case SDL_QUIT:
            PostClose();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                PostClose();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                InputReleaseAllKeys();
                InputPostMessage(WindowMessage{MsgFocusLost, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                InputPostMessage(WindowMessage{MsgFocusGained, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                InputPostMessage(WindowMessage{MsgMinimised, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                InputPostMessage(WindowMessage{MsgRestored, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                InputPostMessage(WindowMessage{MsgHidden, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_SHOWN:
                InputPostMessage(WindowMessage{MsgShown, 0, 0, 0});
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                LayoutScreen();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                RepaintWholeScreen();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    if (sdl.toggleAsked) {
        sdl.toggleAsked = 0;
        ToggleScreen();
    }
}

// Waits for the next refresh slot when the display did not (no vsync, a
// timer-paced driver, or the program switched away from). It sleeps in
// shrinking steps instead of polling the clock, and takes a slot reached to
// within 0.2 ms as reached.
void Pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = static_cast<Uint64>(sdl.refreshPeriod * static_cast<double>(freq));
    Uint64 now = SDL_GetPerformanceCounter();
    if (sdl.nextPresent == 0 || now > sdl.nextPresent + period)
        sdl.nextPresent = now; // fell behind: no catching up
    sdl.nextPresent += period;
    // A present that already waited for the refresh lands close to the
    // deadline; only an early one sleeps.
    for (;;) {
        now = SDL_GetPerformanceCounter();
        if (now + freq / 5000 >= sdl.nextPresent) break;
        const Uint64 leftUs = (sdl.nextPresent - now) * 1000000 / freq;
        std::this_thread::sleep_for(
            std::chrono::microseconds(leftUs > 400 ? leftUs - 200 : leftUs / 2));
    }
}

// --- Opening the screen and showing the picture --------------------------

// SDL's renderer on a software OpenGL (Mesa's llvmpipe or softpipe) or its
// own software renderer: no GPU behind it.
int RendererIsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || !std::strcmp(info.name, "software")) return 1;
    if (std::strncmp(info.name, "opengl", 6) != 0) return 0;
    // The renderer's context is current: ask it who renders.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer") || std::strstr(name, "SWR"));
}

int RendererIsOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && !std::strncmp(info.name, "opengl", 6);
}

// VORTELLA_PRESENT=gpu or =surface when a person chose; otherwise the GPU
// way unless the X server has no direct rendering (then OpenGL could only be
// the software rasteriser). -1 when nothing was chosen.
int ChosenPresentPath() {
    const char* asked = std::getenv("VORTELLA_PRESENT");
    if (asked && !std::strcmp(asked, "gpu")) return PresentGpu;
    if (asked && !std::strcmp(asked, "surface")) return PresentSurface;
    return -1;
}

// The GPU way; 0 when there is no renderer, or (unless the way was chosen)
// when the renderer turns out to be software after all.
int OpenGpuPath(int acceptSoftware) {
    sdl.renderer =
        SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (!sdl.renderer) return 0;
    if (!acceptSoftware && RendererIsSoftware(sdl.renderer)) {
        SDL_DestroyRenderer(sdl.renderer);
        sdl.renderer = nullptr;
        return 0;
    }
    sdl.picture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, sdl.width, sdl.height);
    if (!sdl.picture) return 0;
    SDL_SetTextureBlendMode(sdl.picture, SDL_BLENDMODE_NONE);
    LayoutGpu();
    // Black at once, not whatever the compositor had.
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderPresent(sdl.renderer);
    return 1;
}

// The surface way: the window's own surface, not SDL's stand-in for it that
// goes through OpenGL.
int OpenSurfacePath() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    present.path = PresentSurface;
    LayoutSurface();
    if (!present.surface) return 0;
    present.kept.assign(static_cast<size_t>(sdl.width) * static_cast<size_t>(sdl.height) + 1, 0);
    present.changedRows.assign(static_cast<size_t>(sdl.height), 0);
    SDL_FillRect(present.surface, nullptr, SDL_MapRGB(present.surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(sdl.window);
    return 1;
}

// The full-screen window and the way its picture is shown. Without a window
// manager nobody answers a full-screen request (SDL waits 100 ms for the
// answer, and again when the window is made anew for OpenGL): a borderless
// window over the whole screen is full screen already.
int OpenScreenWindow(const char* title) {
    const HostDesktop desktop = HostProbeDesktop(SDL_GetCurrentVideoDriver());
    const int chosen = ChosenPresentPath();
    int path = chosen >= 0 ? chosen : (desktop.surfacePreferred ? PresentSurface : PresentGpu);
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI;
    sdl.fullScreenFlag = desktop.fullScreenAnswered;
    if (sdl.fullScreenFlag) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect bounds{0, 0, sdl.width, sdl.height};
    SDL_GetDisplayBounds(0, &bounds);
    sdl.window = nullptr;
    if (path == PresentGpu)
        sdl.window = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                                      flags | SDL_WINDOW_OPENGL);
    if (!sdl.window)
        sdl.window = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h, flags);
    if (!sdl.window) return 0;
    if (path == PresentGpu && OpenGpuPath(chosen == PresentGpu)) {
        present.path = PresentGpu;
        trial.beforeStart = chosen != PresentGpu && !RendererIsOpenGl(sdl.renderer);
        trial.on = chosen != PresentGpu && !trial.beforeStart;
        return 1;
    }
    return OpenSurfacePath();
}

void ShowOnGpu(const uint32_t* frame) {
    SDL_UpdateTexture(sdl.picture, nullptr, frame, sdl.width * 4);
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    if (sdl.upscale) {
        SDL_SetRenderTarget(sdl.renderer, sdl.upscale);
        SDL_RenderCopy(sdl.renderer, sdl.picture, nullptr, nullptr);
        SDL_SetRenderTarget(sdl.renderer, nullptr);
        SDL_RenderClear(sdl.renderer);
        SDL_RenderCopy(sdl.renderer, sdl.upscale, nullptr, &sdl.target);
    } else {
        SDL_RenderClear(sdl.renderer);
        SDL_RenderCopy(sdl.renderer, sdl.picture, nullptr, &sdl.target);
    }
    SDL_RenderPresent(sdl.renderer);
}

// The picture shown once more, for a refresh with no pass due: a renderer
// that waits for the refresh shows something at each one.
void ShowOnGpuAgain() {
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.upscale ? sdl.upscale : sdl.picture, nullptr, &sdl.target);
    SDL_RenderPresent(sdl.renderer);
}

// Only the picture rows that changed since the last present are scaled and
// sent to the screen, as bands of whole output rows.
void ShowOnSurface(const uint32_t* frame) {
    SDL_Surface* s = present.surface;
    if (!s) return;
    const int all = present.repaint;
    if (!TakeChangedRows(present.kept.data(), frame, sdl.width, sdl.height, all, TrackedFrameRows(),
                         present.changedRows.data()))
        return;
    if (all) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    const SDL_Rect t = sdl.target;
    uint32_t* out = present.staging.data();
    int pitch = t.w;
    if (present.direct) {
        out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                          static_cast<ptrdiff_t>(t.y) * s->pitch) +
              t.x;
        pitch = s->pitch / 4;
    }
    ScaleChangedRows(present.plan, present.kept.data(), present.changedRows.data(), out, pitch,
                     present.changedOut.data());
    present.bands.clear();
    for (int oy = 0; oy < t.h;) {
        if (!present.changedOut[static_cast<size_t>(oy)]) {
            ++oy;
            continue;
        }
        const int start = oy;
        while (oy < t.h && present.changedOut[static_cast<size_t>(oy)])
            ++oy;
        present.bands.push_back(SDL_Rect{t.x, t.y + start, t.w, oy - start});
    }
    if (!present.direct)
        for (const SDL_Rect& b : present.bands)
            SDL_ConvertPixels(
                b.w, b.h, SDL_PIXELFORMAT_RGB888, out + static_cast<ptrdiff_t>(b.y - t.y) * t.w,
                t.w * 4, s->format->format,
                static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(b.y) * s->pitch +
                    b.x * s->format->BytesPerPixel,
                s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (all)
        SDL_UpdateWindowSurface(sdl.window);
    else
        SDL_UpdateWindowSurfaceRects(sdl.window, present.bands.data(),
                                     static_cast<int>(present.bands.size()));
    present.repaint = 0;
}

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// From the GPU way to the window surface, for good.
void LeaveGpu() {
    if (sdl.upscale) SDL_DestroyTexture(sdl.upscale);
    if (sdl.picture) SDL_DestroyTexture(sdl.picture);
    SDL_DestroyRenderer(sdl.renderer);
    sdl.upscale = sdl.picture = nullptr;
    sdl.renderer = nullptr;
    sdl.upscaleFactor = 0;
    if (!OpenSurfacePath()) present.path = PresentGpu; // nothing shows either way
}

// One more pass while the GPU way is on trial, shown or not.
void TryGpu(int presented) {
    const int counted = ++trial.passes - kTrialSkipped;
    if (counted <= 0) return;
    const double now = NowSeconds();
    if (counted == 1) trial.start = now;
    trial.presents += presented;
    if (now - trial.start < 1.0) return;
    trial.on = 0;
    const double showable = counted * std::min(1.0, 1.0 / (kPassesPerSecond * sdl.refreshPeriod));
    if (trial.presents < 0.9 * showable) LeaveGpu();
}

// The trial before the first pass: a blank picture shown through the whole
// GPU way again and again, as fast as the renderer takes it. The timed
// presents must come at 90% of the pace the display could show the passes
// at, and must cost the process no more than half a pass's time on the
// processor each (given up as soon as they no longer can): a graphics card's
// driver needs a fraction of a millisecond, while a software renderer does
// its work on threads of its own (its calls return at once) and takes the
// processor from the passes themselves. Its work queued meanwhile still
// runs after the trial, delaying the first pass: hence the early end.
int GpuHoldsPace() {
    const std::vector<uint32_t> blank(
        static_cast<size_t>(sdl.width) * static_cast<size_t>(sdl.height), 0);
    for (int i = 0; i < kBlankWarmUp; ++i)
        ShowOnGpu(blank.data());
    const double pace = std::min(1.0 / sdl.refreshPeriod, static_cast<double>(kPassesPerSecond));
    const double allowed = kBlankTimed / (0.9 * pace),
                 affordable = kBlankTimed * 0.5 / kPassesPerSecond;
    const double start = NowSeconds(), used = HostProcessSeconds();
    for (int i = 0; i < kBlankTimed; ++i) {
        ShowOnGpu(blank.data());
        if (NowSeconds() - start > allowed || HostProcessSeconds() - used > affordable) return 0;
    }
    return 1;
}

void ShowPicture(const uint32_t* frame) {
    if (!present.wasActive) RepaintWholeScreen(); // back from being switched away
    if (present.path == PresentSurface) {
        ShowOnSurface(frame);
    } else if (sdl.renderer) {
        ShowOnGpu(frame);
    }
}

// Waits for the refresh at which the next pass is due (host/pace.h),
// showing the picture at the refreshes before it, and notes how many are due.
void AwaitNextPass(int active) {
    Pace();
    for (;;) {
        const int due = PaceDue(PassPace, NowSeconds());
        if (due > 0) {
            sdl.passesDue = due;
            return;
        }
        if (active && present.path == PresentGpu && sdl.renderer) ShowOnGpuAgain();
        Pace();
    }
}

} // namespace

namespace {
int openAsWindow = 0;
} // namespace

void SdlOpenAsWindow(int window) {
    openAsWindow = window;
}

int OpenDisplay(const char* title, int width, int height) {
    // With no display at all SDL falls back to an offscreen driver, which is
    // not a display; accept one only when it was asked for explicitly.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!HostHasDisplay()) {
        std::fprintf(stderr, "Error: no display to open\n");
        return 0;
    }
    if (!EnsureVideo()) {
        std::fprintf(stderr, "Error: the display could not be opened: %s\n", SDL_GetError());
        return 0;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver &&
        (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
        std::fprintf(stderr,
                     "Error: the display could not be opened (only SDL's %s driver started)\n",
                     driver);
        return 0;
    }
    sdl.width = width;
    sdl.height = height;
    OpenFrameCounter();
    if (!OpenScreenWindow(title)) {
        std::fprintf(stderr, "Error: the window could not be made: %s\n", SDL_GetError());
        return 0;
    }
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
    sdl.refreshPeriod = 1.0 / (hz >= 24 && hz <= 500 ? hz : 60);
    if (trial.beforeStart && !GpuHoldsPace()) LeaveGpu();
    trial.beforeStart = 0;
    SDL_ShowCursor(SDL_DISABLE);
    sdl.cursorCount = -1;
    if (openAsWindow && !sdl.windowed) ToggleScreen();
    SDL_RaiseWindow(sdl.window);
    return 1;
}

void TakePassInput() {
    if (!sdl.window) return;
    DrainEvents();
    if (sdl.presentedSinceInput) InputTakeMessage();
    sdl.presentedSinceInput = 0;
}

void PresentFrame(const uint32_t* frame) {
    if (!sdl.window) return;
    sdl.presentedSinceInput = 1;
    // Several passes due at one refresh (a display slower than 60 Hz, a
    // refresh missed): all but the last run without being shown.
    if (!PassPace.started) sdl.passesDue = 1; // the count begins anew
    if (sdl.passesDue > 1) {
        --sdl.passesDue;
        CountPass(0);
        if (trial.on && InputActive()) TryGpu(0);
        sdl.awaitAfter = 0;
        return;
    }
    const int active = InputActive();
    if (active) ShowPicture(frame);
    present.wasActive = active;
    CountPass(1);
    if (trial.on && active) TryGpu(1);
    sdl.awaitAfter = 1;
}

void SdlAwaitNextPass() {
    if (!sdl.window || !sdl.awaitAfter) return;
    sdl.awaitAfter = 0;
    AwaitNextPass(present.wasActive);
}

void BackendTakeKeyEvents() {
    // Key changes are taken at the moment of asking, ahead of the window
    // messages, which wait for PresentFrame.
    if (sdl.videoUp) {
        SDL_PumpEvents();
        SDL_Event e[32];
        int n;
        while ((n = SDL_PeepEvents(e, 32, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP)) > 0)
            for (int i = 0; i < n; ++i)
                TakeKey(e[i].key);
    }
}

int ShowCursor(int show) {
    sdl.cursorCount += show ? 1 : -1;
    if (sdl.videoUp) SDL_ShowCursor(sdl.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return sdl.cursorCount;
}

int ClockFrequency(int64_t* frequency) {
    *frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    return *frequency > 0;
}
int ClockCounter(int64_t* counter) {
    *counter = static_cast<int64_t>(SDL_GetPerformanceCounter());
    return 1;
}
uint32_t ClockTicksMs() {
    return SDL_GetTicks();
}
void PauseMs(int ms) {
    SDL_Delay(ms > 0 ? static_cast<Uint32>(ms) : 0);
}

void LocalTimeOfDay(int* hours, int* minutes, int* seconds) {
    const std::tm local = HostLocalTime(std::time(nullptr));
    *hours = local.tm_hour;
    *minutes = local.tm_min;
    *seconds = local.tm_sec;
}

// The box is the program's own, drawn in its window (app/error_box.h): a box
// of the system's would need the keyboard focus, which without a window
// manager nobody gives it.
void BackendReportError(const char*, const char*) {}

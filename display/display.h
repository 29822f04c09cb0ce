// The display and input seam: everything the magazine asks of the machine's
// screen, mouse, keyboard and clock. The picture itself the magazine only
// composes (gfx/frame.h); its host presents it (host/backend.h). Declared once here, implemented
// once per backend under platform/ (platform/sdl/sdl_display.cpp for the real screen,
// platform/web/web_display.cpp in a browser, platform/headless/headless.cpp for scripted runs),
// chosen at link time. Nothing above this seam includes a platform header.
#pragma once
#include <cstdint>

// --- Opening the screen (called in this order by OpenScreen) ---------------
// 0: a close request (Alt+F4, the window's close button) does nothing.
void SetCloseHandling(int handling);
// Opens the full-screen display showing a width x height picture, titled
// `title`, without the system cursor. Non-zero on success, 0 on failure.
int OpenDisplay(const char* title, int width, int height);
// Wheel counter: `step` per notch, starting at `counter`.
void SetWheel(int step, int counter);

// --- Per pass ----------------------------------------------------------------
// The program's marks of the frame rows it wrote (one byte per row of the
// 800x600 frame, non-zero: written since the display last took the frame),
// kept for as long as the program runs: a present then compares only the
// marked rows with what it showed before, and clears the marks of a frame
// it takes. nullptr (the start): every row is compared.
void TrackFrameRows(uint8_t* rows);
// The pointer position from the last mouse move taken in (0..799, 0..599).
int MouseX();
int MouseY();
// 1 from a left-button-down message until the next left-button-up message
// (button messages are never merged or dropped).
int MouseButton();
// +1 per vertical wheel message with delta >= 0, -1 per one with delta < 0.
int WheelCount();
// Touch screens: 0 while a finger is the pointer (the pointer is not drawn),
// 1 while a mouse is (always, where there is no touch).
int PointerShown();
// 1 once a finger lifted, until the next move: no pointer over the picture.
int PointerAway();
// The text moved by a finger so far, in picture pixels, + towards the end.
int ScrollPixelCount();
// 1 once the reader closed the magazine's window (its close button while it
// is a window, not full screen, where close requests do nothing): the
// program ends as by the close tab.
int WindowClosed();

// --- Keys ---------------------------------------------------------------------
// Asynchronous key state of a virtual key (display/keys.h): bit 0x8000 while
// the key is down, bit 0x0001 when it went down since the previous query of
// that key. Key repeats are not presses.
int16_t AsyncKeyState(int vk);
// The key went down since the previous query of it, whether it is still
// down or was let go already (a press shorter than a pass counts).
inline int KeyPressedSince(int vk) {
    return (AsyncKeyState(vk) & 0x0001) != 0;
}

// --- The rest of the machine ------------------------------------------------
// Shows (1) or hides (0) the system cursor; returns the new show count.
int ShowCursor(int show);
// High-resolution counter: ticks per second into *frequency, 0 when there is none.
int ClockFrequency(int64_t* frequency);
int ClockCounter(int64_t* counter);
// Milliseconds since the system started (wraps after 49 days).
uint32_t ClockTicksMs();
// The local time of day.
void LocalTimeOfDay(int* hours, int* minutes, int* seconds);
// Reports an error the program shows in its own box (app/error_box.h): one
// line on stderr, "Error: " and the text (so it reaches a person where no
// picture can), and the backend's own note of it.
void ReportError(const char* title, const char* text);

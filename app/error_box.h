// The error box: a device error the program cannot go on past without telling
// the reader (the intro tune's audio output that cannot be opened). It is the
// program's own modal box, drawn over the intro's first picture, so it looks
// and behaves the same on every screen, with or without a window manager:
// Return, Space or Esc close it, and so does a click on its OK button. The
// program waits while it shows; the intro starts after it. A closed window
// (the close button of a window, not full screen) ends the program from the
// box as from the intro (FlowStep, app/program.h).
#pragma once
#include <cstdint>

// Where the box and its OK button lie on the screen, for a text of `lines`
// lines (the box grows downwards from a fixed top with its text).
struct ErrorBoxLayout {
    int32_t left, top, right, bottom;                         // the whole box, inclusive
    int32_t buttonLeft, buttonTop, buttonRight, buttonBottom; // the OK button, inclusive
};

// The text as the box shows it: at most kErrorBoxColumns characters a line,
// broken between words, at most kErrorBoxLines lines (the last ends in "..."
// when the text is longer). Returns the number of lines written to `out`.
inline constexpr int kErrorBoxColumns = 44;
inline constexpr int kErrorBoxLines = 8;
int WrapErrorText(const char* text, char out[kErrorBoxLines][kErrorBoxColumns + 1]);
ErrorBoxLayout ErrorBoxPlace(int lines);

// Reports the error (one line on stderr, "Error: " and the text) and opens the
// box over the intro's first picture; the intro's state is left as it was.
void OpenErrorBox(const char* title, const char* text);
// No box open (the start-up state).
void ResetErrorBox();
// 1 while the box is open.
int ErrorBoxOpen();
// One pass while the box is open: its test (Return, Space or Esc newly down;
// the left button released over OK after it went down there), then the box
// with the pointer, composed for the host to present. 0 once the test closes
// the box: then the frame buffer is black again and nothing was composed. The keys and the button
// that closed the box are not new to the intro that follows.
int ErrorBoxPass();

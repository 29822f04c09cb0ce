// The part of the display seam that is the same on every backend: it forwards
// to the shared input core (display/input.h). Each backend links it.
#include <cstdio>
#include <string>

#include "display/backend.h"
#include "display/display.h"
#include "display/input.h"

void SetCloseHandling(int handling) {
    InputSetCloseHandling(handling);
}
void SetScreenChoice() {}
void SetWheel(int step, int counter) {
    InputSetWheel(step, counter);
}

int MouseX() {
    return InputMouseX();
}
int MouseY() {
    return InputMouseY();
}
int MouseButton() {
    return InputMouseButton();
}
int WheelCount() {
    return InputWheelCount();
}
int WindowClosed() {
    return InputWindowClosed();
}

int16_t AsyncKeyState(int vk) {
    BackendTakeKeyEvents();
    return InputKeyState(vk);
}

void ShowErrorBox(const char* title, const char* text) {
    // One line on stderr first: the box may have no way to show itself (no
    // display, no message system), and then this line is all a person gets.
    std::string line = text ? text : "";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "Error: %s\n", line.c_str());
    std::fflush(stderr);
    BackendErrorBox(title ? title : "", text ? text : "");
}

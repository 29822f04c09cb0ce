// The part of the display seam that is the same on every backend: it forwards
// to the shared input core (host/input.h). Each backend links it.
#include <cstdio>
#include <string>

#include "display/display.h"
#include "host/backend.h"
#include "host/input.h"

void SetCloseHandling(int handling) {
    InputSetCloseHandling(handling);
}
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
int PointerShown() {
    return InputPointerShown();
}
int PointerAway() {
    return InputPointerAway();
}
int ScrollPixelCount() {
    return InputScrollPixels();
}
int WindowClosed() {
    return InputWindowClosed();
}

int16_t AsyncKeyState(int vk) {
    BackendTakeKeyEvents();
    return InputKeyState(vk);
}

void ReportError(const char* title, const char* text) {
    std::string line = text ? text : "";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "Error: %s\n", line.c_str());
    std::fflush(stderr);
    BackendReportError(title ? title : "", text ? text : "");
}

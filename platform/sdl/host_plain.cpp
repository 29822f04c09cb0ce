// The SDL backend's host where SDL needs no help (Windows, and any host
// without X11): SDL finds the display itself, nothing guards it, and the
// window is full screen through SDL on the GPU way first.
#include "platform/sdl/host.h"

int HostHasDisplay() {
    return 1;
}

void HostBeforeVideo() {}
void HostAfterVideo(int) {}

HostDesktop HostProbeDesktop(const char*) {
    return HostDesktop{1, 0};
}

// The C library's own: the SDL backend asks from one thread only.
std::tm HostLocalTime(std::time_t now) {
    std::tm local{};
    if (const std::tm* got = std::localtime(&now)) local = *got;
    return local;
}

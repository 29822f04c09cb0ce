// The SDL backend's host where SDL needs no help (Windows, and any host
// without X11): SDL finds the display itself, nothing guards it, and the
// window is full screen through SDL on the GPU way first.
#include "platform/sdl/host.h"

#include <ctime>
#ifdef _WIN32
#include <windows.h>
#endif

int HostHasDisplay() {
    return 1;
}

void HostBeforeVideo() {}
void HostAfterVideo(int) {}

HostDesktop HostProbeDesktop(const char*) {
    return HostDesktop{1, 0};
}

#ifdef _WIN32
// The C library's clock() is the time since the start here, not the processor's.
double HostProcessSeconds() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7; // 100 ns ticks
}
#else
double HostProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
#endif

// The C library's own: the SDL backend asks from one thread only.
std::tm HostLocalTime(std::time_t now) {
    std::tm local{};
    if (const std::tm* got = std::localtime(&now)) local = *got;
    return local;
}

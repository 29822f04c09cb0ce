/*
 * Computes its times from one record: a set start, a count of presents and a sum of pauses.
 * VirtualClockPresent advances the count and PauseMs the sum, and the wall clock is never read, so
 * the same calls give the same times. Setting a start leaves both untouched.
 */
#include "platform/headless/virtual_clock.h"

#include "display/display.h"

namespace {

constexpr int64_t kClockFrequency = 60000; // 1000 counts per frame
constexpr int64_t kCountsPerFrame = 1000;

struct VirtualClockRecord {
    int frame = 0;
    double startClock = 1000.0;
    int startSeconds = 12 * 3600; // local time of day at frame 0, in seconds after midnight
    int64_t pausedMs = 0;
};

VirtualClockRecord vclock;

} // namespace

void VirtualClockReset() {
    vclock = VirtualClockRecord{};
}
void VirtualClockSetStart(double seconds) {
    vclock.startClock = seconds;
}
void VirtualClockSetLocalTime(int hours, int minutes, int seconds) {
    vclock.startSeconds = (hours * 3600 + minutes * 60 + seconds) % 86400;
}
int VirtualClockPresent() {
    return ++vclock.frame;
}
int VirtualClockFrames() {
    return vclock.frame;
}
int64_t VirtualClockPausedMs() {
    return vclock.pausedMs;
}

// --- the seam's clock -----------------------------------------------------------

int ClockFrequency(int64_t* frequency) {
    *frequency = kClockFrequency;
    return 1;
}
// Pauses are left out here, unlike in ClockTicksMs: 60 presents after 1000 s read 60,060,000
// however long was paused.
int ClockCounter(int64_t* counter) {
    *counter =
        static_cast<int64_t>(vclock.startClock * kClockFrequency) + kCountsPerFrame * vclock.frame;
    return 1;
}
// Multiplying the whole count before dividing keeps rounding from adding up: presents 1, 2, 3 give
// 16, 33, 50 ms.
uint32_t ClockTicksMs() {
    return static_cast<uint32_t>(vclock.startClock * 1000.0) +
           static_cast<uint32_t>(vclock.frame * 1000 / 60) + static_cast<uint32_t>(vclock.pausedMs);
}
void PauseMs(int ms) {
    vclock.pausedMs += ms > 0 ? ms : 0;
}

void LocalTimeOfDay(int* hours, int* minutes, int* seconds) {
    int t = (vclock.startSeconds + vclock.frame / 60) % 86400;
    *hours = t / 3600;
    *minutes = t / 60 % 60;
    *seconds = t % 60;
}

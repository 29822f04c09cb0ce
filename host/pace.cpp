#include "host/pace.h"

#include <cmath>
#include <cstdlib>

namespace {

// 720000 ticks a second: a pass, its half, third and quarter, and the
// intervals of the usual refresh rates are whole numbers of ticks.
constexpr int64_t kTicksPerSecond = 720000;
constexpr int64_t kTicksPerPass = kTicksPerSecond / kPassesPerSecond;

// The whole number of passes, or the part of one, that a refresh `ticks`
// after the last is locked to; 0 when it is none of them.
int64_t LockedInterval(int64_t ticks) {
    static const int64_t kLocks[] = {kTicksPerPass,     2 * kTicksPerPass, 3 * kTicksPerPass,
                                     4 * kTicksPerPass, kTicksPerPass / 2, kTicksPerPass / 3,
                                     kTicksPerPass / 4};
    for (int64_t lock : kLocks)
        if (std::llabs(ticks - lock) <= lock / 32) return lock;
    return 0;
}

} // namespace

PaceRecord PassPace = {0, 0.0, 0, 0};

void PaceReset(PaceRecord& pace) {
    pace = PaceRecord{0, 0.0, 0, 0};
}

int PaceDue(PaceRecord& pace, double nowSeconds) {
    if (!pace.started) {
        pace = PaceRecord{1, nowSeconds, 0, 0};
        return 1;
    }
    double elapsed = nowSeconds - pace.last;
    pace.last = nowSeconds;
    if (!(elapsed > 0.0)) elapsed = 0.0; // a clock that stood still or went back
    if (elapsed > 1.0) elapsed = 1.0;    // a stall: all beyond the catch-up is dropped anyway
    int64_t ticks = std::llround(elapsed * static_cast<double>(kTicksPerSecond));
    const int64_t lock = LockedInterval(ticks);
    pace.owed += ticks;
    // The display's own interval: down at once, up slowly, so that a missed
    // refresh or a stall does not count as one.
    if (pace.interval == 0 || ticks < pace.interval)
        pace.interval = ticks;
    else
        pace.interval += (ticks - pace.interval) / 16;
    // The passes whose slots come before the middle between this refresh
    // and the next.
    const int64_t half = (pace.interval < kTicksPerPass ? pace.interval : kTicksPerPass) / 2;
    const int64_t ahead = pace.owed + half;
    int64_t due = ahead > 0 ? ahead / kTicksPerPass : 0;
    if (due > kPaceCatchUp) {
        due = kPaceCatchUp;
        pace.owed = 0;
    } else {
        pace.owed -= due * kTicksPerPass;
    }
    if (lock) {
        // Locked: the slots drift towards the refreshes, so that a refresh
        // measured late or early once does not move them for good.
        const int64_t grid = lock < kTicksPerPass ? lock : kTicksPerPass;
        const int64_t nearest =
            static_cast<int64_t>(std::llround(static_cast<double>(pace.owed) / grid)) * grid;
        pace.owed -= (pace.owed - nearest) / 8;
    }
    return static_cast<int>(due);
}

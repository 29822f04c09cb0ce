/*
 * Picks a time source on the first reading and keeps that choice in statics until a reset.
 */
#include "display/clock.h"

#include <cstdint>

#include "display/display.h"

static int clockRead = 0;
static int clockHasCounter = 0;
static double clockScale = 0.0;

void ResetClock() {
    clockRead = 0;
}

double ClockSeconds() {
    if (!clockRead) {
        int64_t frequency = 0;
        // A reported frequency of 0 also selects the tick count, so the division below never
        // divides by zero.
        clockHasCounter = ClockFrequency(&frequency) && frequency > 0;
        clockScale = clockHasCounter ? 1.0 / static_cast<double>(frequency) : 0.0;
        clockRead = 1;
    }
    if (clockHasCounter) {
        int64_t counter = 0;
        ClockCounter(&counter);
        return static_cast<double>(counter) * clockScale;
    }
    return static_cast<double>(ClockTicksMs()) * 0.001;
}

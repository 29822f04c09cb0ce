// The pace of the intro and magazine passes: 60 a second, whatever the
// display's refresh rate. Whoever shows the passes asks once per refresh (a
// vsync, a browser's animation frame) with the time, and runs the passes
// that are due: at 60 Hz one every refresh; faster, one at every second,
// third ... refresh, the picture shown until the next pass is due (a pass
// is never run twice); slower, one or two. After a stall (a busy machine, a
// hidden window or tab) no more than kPaceCatchUp passes run; the rest are
// dropped. Pure: the time is an input.
#pragma once
#include <cstdint>

constexpr int kPassesPerSecond = 60;
constexpr int kPaceCatchUp = 4;

struct PaceRecord {
    int started;      // 0 until the first call
    double last;      // the time of the previous call, in seconds
    int64_t owed;     // time owed to passes not run yet, in ticks of 1/720000 s;
                      // below 0 when a pass ran up to half a refresh early
    int64_t interval; // the refreshes' usual interval, in ticks; 0 before the second call
};

// The program's passes; the SDL host's loop resets it after the hand-over's
// silence (SdlStep), so the magazine's passes are counted from its first.
extern PaceRecord PassPace;

// The next call starts the count anew.
void PaceReset(PaceRecord& pace);
// The passes due at a refresh at `nowSeconds` (any monotonic clock): 1 at the
// first call, then 0 ... kPaceCatchUp. A pass is due at the refresh nearest
// to its 1/60 s slot. Where the refreshes come within 3% of a whole number
// of passes apart (60, 30 Hz ...) or of a half, third or quarter of one
// (120, 180, 240 Hz), the slots are drawn towards them: at 59.94 or 60.05 Hz
// every refresh runs exactly one pass (the display's own rate, as ever).
int PaceDue(PaceRecord& pace, double nowSeconds);

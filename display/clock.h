// The magazine's clock: seconds as a real number. At its first reading the
// high-resolution counter's frequency is asked for; when there is one every
// reading is counter x (1 / frequency), otherwise the millisecond tick count
// x 0.001. Its zero point is the system's, not the program's start.
#pragma once

double ClockSeconds();
// Forgets the first reading, so the next one asks for the frequency again.
void ResetClock();

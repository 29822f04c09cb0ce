// The SDL host's loop: input, pass, present, pace, at the display's own
// pace (60 passes a second whatever its refresh rate, host/pace.h).
#pragma once

// The whole run: start-up, the screen's rest, then steps until the flow
// ends. 0 after the magazine (or a closed window), -1 when the display
// cannot be opened.
int RunSdl();
// One turn of the loop (after StartUp and ResetFlow): the pass's input
// taken, one step of the flow, `over` (when given) drawing over its picture,
// the picture presented, then the rest the step asks for and the wait till
// the next pass is due; after the step that began the hand-over, its
// silence slept and the passes' pace counted anew (the sleep is owed to no
// pass). Returns the stage after the step.
int SdlStep(void (*over)());

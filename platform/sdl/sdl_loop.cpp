/*
 * Runs the program by repeating one step until the flow reports its end; the steps share the
 * global flow state, so start-up and the reset come first.
 */
#include "platform/sdl/sdl_loop.h"

#include "app/program.h"
#include "display/display.h"
#include "gfx/frame.h"
#include "host/backend.h"
#include "host/pace.h"
#include "platform/sdl/sdl_window.h"

int SdlStep(void (*over)()) {
    TakePassInput();                            // input
    const int stage = FlowStep(ClockTicksMs()); // pass
    if (Flow.picture) {                         // present
        // Runs before the present so its drawing lands in the same frame; a step without a picture
        // skips both.
        if (over) over();
        PresentFrame(FrameBuffer);
    }
    SdlAwaitNextPass(); // pace
    PauseMs(Flow.restMs);
    if (stage == FlowHandOver) {
        // The wait is asked for afresh from the current clock after each pause, so the loop ends
        // only once nothing remains.
        for (int ms = FlowWaitMs(ClockTicksMs()); ms > 0; ms = FlowWaitMs(ClockTicksMs()))
            PauseMs(ms);
        PaceReset(PassPace);
    }
    return stage;
}

int RunSdl() {
    if (!StartUp()) return -1;
    PauseMs(kScreenSettleMs);
    ResetFlow();
    // The body is empty because the condition does the work; the final step still presents and
    // paces before the loop ends.
    while (SdlStep(nullptr) != FlowEnded) {
    }
    return 0;
}

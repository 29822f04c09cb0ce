#include "platform/headless/headless_loop.h"

#include "app/program.h"
#include "display/display.h"
#include "gfx/frame.h"
#include "host/backend.h"

int HeadlessStepAt(uint32_t nowMs) {
    TakePassInput();                             // input
    const int stage = FlowStep(nowMs);           // pass
    if (Flow.picture) PresentFrame(FrameBuffer); // present
    return stage;
}

int HeadlessStep() {
    const int stage = HeadlessStepAt(ClockTicksMs());
    // The pace: the clock follows the presents; the rests and the
    // hand-over's silence add to its milliseconds.
    PauseMs(Flow.restMs);
    if (stage == FlowHandOver) PauseMs(FlowWaitMs(ClockTicksMs()));
    return stage;
}

void HeadlessShowPass() {
    PresentFrame(FrameBuffer);
    TakePassInput();
}

void HeadlessMagazineFrame() {
    ComposeMagazinePass();
    PresentFrame(FrameBuffer);
    PauseMs(kMagazineRestMs);
    TakePassInput();
}

int RunHeadless() {
    if (!StartUp()) return -1;
    PauseMs(kScreenSettleMs);
    ResetFlow();
    while (HeadlessStep() != FlowEnded) {
    }
    return 0;
}

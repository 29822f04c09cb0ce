// Placeholder until the intro lands.
#include "display/display.h"
#include "gfx/frame.h"
#include "intro/intro.h"

// Holds the intro's state, and presents FrameBuffer before blanking it so the next picture starts
// black.
IntroStateRecord IntroState;

void SetUpIntroTexts() {
    IntroState = IntroStateRecord{};
    IntroState.logoY = 70.0;
    IntroState.scrollIndex = 1;
}

void IntroFrame() {
    PresentFrame(FrameBuffer);
    for (auto& p : FrameBuffer) p = 0;
}

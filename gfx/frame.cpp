// The two full-screen pixel arrays, each with its spare element at the end,
// and the record of what was drawn over: all of it until the first restore.
#include "gfx/frame.h"

uint32_t FrameBuffer[kScreenPixels + 1];
uint32_t BackgroundImage[kScreenPixels + 1];
DrawnRecord Drawn = {{}, {}, 1};
uint8_t RowsTouched[kScreenHeight];
HeldRecord Held;

void MarkAllDrawn() {
    Drawn.whole = 1;
    Held.active = 0;
}

// The two full-screen pixel arrays, each with its spare element at the end.
#include "gfx/frame.h"

uint32_t FrameBuffer[kScreenPixels + 1];
uint32_t BackgroundImage[kScreenPixels + 1];

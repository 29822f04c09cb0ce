// The program that ships counts no frames.
#include "platform/sdl/frame_counter.h"

void OpenFrameCounter() {}
void CountPass(int) {}

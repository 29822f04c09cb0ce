// What the SDL host's loop (platform/sdl/sdl_loop.h) and a tool on it ask of
// its display beyond the seam: the live preview opens as a window (as F11
// switches to one), where the program opens full screen.
#pragma once

// 1: OpenDisplay ends with the picture in a window; 0 (the start): full screen.
void SdlOpenAsWindow(int window);
// After a present that was shown: waits for the refresh at which the next
// pass is due (host/pace.h), showing the picture at the refreshes before
// it; at once after a present that was not (a pass run unshown).
void SdlAwaitNextPass();

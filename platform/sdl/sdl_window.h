// What a tool on the SDL host may ask of the display before it opens: the
// live preview opens as a window (as F11 switches to one), where the
// program opens full screen.
#pragma once

// 1: OpenDisplay ends with the picture in a window; 0 (the start): full screen.
void SdlOpenAsWindow(int window);

// The frame buffer and the reader screen's background picture: 800x600
// pixels of 0x00RRGGBB, pixel (x, y) at element y*800 + x, plus one spare
// element after the 480000 pixels that is never shown.
#pragma once
#include <cstdint>

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

extern uint32_t FrameBuffer[kScreenPixels + 1];
extern uint32_t BackgroundImage[kScreenPixels + 1];

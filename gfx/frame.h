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

// Where FrameBuffer may differ from BackgroundImage: in each row the columns
// left..right (none while left > right) drawn over since the background was
// last restored there, or everywhere while `whole` is set. Every writer of
// FrameBuffer marks what it writes, or marks the whole picture.
struct DrawnRecord {
    int16_t left[kScreenHeight];
    int16_t right[kScreenHeight];
    int32_t whole;
};
extern DrawnRecord Drawn;

// Columns left..right of rows top..bottom, all inside the screen, drawn over.
inline void MarkDrawn(int32_t top, int32_t bottom, int32_t left, int32_t right) {
    for (int32_t row = top; row <= bottom; ++row) {
        if (left < Drawn.left[row]) Drawn.left[row] = static_cast<int16_t>(left);
        if (right > Drawn.right[row]) Drawn.right[row] = static_cast<int16_t>(right);
    }
}
// After a writer that keeps no account of its pixels (or a new background).
inline void MarkAllDrawn() {
    Drawn.whole = 1;
}

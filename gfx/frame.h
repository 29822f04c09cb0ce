// The frame buffer and the reader screen's background picture: 800x600
// pixels of 0x00RRGGBB, pixel (x, y) at element y*800 + x, plus one spare
// element after the 480000 pixels that is never shown.
#pragma once
#include <cstdint>
#include <cstring>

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

// The rows of FrameBuffer written since the display last took them (a
// non-zero byte per row; display.h: TrackFrameRows): a present compares only
// these with what it showed. Every mark of a drawing and every restore mark
// their rows here too; a writer that keeps no account of its rows marks them
// all (MarkAllRowsTouched).
extern uint8_t RowsTouched[kScreenHeight];

// Columns left..right of rows top..bottom, all inside the screen, drawn over.
inline void MarkDrawn(int32_t top, int32_t bottom, int32_t left, int32_t right) {
    for (int32_t row = top; row <= bottom; ++row) {
        if (left < Drawn.left[row]) Drawn.left[row] = static_cast<int16_t>(left);
        if (right > Drawn.right[row]) Drawn.right[row] = static_cast<int16_t>(right);
        RowsTouched[row] = 1;
    }
}
inline void MarkAllRowsTouched() {
    std::memset(RowsTouched, 1, sizeof RowsTouched);
}
// After a writer that keeps no account of its pixels (or a new background),
// for the next restore, which then copies the whole background (and marks
// every row written); also ends a hold (below).
void MarkAllDrawn();

// A rectangle whose drawing stays in FrameBuffer from one frame to the next
// (the page text while it stands still, reader/render.cpp): while `active`,
// a restore leaves the columns left..right of rows top..bottom as they are,
// but where anything else drew over them, which it restores from the
// background and lists in `dirty` (those rows' held drawing is to be drawn
// again). rowLeft/rowRight: the columns the held drawing covers in each row
// (none while rowLeft > rowRight), which are not in Drawn. A whole restore
// ends the hold.
struct HeldRecord {
    int32_t active;
    int32_t left, right, top, bottom;
    int32_t dirtyTop, dirtyBottom; // the rows restored inside, none while top > bottom
    int16_t rowLeft[kScreenHeight];
    int16_t rowRight[kScreenHeight];
};
extern HeldRecord Held;

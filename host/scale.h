// The picture on a screen of any size, scaled in software: where it lands
// (aspect kept, centred, letterboxed), and the scaling itself, one changed
// row at a time. Crisp at every size of 1 or more: an integer multiple is
// plain pixel replication; any other enlargement is the sharp form
// (nearest neighbour to the next integer multiple, then one linear step
// down), so only the pixels on a source pixel's edge are blended. A screen
// smaller than the picture gets an area filter, so thin strokes stay visible.
// Pure code: the SDL backend uses it for a window surface, the tests and the
// benchmarks on plain memory.
#pragma once
#include <cstdint>
#include <vector>

struct ScreenRect {
    int x, y, w, h;
};

// Where a pw x ph picture lands in an ow x oh output: the largest size with
// the picture's aspect that fits, centred; an integer multiple within 2% of
// that size is used instead, exactly.
ScreenRect FitPicture(int ow, int oh, int pw, int ph);

// The size of the window that shows a pw x ph picture on a dw x dh desktop:
// the picture times the largest whole number that fits in 90% of the
// desktop; on a desktop too small for once, the largest size of its aspect
// that fits there.
ScreenRect WindowFor(int dw, int dh, int pw, int ph);

// One axis of a scaling: output index i reads `count[i]` source indices from
// `first[i]` on, with the weights from `weights[at[i]]` on (out of 256, they
// add up to 256).
struct ScaleAxis {
    std::vector<int32_t> first, count, at;
    std::vector<uint16_t> weights;
};

struct ScalePlan {
    int srcW = 0, srcH = 0, outW = 0, outH = 0;
    int factor = 0; // the integer multiple, 0 when the scaling is not one
    ScaleAxis across, down;
    std::vector<uint32_t> rows; // the source rows scaled across, srcH x outW
    // Across with at most two taps each: the right tap's weight, once per
    // byte of the output row, and the two gathered neighbours of each pixel.
    std::vector<uint8_t> pairWeights;
    std::vector<uint32_t> left, right;
};

// Plans a scaling of a srcW x srcH picture to outW x outH (both at least 1).
void PlanScale(ScalePlan& plan, int srcW, int srcH, int outW, int outH);

// Compares each row of `frame` with `kept`, sets changed[y] to 1 where they
// differ (everywhere when `all` is set) and 0 elsewhere, and copies the
// changed rows into `kept`. Returns how many rows changed. With `written`
// (the program's marks, TrackedFrameRows: one byte per row, non-zero where
// it wrote the row since), rows it left unmarked are taken as unchanged
// without a comparison, and the marks are cleared.
int TakeChangedRows(uint32_t* kept, const uint32_t* frame, int width, int height, int all,
                    uint8_t* written, uint8_t* changed);

// The row marks the program keeps for an 800x600 frame (display.h:
// TrackFrameRows), or nullptr while it keeps none; a backend passes them to
// TakeChangedRows when it takes such a frame.
uint8_t* TrackedFrameRows();

// Scales the source rows marked in `changed` (srcW x srcH pixels and one
// spare after them, which may be read but does not count) into `out` (outW x outH
// 0x00RRGGBB pixels, `pitch` pixels from one row to the next). Writes every
// output row that reads a changed source row, marks it in outChanged (outH
// flags, set to 0 elsewhere) and leaves the other rows alone. Returns how many
// output rows it wrote.
int ScaleChangedRows(ScalePlan& plan, const uint32_t* src, const uint8_t* changed, uint32_t* out,
                     int pitch, uint8_t* outChanged);

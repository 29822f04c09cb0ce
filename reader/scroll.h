// Scrolling, the scrollbar thumb, ticker speed keys and page transitions.
#pragma once
#include <cstdint>

#include "reader/render.h"

// The scrollbar thumb: a 13 x 30 box (BlendBox's w, h) at x 765, its top
// 126..520 as the page scrolls from its first line to its last, in the
// inside of the scrollbar's trough (kScreenAreas).
inline constexpr ScreenBox kThumbTrack = kScreenAreas[AreaScrollTrough].inside;
inline constexpr int32_t kThumbX = kThumbTrack.left;
inline constexpr int32_t kThumbTop = kThumbTrack.top;
inline constexpr int32_t kThumbW = kThumbTrack.right - kThumbTrack.left;
inline constexpr int32_t kThumbH = 30;
inline constexpr int32_t kThumbTravel = kViewHeight + 8; // 394
// The track the pointer presses, inside these bounds (all four strict).
inline constexpr int32_t kTrackLeft = kThumbX;             // 765
inline constexpr int32_t kTrackRight = kThumbX + kThumbW;  // 778
inline constexpr int32_t kTrackTop = kThumbTop;            // 126
inline constexpr int32_t kTrackBottom = kViewHeight + 156; // 542

// The page is longer than the view holds, so it scrolls.
bool PageScrolls();
// Keeps firstLine within 0..lineCount - 33 (0 first, then the upper bound);
// 1 when it had to move.
int ClampFirstLine();

// One kStepPixels step towards the top / the end of the page, within the limits.
inline constexpr int32_t kStepPixels = 3;
void StepUp();
void StepDown();
// Up/Down scroll (not during a transition); Left/Right set the ticker speed once per press.
void HandleArrowKeys();
// The thumb's offset below y 126: round(394 / (lineCount - 33) * firstLine).
int32_t ThumbOffset();
// firstLine from a pointer y on the thumb track, clamped to the page.
void TrackToFirstLine(int32_t y);
// The thumb base (pages longer than 33 lines only).
void DrawScrollThumb();
// A page of 33 lines or fewer stays at firstLine 0, fineOffset 0.
void NormaliseShortPage();
// Selects page p and starts the closing wipe, unless a transition runs, p is
// selected or p is not a page of the issue (1..PageCount).
void BeginPageChange(int32_t page);
// Draws the wipe and advances it; loads the selected page at the midpoint.
void RunTransition();

// Scrolling, the scrollbar thumb, ticker speed keys and page transitions.
#pragma once
#include <cstdint>

// One 3-pixel step towards the top / the end of the page, within the limits.
void StepUp();
void StepDown();
// Up/Down scroll (not during a transition); Left/Right set the ticker speed once per press.
void HandleScrollKeys();
// The thumb's offset below y 126: round(394 / (lineCount - 33) * firstLine).
int32_t ThumbOffset();
// firstLine from a pointer y on the thumb track, clamped to the page.
void TrackToFirstLine(int32_t y);
// The thumb base (pages longer than 33 lines only).
void DrawScrollThumb();
// A page of 33 lines or fewer stays at firstLine 0, fineOffset 0.
void NormaliseShortPage();
// Selects page p and starts the closing wipe, unless a transition runs or p is selected.
void BeginPageChange(int32_t page);
// Draws the wipe and advances it; loads the selected page at the midpoint.
void RunTransition();

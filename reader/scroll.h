// Scrolling, the scrollbar thumb, ticker speed keys and page transitions.
#pragma once
#include <cstdint>

void StepUp();
void StepDown();
void HandleScrollKeys();
int32_t ThumbOffset();
void TrackToFirstLine(int32_t y);
void DrawScrollThumb();
void NormaliseShortPage();
void BeginPageChange(int32_t page);
void RunTransition();

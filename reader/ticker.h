// The coloured ticker along the bottom.
#pragma once
#include <cstdint>
#include <string_view>

struct TickerRecord {
    int32_t tickerPos; // 1-based index of the window's first character; 0 at start (empty window)
    int32_t tickerX;   // x of the window's first cell; 0
    int32_t tickerStartColour; // colour in force at the window's first character; 1
    int32_t tickerColour;      // colour while the window is drawn; 1
};
extern TickerRecord Ticker;

// Back to the start values.
void ResetTicker();
// Draws this frame's 97-character window at y 569, then moves it by tickerSpeed.
void UpdateTicker();
// Draws text in 8-pixel steps in tickerColour; "{x}" triples are hidden and
// the eight colour codes change tickerColour.
void DrawTickerText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft,
                    int32_t clipRight, int32_t clipTop, int32_t clipBottom);

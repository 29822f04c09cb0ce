// The coloured ticker along the bottom.
#pragma once
#include <cstdint>
#include <string_view>

struct TickerRecord {
    int32_t tickerPos;          // 0 at start
    int32_t tickerX;            // 0
    int32_t tickerStartColour;  // 1
    int32_t tickerColour;       // 1
};
extern TickerRecord Ticker;

void ResetTicker();
void UpdateTicker();
void DrawTickerText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft,
                    int32_t clipRight, int32_t clipTop, int32_t clipBottom);

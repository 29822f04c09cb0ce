// The intro screen: raster bars, the bouncing band over the logo, five lines,
// the rippling scroller and the hidden three-key chord.
#pragma once
#include <cstdint>
#include <string_view>

struct IntroStateRecord {
    double logoY;              // 70.0 at start
    double previousLogoY;
    int32_t logoMovingDown;
    int32_t alternateShown;    // 0
    int32_t scrollIndex;       // 1
    double scrollOffset;       // 0.0
    std::string_view introLines[6];  // 1..5
    std::string_view scrollText;
};

extern IntroStateRecord IntroState;

// Start values and the normal texts in upper case.
void SetUpIntroTexts();
// One intro frame, presented.
void IntroFrame();

// The page text renderer: the shown page's lines inside the page view, as
// text in their colours or as rules and bars for "<H1>".."<H13>".
#pragma once
#include <cstdint>

#include "content/format/format.h"

// The page view (the inside of its area, kScreenAreas): left 24, top 169,
// width 728, height 386; lines 12 apart.
inline constexpr ScreenBox kViewBox = kScreenAreas[AreaPageView].inside;
inline constexpr int32_t kViewLeft = kViewBox.left;
inline constexpr int32_t kViewTop = kViewBox.top;
inline constexpr int32_t kViewWidth = kViewBox.Width();
inline constexpr int32_t kViewHeight = kViewBox.Height();
static_assert(kViewWidth == 728 && kViewHeight == 386, "the view's 33 lines of 80 characters");
inline constexpr int32_t kLinePitch = 12;
inline constexpr int32_t kViewLinesHeld = 33;

// Draws from view line firstLine down (the frame loop passes firstLine).
void DrawPageText(int32_t firstLine);

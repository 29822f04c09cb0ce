// The page text renderer: the shown page's lines inside the page view, as
// text in their colours or as rules and bars for "<H1>".."<H13>".
#pragma once
#include <cstdint>

// The page view: left 24, top 169, width 728, height 386; lines 12 apart.
inline constexpr int32_t kViewLeft = 24;
inline constexpr int32_t kViewTop = 169;
inline constexpr int32_t kViewWidth = 728;
inline constexpr int32_t kViewHeight = 386;
inline constexpr int32_t kLinePitch = 12;
inline constexpr int32_t kViewLinesHeld = 33;

// Draws from view line firstLine down (the frame loop passes firstLine).
void DrawPageText(int32_t firstLine);

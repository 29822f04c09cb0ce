// Page content: the page store, line colours, the view, titles, ticker text.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr int kPageCount = 13;
inline constexpr int kStoreLines = 5101;  // lines 0..5100
inline constexpr int kPageLines = 5001;   // lines 0..5000 are copied into the view

extern std::string_view IssueTitle;
extern std::string_view PageStore[kStoreLines][kPageCount + 1];  // (line, page)
extern int32_t LineColours[kStoreLines][kPageCount + 1];         // (line, page)
extern std::string_view ViewLines[kStoreLines];
extern std::string_view PageTitles[kPageCount + 1];
extern std::string_view TickerText;

void SetIssueTitle();
void SetPageTitles();
// TickerText := 101 blanks.
void SetTickerLeadIn();
// Fills the page store, completes the ticker text, reads the embedded record
// list (pointer sprites, then hotspots) and runs the colour pass.
void InitContent();
// Copies page p into the view; sets lineCount, firstLine 1, fineOffset 1.
void LoadPage(int32_t page);

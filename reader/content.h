// Page content: the page store, line colours, the view, titles, ticker text.
// The pages, ticker pieces and titles come packed in one embedded blob
// (tools/pagec writes it from the files under content/).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/format/format.h" // the page limits and tags

extern std::string_view IssueTitle;
// The issue's pages are 1..PageCount, as many as the pages blob holds (at
// most kMaxPages); set with the issue title.
extern int32_t PageCount;
extern std::string_view PageStore[kStoreLines][kMaxPages + 1]; // (line, page)
extern int32_t LineColours[kStoreLines][kMaxPages + 1];        // (line, page)
extern std::string_view ViewLines[kStoreLines];
extern std::string_view PageTitles[kMaxPages + 1];
extern std::string_view TickerText;

// Which packed blob the start-up reads: the embedded one, unless a host that
// makes its content itself (the live preview) or a test hands in its own
// with UsePageBlob (content_handed.cpp, linked only into what calls it);
// takes effect from the next SetIssueTitle.
struct PageBlobRecord {
    const char* data;
    std::size_t size;
};
extern PageBlobRecord PageBlob;
void UsePageBlob(const unsigned char* data, std::size_t size);
void SetIssueTitle();
void SetPageTitles();
// How many tunes the packed titles name (the blob's lines after the page
// titles: a title each, then a composer each), and the title and composer
// of tune n (1..PackedTuneCount(), else empty), for SetTuneTitles.
int32_t PackedTuneCount();
std::string_view PackedTuneTitle(int32_t n);
std::string_view PackedComposer(int32_t n);
// TickerText := 101 blanks.
void SetTickerLeadIn();
// Fills the page store, completes the ticker text and runs the colour pass.
void InitContent();
// The view a page opens with: line 1 at the view's top, less a pixel.
inline constexpr int32_t kOpenFirstLine = 1;
inline constexpr int32_t kOpenFineOffset = 1;
// Copies page p into the view; sets lineCount, firstLine kOpenFirstLine,
// fineOffset kOpenFineOffset. A page past PageCount shows as empty.
void LoadPage(int32_t page);

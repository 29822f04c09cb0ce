// Placeholder until the reader lands.
#include "reader/content.h"
#include "reader/mouse.h"
#include "reader/render.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/status.h"
#include "reader/ticker.h"
#include "reader/tunes.h"

std::string_view IssueTitle;
// The extra column lets page numbers 1 to kPageCount index directly, with no subtraction.
std::string_view PageStore[kStoreLines][kPageCount + 1];
int32_t LineColours[kStoreLines][kPageCount + 1];
std::string_view ViewLines[kStoreLines];
std::string_view PageTitles[kPageCount + 1];
std::string_view TickerText;
MusicTune Tunes[5];
Hotspot Hotspots[kHotspotCount + 1];
TickerRecord Ticker;

// The view refers to a string literal, which lasts for the whole run, so no storage has to be
// kept.
void SetIssueTitle() { IssueTitle = "VORTELLA 1"; }
void SetPageTitles() {}
void SetTickerLeadIn() {}
void InitContent() {}
// Whatever the page number, the page counts as one line long; PageStore and ViewLines stay
// untouched.
void LoadPage(int32_t) { ReaderState.lineCount = 1; ReaderState.firstLine = 1; ReaderState.fineOffset = 1; }
void SetTuneTitles() {}
void SetTuneSizes() {}
void StopTune() {}
void PlayTune(int32_t) {}
void ToggleMute() {}
void SelectTune(int32_t) {}
void SizeHotspots() {}
void LoadHotspots() {}
void HandleMouse() {}
void DrawMenuMarks() {}
void StepUp() {}
void StepDown() {}
void HandleScrollKeys() {}
// Offset 0 is the top of the thumb's travel, whatever firstLine holds.
int32_t ThumbOffset() { return 0; }
void TrackToFirstLine(int32_t) {}
void DrawScrollThumb() {}
void NormaliseShortPage() {}
void BeginPageChange(int32_t) {}
void RunTransition() {}
void DrawPageText(int32_t) {}
// Values follow the field order: tickerPos 0 and tickerX 0, then 1 for both colours.
void ResetTicker() { Ticker = TickerRecord{0, 0, 1, 1}; }
void UpdateTicker() {}
void DrawTickerText(int32_t, int32_t, std::string_view, int32_t, int32_t, int32_t, int32_t) {}
void DrawStatusWindow() {}

// The status panel between the menu columns.
#include "reader/status.h"

#include <cstdio>

#include "content/format/format.h"
#include "display/display.h"
#include "gfx/images.h"
#include "gfx/text.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tunes.h"

namespace {

// Every line but the issue title is clipped to the panel's box.
constexpr ScreenBox kPanel = kScreenAreas[AreaStatusPanel].inside;
constexpr int32_t kPanelLeft = kPanel.left, kPanelRight = kPanel.right, kPanelTop = kPanel.top,
                  kPanelBottom = kPanel.bottom;
// The issue title has a box of its own above it.
constexpr int32_t kTitleX = kIssueTitleBox.left, kTitleY = kIssueTitleBox.top,
                  kTitleRight = kIssueTitleBox.right, kTitleBottom = kIssueTitleBox.bottom;
// Labels (and the issue title) in the light yellow shade, values in orange.
constexpr int32_t kLabelShade = kShadeYellowInk, kValueShade = kShadeOrangeInk;

void PanelLine(int32_t y, std::string_view text, int32_t shade) {
    DrawText(kPanelLeft, y, text, kPanelLeft, kPanelRight, kPanelTop, kPanelBottom, shade);
}

} // namespace

void DrawStatusWindow() {
    const ReaderStateRecord& s = ReaderState;
    DrawText(kTitleX, kTitleY, IssueTitle, kTitleX, kTitleRight, kTitleY, kTitleBottom,
             kLabelShade);
    PanelLine(61, "VIEWING:", kLabelShade);
    PanelLine(74, PageTitles[s.selectedPage], kValueShade);
    PanelLine(87, "MODULE PLAYING:", kLabelShade);
    if (s.muted == 1) {
        PanelLine(101, "Sound is switched off.", kValueShade);
    } else {
        PanelLine(101, Tunes[s.currentTune].title, kValueShade);
        PanelLine(114, "COMPOSED BY:", kLabelShade);
        PanelLine(127, Tunes[s.currentTune].composer, kValueShade);
    }
    int h = 0, m = 0, sec = 0;
    LocalTimeOfDay(&h, &m, &sec);
    char line[40];
    const int n = std::snprintf(line, sizeof line, "SYSTEM TIME: %02d:%02d:%02d", h, m, sec);
    PanelLine(141, std::string_view(line, n > 0 ? static_cast<std::size_t>(n) : 0), kLabelShade);
}

// The status panel between the menu columns.
#include "reader/status.h"

#include <cstdio>

#include "display/display.h"
#include "gfx/text.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tunes.h"

void DrawStatusWindow() {
    const ReaderStateRecord& s = ReaderState;
    DrawText(282, 40, IssueTitle, 282, 502, 40, 55, 10);
    DrawText(266, 61, "VIEWING:", 266, 511, 61, 150, 10);
    DrawText(266, 74, PageTitles[s.selectedPage], 266, 511, 61, 150, 9);
    DrawText(266, 87, "MODULE PLAYING:", 266, 511, 61, 150, 10);
    if (s.muted == 1) {
        DrawText(266, 101, "Sound is switched off.", 266, 511, 61, 150, 9);
    } else {
        DrawText(266, 101, Tunes[s.currentTune].title, 266, 511, 61, 150, 9);
        DrawText(266, 114, "COMPOSED BY:", 266, 511, 61, 150, 10);
        DrawText(266, 127, Tunes[s.currentTune].composer, 266, 511, 61, 150, 9);
    }
    int h = 0, m = 0, sec = 0;
    LocalTimeOfDay(&h, &m, &sec);
    char line[40];
    const int n = std::snprintf(line, sizeof line, "SYSTEM TIME: %02d:%02d:%02d", h, m, sec);
    DrawText(266, 141, std::string_view(line, n > 0 ? static_cast<std::size_t>(n) : 0), 266, 511, 61, 150, 10);
}

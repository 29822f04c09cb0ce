// The mouse: hotspots, glows, clicks, drags, wheel, pointer, menu marks.
#pragma once
#include <cstdint>

#include "content/format/format.h"

struct Hotspot {
    int32_t x, y, w, h;          // covers x..x+w, y..y+h
    int32_t r, g, b;             // glow colour
    int32_t action, number;      // what a click does (HotspotAction) and its page or tune
    int32_t marked;              // 1: marked while its action is the current one
    int32_t markR, markG, markB; // the mark's colour
    int32_t glow;                // 0..125, 125 at start
    int32_t hot;                 // 1 when the latched pointer is on it this frame
};

// The hotspots 1..HotspotCount as the record list gives them, in its order
// (an issue's records.txt; the layout is in content/format/format.h).
extern Hotspot Hotspots[kMaxHotspots + 1];
extern int32_t HotspotCount;

// Clears the table (every index) and HotspotCount.
void ClearHotspots();
// Reads the hotspot records that follow the pointer sprites in the embedded
// record list, to its end; glow 125.
void LoadHotspots();
// Once per frame, last before the present: the latch, the hotspots' glows
// and the text drag, the thumb, the arrows, the thumb highlight, the
// pointer, clicks, cooldown, wheel, short-page hold.
void HandleMouse();
// 1 when (x, y) lies on the text of a page that scrolls, with no page change
// running: where a press starts a text drag (and a finger scrolls).
int PointOverScrollingText(int32_t x, int32_t y);
// The marks of the selected page, the mute state and the current tune.
void DrawMenuMarks();

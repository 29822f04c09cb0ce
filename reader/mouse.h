// The mouse: hotspots, glows, clicks, drags, wheel, pointer, menu marks.
#pragma once
#include <cstdint>

#include "content/format/format.h"

struct Hotspot {
    int32_t x, y, w, h; // covers x..x+w, y..y+h
    int32_t r, g, b;    // glow colour
    int32_t glow;       // 0..125, 125 at start
    int32_t hot;        // 1 when the latched pointer is on it this frame
};

// kHotspotCount and the hotspots' indices (kMuteTab, ...) are part of the
// record list's layout, in content/format/format.h.
extern Hotspot Hotspots[kHotspotCount + 1]; // 1..21

// Clears the table (indices 0..21).
void SizeHotspots();
// Reads the 21 hotspot records (x, y, w, h, r, g, b) from the embedded record list; glow 125.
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

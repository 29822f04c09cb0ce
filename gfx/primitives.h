// Frame composition: the background copy, translucent boxes, pointer sprites.
#pragma once
#include <cstdint>

#include "content/format/format.h"

extern uint32_t PointerSprites[kSpriteCount][kSpriteValues]; // 16x16 colours each, 0 transparent

// Copies the background back into the frame buffer wherever it was drawn
// over since the last restore (all 480000 pixels after MarkAllDrawn); a held
// drawing (gfx/frame.h: HeldRecord) stays, but where something else drew
// over it, which is restored and listed as dirty.
void RestoreBackground();
// Restores the held drawing's columns of rows top..bottom (gfx/frame.h:
// HeldRecord) and forgets them.
void RestoreHeldRows(int32_t top, int32_t bottom);
// Blends colour (r, g, b) at alpha/256 over columns x..x+w, rows y..y+h.
void BlendBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha, int32_t r, int32_t g,
              int32_t b);
// Reads the five sprites' index rows from the embedded record list.
void LoadPointerSprites();
// What the pointer is over, which decides its shape (the reader keeps it).
enum PointerMode {
    PointerPlain = 0,        // nothing below it: sprite 0
    PointerOverText = 1,     // scrollable page text: sprite 2
    PointerOverControl = 2,  // a hotspot, the thumb track, a thumb drag: sprite 1
    PointerDraggingText = 3, // a text drag's anchor: sprite 3
};
// The sprite for a pointer mode at (x, y); nothing for a value outside 0..3.
void DrawPointer(int32_t mode, int32_t x, int32_t y);
// The drag marker (sprite 4) at (x, y).
void DrawDragMarker(int32_t x, int32_t y);

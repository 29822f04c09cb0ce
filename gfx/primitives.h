// Frame composition: the background copy, translucent boxes, pointer sprites.
#pragma once
#include <cstdint>

extern uint32_t PointerSprites[5][256];  // 16x16 colours each, 0 transparent

// Copies the 480000 background pixels into the frame buffer.
void RestoreBackground();
// Blends colour (r, g, b) at alpha/256 over columns x..x+w, rows y..y+h.
void BlendBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha, int32_t r, int32_t g,
              int32_t b);
// Reads the five sprites' index rows from the embedded record list.
void LoadPointerSprites();
// The sprite for pointerMode (0->0, 1->2, 2->1, 3->3, else none) at (x, y).
void DrawPointer(int32_t x, int32_t y);
// Sprite 4 at (x, y).
void DrawDragMarker(int32_t x, int32_t y);

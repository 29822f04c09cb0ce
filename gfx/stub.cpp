// Placeholder until the graphics land.
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/text.h"

// Defines the gfx arrays and entry points with bodies that do nothing, apart from
// RestoreBackground. Because it defines the same arrays as gfx/frame.cpp and gfx/images.cpp, one
// program cannot link it together with them. The decoders leave their arrays at the zeros of
// static storage.
uint32_t FrameBuffer[kScreenPixels + 1];
uint32_t BackgroundImage[kScreenPixels + 1];
int32_t LogoPalette[256];
int32_t LogoImage[800 * 130];
int32_t IntroFontPalette[256];
int32_t IntroFont[1024 * 16];
int32_t FontSheet[2048 * 12];
int32_t ShadeTable[256][11];
uint32_t PointerSprites[5][256];

void DecodeLogo() {}
void DecodeIntroFont() {}
void BuildShadeTable() {}
void DecodeBackground() {}
void RestoreBackground() {
    // Copies every shown pixel each time, with no record of what was drawn; the spare element is
    // left out.
    for (int i = 0; i < kScreenPixels; ++i) FrameBuffer[i] = BackgroundImage[i];
}
void BlendBox(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void LoadPointerSprites() {}
void DrawPointer(int32_t, int32_t) {}
void DrawDragMarker(int32_t, int32_t) {}
void DrawGlyph(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawText(int32_t, int32_t, std::string_view, int32_t, int32_t, int32_t, int32_t, int32_t) {}

// The background copy, translucent boxes and the pointer sprites.
#include "gfx/primitives.h"

#include <cstring>

#include "content/records.h"
#include "gfx/frame.h"

uint32_t PointerSprites[kSpriteCount][kSpriteValues];

void RestoreBackground() { std::memcpy(FrameBuffer, BackgroundImage, sizeof(uint32_t) * kScreenPixels); }

void BlendBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t alpha, int32_t r, int32_t g, int32_t b) {
    const uint32_t s = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    const uint32_t a = static_cast<uint32_t>(alpha), na = 256 - a;
    const uint32_t srb = (s & 0xff00ffu) * a, sg = (s & 0xff00u) * a;
    for (int32_t i = 0; i <= h; ++i) {
        uint32_t* d = FrameBuffer + (y + i) * kScreenWidth + x;
        for (int32_t j = 0; j <= w; ++j) {
            const uint32_t rb = (srb + (d[j] & 0xff00ffu) * na) & 0xff00ff00u;
            const uint32_t gg = (sg + (d[j] & 0xff00u) * na) & 0xff0000u;
            d[j] = (rb | gg) >> 8;
        }
    }
}

// Sprite colours for indices 0..3: sprite 0 has its own darker set.
static constexpr uint32_t kSpriteColours[2][4] = {
    {0, 0x111122, 0x5555bb, 0x9999cc},
    {0, 0x111144, 0x8888ee, 0xeeeeff},
};

void LoadPointerSprites() {
    for (int s = 0; s < kSpriteCount; ++s)
        for (int k = 0; k < kSpriteValues; ++k) {
            const int32_t v = ReadRecord();
            PointerSprites[s][k] = (v >= 0 && v <= 3) ? kSpriteColours[s == 0 ? 0 : 1][v] : 0;
        }
}

static void DrawSprite(const uint32_t* sprite, int32_t x, int32_t y) {
    for (int i = 0; i < kSpriteSide; ++i) {
        const int32_t py = y + i;
        if (py < 1 || py > kScreenHeight - 1) continue;
        for (int j = 0; j < kSpriteSide; ++j) {
            const int32_t px = x + j;
            if (px < 1 || px > kScreenWidth - 1) continue;
            const uint32_t c = sprite[i * kSpriteSide + j];
            if (c != 0) FrameBuffer[py * kScreenWidth + px] = c;
        }
    }
}

void DrawPointer(int32_t mode, int32_t x, int32_t y) {
    static constexpr int kSpriteForMode[4] = {0, 2, 1, 3};  // indexed by PointerMode
    if (mode < PointerPlain || mode > PointerDraggingText) return;
    DrawSprite(PointerSprites[kSpriteForMode[mode]], x, y);
}

void DrawDragMarker(int32_t x, int32_t y) { DrawSprite(PointerSprites[kDragMarkerSprite], x, y); }

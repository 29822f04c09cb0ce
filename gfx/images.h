// The embedded pictures decoded at start-up into run-time arrays. Each
// decoder writes only its own arrays and may run in any order.
#pragma once
#include <cstdint>

extern int32_t LogoPalette[256];
extern int32_t LogoImage[800 * 130];        // two frames of 65 rows
extern int32_t IntroFontPalette[256];
extern int32_t IntroFont[1024 * 16];        // 64 cells of 16x16, codes 32..95
extern int32_t FontSheet[2048 * 12];        // 9x12 cells, codes 32..255
extern int32_t ShadeTable[256][11];         // palette index x shade 0..10

void DecodeLogo();
void DecodeIntroFont();
void BuildShadeTable();
// One ShadeTable entry: palette colour (r, g, b) in shade 0..10.
int32_t ShadeOf(int32_t r, int32_t g, int32_t b, int32_t shade);
void DecodeBackground();

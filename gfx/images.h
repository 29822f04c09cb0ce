// The embedded pictures decoded at start-up into run-time arrays. Each
// decoder writes only its own arrays and may run in any order.
#pragma once
#include <cstdint>

extern int32_t LogoPalette[256];
extern int32_t LogoImage[800 * 130]; // two frames of 65 rows
extern int32_t IntroFontPalette[256];
extern int32_t IntroFont[1024 * 16]; // 64 cells of 16x16, codes 32..95
extern int32_t FontSheet[2048 * 12]; // 9x12 cells, codes 32..255
extern int32_t ShadeTable[256][11];  // palette index x shade 0..10

// Shades 1..8 are the colour indices (1 white .. 8 cyan), drawn opaque; the
// two above them are drawn transparent, ink only.
inline constexpr int32_t kShadeOrangeInk = 9;  // white ink becomes 0xFFCC80
inline constexpr int32_t kShadeYellowInk = 10; // white ink becomes 0xFFFF80

// The pictures' sizes in bytes, as the art generator writes them.
inline constexpr int32_t kBackgroundBytes = 54 + 800 * 600 * 3; // a 24-bit BMP
inline constexpr int32_t kFontSheetBytes = 2048 * 12;
inline constexpr int32_t kIntroFontBytes = 1024 * 16;
inline constexpr int32_t kLogoBytes = 800 * 130;
inline constexpr int32_t kPaletteBytes = 256 * 3;

// The pictures the decoders read: the embedded ones, unless a host that
// builds its content itself (the live preview) hands in its own, each of the
// size above; they take effect from the next decode.
struct ArtPictures {
    const unsigned char* background;
    const unsigned char* fontSheet;
    const unsigned char* fontPalette;
    const unsigned char* introFont;
    const unsigned char* introFontPalette;
    const unsigned char* logo;
    const unsigned char* logoPalette;
};
void UseArtPictures(const ArtPictures& pictures);

// Widens the logo palette and copies the two logo frames.
void DecodeLogo();
// Widens the intro font palette and copies its 64 cells.
void DecodeIntroFont();
// Copies the text font sheet and fills ShadeTable from its palette (the
// text font's set-up, gfx/text.h: SetUpTextFont, shades its cells after).
void BuildShadeTable();
// One ShadeTable entry: palette colour (r, g, b) in shade 0..10.
int32_t ShadeOf(int32_t r, int32_t g, int32_t b, int32_t shade);
// Reads the bottom-up 24-bit BMP into BackgroundImage, top row first.
void DecodeBackground();

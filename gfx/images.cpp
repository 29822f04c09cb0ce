// Start-up decoding of the embedded pictures into their run-time arrays.
#include "gfx/images.h"

#include "content/blobs.h"
#include "gfx/frame.h"

int32_t LogoPalette[256];
int32_t LogoImage[800 * 130];
int32_t IntroFontPalette[256];
int32_t IntroFont[1024 * 16];
int32_t FontSheet[2048 * 12];
int32_t ShadeTable[256][11];

static_assert(BlobBackgroundSize == kBackgroundBytes, "the background is an 800x600 24-bit BMP");
static_assert(BlobFontSheetSize == kFontSheetBytes, "the font sheet is 2048x12 indices");
static_assert(BlobIntroFontSize == kIntroFontBytes, "the intro font is 1024x16 indices");
static_assert(BlobLogoSize == kLogoBytes, "the logo is 800x130 indices");
static_assert(BlobFontPaletteSize == kPaletteBytes && BlobIntroFontPaletteSize == kPaletteBytes &&
                  BlobLogoPaletteSize == kPaletteBytes,
              "palettes are 256 RGB triples");

static ArtPictures Art = {BlobBackground,       BlobFontSheet, BlobFontPalette, BlobIntroFont,
                          BlobIntroFontPalette, BlobLogo,      BlobLogoPalette};

// Copies the pointers, not the pictures, so the arrays handed in must stay alive for as long as a
// decoder may read them.
void UseArtPictures(const ArtPictures& pictures) {
    Art = pictures;
}

// Packs each triple as 0x00RRGGBB: the bytes 255, 204, 128 become 0xFFCC80.
static void WidenPalette(const unsigned char* bytes, int32_t* palette) {
    for (int i = 0; i < 256; ++i)
        palette[i] = bytes[3 * i] * 65536 + bytes[3 * i + 1] * 256 + bytes[3 * i + 2];
}

void DecodeLogo() {
    WidenPalette(Art.logoPalette, LogoPalette);
    for (int i = 0; i < 800 * 130; ++i)
        LogoImage[i] = Art.logo[i];
}

void DecodeIntroFont() {
    WidenPalette(Art.introFontPalette, IntroFontPalette);
    for (int i = 0; i < 1024 * 16; ++i)
        IntroFont[i] = Art.introFont[i];
}

// a*0.7 with an exact half rounding down.
static int Scale07(int a) {
    // Adding 4 instead of 5 sends the half down: 255 gives 1789 / 10 = 178, where 178.5 would
    // otherwise become 179.
    return (7 * a + 4) / 10;
}
// a*0.8 to the nearest integer.
static int Scale08(int a) {
    return (8 * a + 5) / 10;
}
// a*0.5 to the nearest integer, an exact half to the even neighbour.
static int Scale05(int a) {
    // For 255, half is 127, which is odd, so 127.5 goes to 128; for 5, half is 2 and 2.5 stays at
    // 2.
    const int half = a / 2;
    if (a % 2 == 0) return half;
    return (half % 2 == 0) ? half : half + 1;
}

// Shade 0 is black, 1 the colour itself, and 2 to 8 dim one or more channels to 0.7. White in
// shade 2 becomes (255, 178, 178), and in shade 9 (255, 204, 128).
int32_t ShadeOf(int32_t r, int32_t g, int32_t b, int32_t shade) {
    const int r7 = Scale07(r), g7 = Scale07(g), b7 = Scale07(b);
    const int shades[11][3] = {
        {0, 0, 0},          {r, g, b},  {r, g7, b7}, {r7, g, b7}, {r7, g7, b},
        {r7, g7, b7},       {r, g, b7}, {r, g7, b},  {r7, g, b},  {r, Scale08(g), Scale05(b)},
        {r, g, Scale05(b)},
    };
    // Must come before the table is indexed; a shade outside 0..10 yields black, the same as shade
    // 0.
    if (shade < 0 || shade > 10) return 0;
    return shades[shade][0] * 65536 + shades[shade][1] * 256 + shades[shade][2];
}

void BuildShadeTable() {
    for (int i = 0; i < 2048 * 12; ++i)
        FontSheet[i] = Art.fontSheet[i];
    for (int i = 0; i < 256; ++i)
        for (int s = 0; s < 11; ++s)
            ShadeTable[i][s] = ShadeOf(Art.fontPalette[3 * i], Art.fontPalette[3 * i + 1],
                                       Art.fontPalette[3 * i + 2], s);
}

void DecodeBackground() {
    for (int y = 0; y < kScreenHeight; ++y) {
        // Skips the 54 header bytes and counts rows from the end, as the file stores the bottom
        // row first. A row is 800 * 3 = 2400 bytes, a multiple of 4, so it has no padding; y = 0
        // reads from offset 54 + 2400 * 599 = 1437654.
        const unsigned char* row = Art.background + 54 + 2400 * (kScreenHeight - 1 - y);
        uint32_t* out = BackgroundImage + y * kScreenWidth;
        // A BMP pixel is stored blue, green, red, so red is the third byte.
        for (int x = 0; x < kScreenWidth; ++x)
            out[x] = static_cast<uint32_t>(row[3 * x + 2]) << 16 |
                     static_cast<uint32_t>(row[3 * x + 1]) << 8 | row[3 * x];
    }
    MarkAllDrawn(); // the frame buffer may differ from it anywhere
}

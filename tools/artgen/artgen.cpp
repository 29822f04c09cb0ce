// vortella-artgen: draws the magazine's pictures and fonts from scratch.
//
//   vortella-artgen OUTDIR RECORDS MAGAZINE [--preview DIR]
//
// OUTDIR receives background.bmp, font_sheet.bin, font_palette.bin,
// intro_font.bin, intro_font_palette.bin, logo.bin and logo_palette.bin.
// RECORDS is the embedded record list; its hotspots place and choose every
// menu entry, tab and arrow of the background (tools/common/records.h), so
// the picture and the hit areas always agree; the entries' titles are the
// page titles of MAGAZINE (an issue's magazine.txt). With --preview, DIR receives PNG views of
// every piece (the font sheets enlarged, the logo frames, the background with and without the
// hotspot outlines).
//
// Letters come from the DejaVu outline fonts through FreeType; the block and
// box-drawing cells, the logo stripes and the whole reader screen are drawn
// here.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "content/format/cp437.h"
#include "content/format/format.h"
#include "files/png.h"
#include "files/whole_file.h"
#include "tools/common/codepage.h"
#include "tools/common/issue_file.h"
#include "tools/common/records.h"
#include "tools/common/text.h"

namespace {

const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

FT_Library library;

FT_Face OpenFace(const char* file) {
    FT_Face face = nullptr;
    const std::string path = std::string(kFontDir) + file;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "vortella-artgen: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    return face;
}

// One rendered glyph: coverage 0..255, its placement from the pen position.
struct Glyph {
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> coverage;
};

Glyph RenderGlyph(FT_Face face, uint32_t code, int sizeX, int sizeY, FT_Int32 flags) {
    Glyph g;
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(sizeX), static_cast<FT_UInt>(sizeY));
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, flags | FT_LOAD_RENDER) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width * g.rows));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c) {
            uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (bm.buffer[r * bm.pitch + c / 8] >> (7 - c % 8)) & 1 ? 255 : 0;
            else
                v = bm.buffer[r * bm.pitch + c];
            g.coverage[static_cast<size_t>(r * g.width + c)] = v;
        }
    return g;
}

// ---------------------------------------------------------------------------
// The 9x12 text font sheet: 2048 x 12 indices 0..7.

constexpr int kSheetW = 2048, kSheetH = 12;
uint8_t fontSheet[kSheetW * kSheetH];
uint8_t fontPalette[768];

// Cell pixel (x 0..8, y 0..11) of character ch.
void SheetSet(int ch, int x, int y, int level) {
    if (x < 0 || x > 8 || y < 0 || y > 11) return;
    uint8_t& p = fontSheet[y * kSheetW + (ch - 32) * 9 + 1 + x];
    p = static_cast<uint8_t>(std::max<int>(p, level));
}

// Box-drawing cells: every arm runs from the cell edge to the centre lines,
// single arms on the centre line, double arms one pixel either side of it.
constexpr int kBoxCx = 4, kBoxCy = 5;
struct BoxArms {
    int ch, up, down, left, right; // 0 none, 1 single, 2 double
};
constexpr BoxArms kBoxes[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0}, {183, 0, 2, 1, 0},
    {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0}, {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0},
    {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1},
    {194, 0, 1, 1, 1}, {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2}, {203, 0, 2, 2, 2},
    {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2}, {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1},
    {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1}, {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2},
    {214, 0, 2, 0, 1}, {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

// How far past the centre (in pixels, negative: short of it) the stroke of
// one arm runs, for the stroke at lateral offset lane (-1, 0, +1).
// type: this arm; opposite: the arm across the centre; sideNeg/sidePos: the
// perpendicular arms on the lane's negative and positive side.
int StrokeEnd(int type, int lane, int opposite, int sideNeg, int sidePos) {
    const int perp = std::max(sideNeg, sidePos);
    if (perp == 0) return 0;
    if (opposite != 0) {
        // Passing through: a double stroke stops at a double arm on its side.
        if (type == 2 && ((lane < 0 && sideNeg == 2) || (lane > 0 && sidePos == 2))) return -1;
        return 99;
    }
    if (sideNeg != 0 && sidePos != 0) return perp == 2 ? -1 : 0; // the stem of a T
    // A corner: outer strokes meet outer strokes, inner meet inner.
    if (type == 1) return perp == 2 ? 1 : 0;
    if (perp == 1) return 0;
    const bool inner = (lane < 0) == (sideNeg != 0);
    return inner ? -1 : 1;
}

void DrawBoxCell(const BoxArms& b) {
    auto lanes = [](int type) { return type == 2 ? std::vector<int>{-1, 1} : std::vector<int>{0}; };
    if (b.up)
        for (int lane : lanes(b.up)) {
            const int end = std::min(11, kBoxCy + StrokeEnd(b.up, lane, b.down, b.left, b.right));
            for (int y = 0; y <= end; ++y)
                SheetSet(b.ch, kBoxCx + lane, y, 7);
        }
    if (b.down)
        for (int lane : lanes(b.down)) {
            const int end = std::max(0, kBoxCy - StrokeEnd(b.down, lane, b.up, b.left, b.right));
            for (int y = 11; y >= end; --y)
                SheetSet(b.ch, kBoxCx + lane, y, 7);
        }
    if (b.left)
        for (int lane : lanes(b.left)) {
            const int end = std::min(8, kBoxCx + StrokeEnd(b.left, lane, b.right, b.up, b.down));
            for (int x = 0; x <= end; ++x)
                SheetSet(b.ch, x, kBoxCy + lane, 7);
        }
    if (b.right)
        for (int lane : lanes(b.right)) {
            const int end = std::max(0, kBoxCx - StrokeEnd(b.right, lane, b.left, b.up, b.down));
            for (int x = 8; x >= end; --x)
                SheetSet(b.ch, x, kBoxCy + lane, 7);
        }
}

void DrawBlockCells() {
    // Shade blocks: diagonal weaves of period 3, which divides both the cell
    // width and height, so neighbouring cells continue the pattern.
    constexpr int kShade[3][3] = {{4, 1, 1}, {6, 3, 2}, {7, 7, 4}};
    for (int s = 0; s < 3; ++s)
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 9; ++x)
                SheetSet(176 + s, x, y, kShade[s][(x + y) % 3]);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x) {
            SheetSet(219, x, y, 7);
            if (y >= 6) SheetSet(220, x, y, 7);
            if (x <= 4) SheetSet(221, x, y, 7);
            if (x >= 5) SheetSet(222, x, y, 7);
            if (y <= 5) SheetSet(223, x, y, 7);
        }
    // The small square sits centred on the box-drawing lines.
    for (int y = kBoxCy - 2; y <= kBoxCy + 2; ++y)
        for (int x = kBoxCx - 2; x <= kBoxCx + 2; ++x)
            SheetSet(254, x, y, 7);
}

void BuildFontSheet() {
    std::memset(fontSheet, 0, sizeof fontSheet);
    FT_Face mono = OpenFace("DejaVuSansMono.ttf");
    constexpr int kBaseline = 9; // rows 0..8 above the base line, 9..11 below
    for (int ch = 33; ch <= 254; ++ch) {
        if (ch >= 176 && ch <= 223) continue;
        if (ch == 254) continue;
        const uint32_t code = Cp437Char(ch);
        // Tall glyphs (accented capitals) are pressed lower until they fit the 12 rows.
        Glyph g;
        for (int sy = 11; sy >= 7; --sy) {
            g = RenderGlyph(mono, code, 11, sy, FT_LOAD_TARGET_LIGHT);
            if (g.top <= kBaseline && kBaseline - g.top + g.rows <= 12) break;
        }
        const int penX = (8 - g.advance) / 2;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const int x = penX + g.left + c, y = kBaseline - g.top + r;
                if (x < 0 || x > 7) continue; // the ninth column stays blank
                const int cov = g.coverage[static_cast<size_t>(r * g.width + c)];
                // A gentle gamma lifts thin strokes; level 0 only where nothing is covered.
                const double lifted = std::pow(cov / 255.0, 0.8);
                SheetSet(ch, x, y, static_cast<int>(std::lround(lifted * 7.0)));
            }
    }
    FT_Done_Face(mono);
    for (const BoxArms& b : kBoxes)
        DrawBoxCell(b);
    DrawBlockCells();
    std::memset(fontPalette, 0, sizeof fontPalette);
    for (int i = 1; i <= 7; ++i) {
        const uint8_t grey = static_cast<uint8_t>(std::lround(i * 242.0 / 7.0));
        fontPalette[3 * i] = fontPalette[3 * i + 1] = fontPalette[3 * i + 2] = grey;
    }
}

// ---------------------------------------------------------------------------
// The intro font: 64 cells of 16x16, codes 32..95, ink index 1.

uint8_t introFont[1024 * 16];
uint8_t introPalette[768];

void BuildIntroFont() {
    std::memset(introFont, 0, sizeof introFont);
    FT_Face bold = OpenFace("DejaVuSans-Bold.ttf");
    constexpr int kBaseline = 14;
    for (int code = 33; code <= 93; ++code) {
        // Narrow the face for wide letters until the ink fits 15 columns.
        Glyph g;
        for (int sx = 18; sx >= 10; --sx) {
            g = RenderGlyph(bold, static_cast<uint32_t>(code), sx, 18, FT_LOAD_TARGET_NORMAL);
            if (g.width <= 15) break;
        }
        const int offset = (15 - g.width) / 2;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const int x = offset + c, y = kBaseline - g.top + r;
                if (x < 0 || x > 14 || y < 0 || y > 15) continue;
                if (g.coverage[static_cast<size_t>(r * g.width + c)] >= 110)
                    introFont[y * 1024 + 16 * (code - 32) + x] = 1;
            }
    }
    FT_Done_Face(bold);
    std::memset(introPalette, 0, sizeof introPalette);
    introPalette[3] = introPalette[4] = introPalette[5] = 255;
}

// ---------------------------------------------------------------------------
// The logo: 800 x 130 indices 0..3, two frames of 65 rows.

uint8_t logo[800 * 130];
uint8_t logoPalette[768];

// The magazine's name as a coverage mask of 800 x 65, sheared by slant
// (pixels per row, leaning right towards the top).
std::vector<uint8_t> NameMask(double slant) {
    FT_Face bold = OpenFace("DejaVuSans-Bold.ttf");
    const char* name = "VORTELLA";
    constexpr int kSizeX = 100, kSizeY = 66, kSpacing = 7, kBaseline = 58;
    std::vector<Glyph> glyphs;
    int total = 0;
    for (const char* p = name; *p; ++p) {
        glyphs.push_back(
            RenderGlyph(bold, static_cast<uint32_t>(*p), kSizeX, kSizeY, FT_LOAD_TARGET_NORMAL));
        total += glyphs.back().advance + (p[1] ? kSpacing : 0);
    }
    std::vector<uint8_t> mask(800 * 65, 0);
    int pen = 401 - total / 2;
    for (const Glyph& g : glyphs) {
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const int y = kBaseline - g.top + r;
                const int x =
                    pen + g.left + c + static_cast<int>(std::lround((kBaseline - 24 - y) * slant));
                if (x < 0 || x >= 800 || y < 0 || y >= 65) continue;
                uint8_t& m = mask[static_cast<size_t>(y * 800 + x)];
                m = std::max(m, g.coverage[static_cast<size_t>(r * g.width + c)]);
            }
        pen += g.advance + kSpacing;
    }
    FT_Done_Face(bold);
    return mask;
}

// Paints one frame: the letters' body in stripes, and a rim around them.
void PaintLogoFrame(int firstRow, const std::vector<uint8_t>& mask, int rimIndex, bool variant) {
    auto inside = [&](int x, int y) {
        return x >= 0 && x < 800 && y >= 0 && y < 65 &&
               mask[static_cast<size_t>(y * 800 + x)] >= 128;
    };
    for (int y = 0; y < 65; ++y)
        for (int x = 51; x <= 751; ++x) {
            uint8_t v = 0;
            if (inside(x, y)) {
                if (!variant) {
                    // Chrome stripes that widen downwards: thin light lines at
                    // the top, broad bands at the foot of the letters.
                    const int band = static_cast<int>(std::sqrt(y * 26.0));
                    v = (band % 2 == 0) ? 3 : 2;
                } else {
                    // Diagonal ribbons across the slanted letters.
                    v = (((x + 2 * y) / 7) % 2 == 0) ? 2 : 1;
                    if ((x + 2 * y) % 7 == 0) v = 3;
                }
            } else {
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx)
                        if (dx * dx + dy * dy <= 5 && inside(x + dx, y + dy)) near = true;
                if (near) v = static_cast<uint8_t>(rimIndex);
            }
            logo[(firstRow + y) * 800 + x] = v;
        }
}

void BuildLogo() {
    std::memset(logo, 0, sizeof logo);
    PaintLogoFrame(0, NameMask(0.0), 1, false);
    PaintLogoFrame(65, NameMask(0.28), 3, true);
    std::memset(logoPalette, 0, sizeof logoPalette);
    const uint8_t colours[4][3] = {{0, 0, 0}, {34, 26, 110}, {96, 128, 236}, {222, 236, 255}};
    std::memcpy(logoPalette, colours, sizeof colours);
}

// ---------------------------------------------------------------------------
// The reader screen, 800 x 600, drawn in 0x00RRGGBB.

constexpr int kW = 800, kH = 600;
uint32_t screen[kW * kH];

struct Rect {
    int x, y, w, h; // columns x..x+w, rows y..y+h
};
RecordList records; // the hotspots, with what each one is
std::string recordsPath;

// An author's UTF-8 text in the font's bytes; a character the font lacks
// stops the run at the text's line.
std::string ToFontBytes(const char* path, int line, const char* what, const std::string& text) {
    std::string bytes;
    CodePageFault fault;
    if (Utf8ToCp437(text, &bytes, &fault)) return bytes;
    std::fprintf(stderr, "%s:%d: %s \"%s\": %s\n", path, line, what, ShownInMessage(text).c_str(),
                 CodePageReason(fault.ch).c_str());
    std::exit(1);
}

// A label (code page 437 bytes) that does not fit its hotspot stops the run
// at the hotspot's line.
void CheckFits(const HotspotRow& h, const std::string& label, int width, int room) {
    if (width <= room) return;
    std::fprintf(stderr, "%s:%d: \"%s\" is %d pixels wide; the hotspot has room for %d\n",
                 recordsPath.c_str(), h.line, ShownInMessage(Cp437ToUtf8(label)).c_str(), width,
                 room);
    std::exit(1);
}

// The rectangle of the one hotspot with this action (the record list has
// each of mute, close, up, down and every tune once).
Rect RectOf(int action, int number = 0) {
    for (const HotspotRow& h : records.hotspots)
        if (h.action == action && h.number == number) return {h.x, h.y, h.w, h.h};
    return {0, 0, 0, 0};
}
Rect RectOf(const HotspotRow& h) {
    return {h.x, h.y, h.w, h.h};
}

// A box of the screen (content/format/format.h) drawn in by dx at each side
// and dy at the top and the bottom.
ScreenBox Inset(const ScreenBox& b, int dx, int dy) {
    return {b.left + dx, b.top + dy, b.right - dx, b.bottom - dy};
}

struct Rgb {
    double r, g, b;
};

uint32_t Pack(Rgb c) {
    auto ch = [](double v) {
        return static_cast<uint32_t>(std::clamp<long>(std::lround(v), 0, 255));
    };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}
Rgb Unpack(uint32_t p) {
    return {double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)};
}
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Put(int x, int y, Rgb c) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) screen[y * kW + x] = Pack(c);
}
void Blend(int x, int y, Rgb c, double a) {
    if (x < 0 || x >= kW || y < 0 || y >= kH) return;
    screen[y * kW + x] = Pack(Mix(Unpack(screen[y * kW + x]), c, a));
}
// Fills columns x0..x1, rows y0..y1 with a top-to-bottom gradient.
void FillGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y <= y1; ++y) {
        const Rgb c = Mix(top, bottom, y1 > y0 ? double(y - y0) / (y1 - y0) : 0.0);
        for (int x = x0; x <= x1; ++x)
            Put(x, y, c);
    }
}
// A one-pixel frame: light along the top and left, dark along the bottom and right.
void Bevel(int x0, int y0, int x1, int y1, Rgb light, Rgb dark, double alpha = 1.0) {
    for (int x = x0; x <= x1; ++x) {
        Blend(x, y0, light, alpha);
        Blend(x, y1, dark, alpha);
    }
    for (int y = y0 + 1; y < y1; ++y) {
        Blend(x0, y, light, alpha);
        Blend(x1, y, dark, alpha);
    }
}

FT_Face labelFace, boldFace;

// The texts below are code page 437 bytes, as the reader's font has them
// (tools/common/codepage.h); each byte is drawn as the character it stands for.
int TextWidth(FT_Face face, const std::string& text, int sx, int sy, int tracking = 0) {
    int w = 0;
    for (unsigned char c : text)
        w += RenderGlyph(face, Cp437Char(c), sx, sy, FT_LOAD_TARGET_LIGHT).advance + tracking;
    return w - tracking;
}
// Draws text with its base line at row baseline, blending the coverage; the
// colour runs from colour at row gradTop to colour2 at row gradBottom.
void DrawString(FT_Face face, const std::string& text, int x, int baseline, int sx, int sy,
                Rgb colour, int tracking = 0, double alpha = 1.0, Rgb colour2 = {-1, 0, 0},
                int gradTop = 0, int gradBottom = 1) {
    for (unsigned char c : text) {
        const Glyph g = RenderGlyph(face, Cp437Char(c), sx, sy, FT_LOAD_TARGET_LIGHT);
        for (int r = 0; r < g.rows; ++r) {
            const int y = baseline - g.top + r;
            Rgb ink = colour;
            if (colour2.r >= 0)
                ink = Mix(colour, colour2,
                          std::clamp(double(y - gradTop) / (gradBottom - gradTop), 0.0, 1.0));
            for (int k = 0; k < g.width; ++k) {
                const double cov = g.coverage[static_cast<size_t>(r * g.width + k)] / 255.0;
                if (cov > 0) Blend(x + g.left + k, y, ink, cov * alpha);
            }
        }
        x += g.advance + tracking;
    }
}
// Text with a one-pixel drop shadow, centred on column cx when centred.
void DrawLabel(FT_Face face, const std::string& text, int x, int baseline, int size, Rgb colour,
               bool centred, int squeeze = 0) {
    const int sx = size - squeeze;
    if (centred) x -= TextWidth(face, text, sx, size) / 2;
    DrawString(face, text, x + 1, baseline + 1, sx, size, {0, 0, 0}, 0, 0.8);
    DrawString(face, text, x, baseline, sx, size, colour);
}

uint32_t noiseState = 0x1234567u;
double Noise() {
    noiseState = noiseState * 1664525u + 1013904223u;
    return double(noiseState >> 8) / double(1u << 24) - 0.5;
}

// The backdrop: a deep blue-black gradient with a faint diagonal brush.
void PaintBackdrop() {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double t = double(y) / (kH - 1);
            Rgb c = Mix({26, 28, 48}, {9, 9, 17}, t);
            const double dx = (x - 400.0) / 400.0;
            const double vignette = 1.0 - 0.35 * dx * dx;
            const double brush = ((x + y) % 5 == 0) ? 2.5 : 0.0;
            const double n = Noise() * 5.0;
            c = {c.r * vignette + brush + n, c.g * vignette + brush + n,
                 c.b * vignette + brush * 1.5 + n};
            Put(x, y, c);
        }
    Bevel(0, 0, kW - 1, kH - 1, {70, 76, 120}, {4, 4, 8});
    Bevel(1, 1, kW - 2, kH - 2, {40, 44, 74}, {8, 8, 14});
}

// A plate: a gradient panel with a raised or sunken double bevel.
void Plate(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom, bool raised) {
    FillGradient(x0, y0, x1, y1, top, bottom);
    const Rgb light{120, 130, 190}, dark{2, 2, 6};
    if (raised) {
        Bevel(x0, y0, x1, y1, light, dark);
        Bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, Mix(light, top, 0.5), Mix(dark, bottom, 0.5));
    } else {
        Bevel(x0, y0, x1, y1, dark, light, 0.8);
        Bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, Mix(dark, top, 0.4), Mix(light, bottom, 0.6), 0.6);
    }
}

// A button exactly on a hotspot's rectangle.
void Button(const Rect& r, Rgb top, Rgb bottom) {
    FillGradient(r.x, r.y, r.x + r.w, r.y + r.h, top, bottom);
    Bevel(r.x, r.y, r.x + r.w, r.y + r.h, Mix(top, {255, 255, 255}, 0.35), {4, 4, 10});
    // A soft sheen across the upper half.
    for (int y = r.y + 1; y <= r.y + r.h / 2; ++y)
        for (int x = r.x + 1; x < r.x + r.w; ++x)
            Blend(x, y, {255, 255, 255}, 0.05);
}

void PaintHeader() {
    Plate(6, 4, 793, 35, {44, 48, 84}, {18, 20, 38}, true);
    // Fine grooves along the plate.
    for (int y = 8; y <= 31; y += 3)
        for (int x = 10; x <= 789; ++x)
            Blend(x, y, {0, 0, 0}, 0.12);
    // The title plate on the left, with the name in a cool gradient.
    const ScreenBox plate = kScreenAreas[AreaTitlePlate].frame;
    Plate(plate.left, plate.top, plate.right, plate.bottom, {12, 14, 28}, {24, 28, 52}, false);
    {
        const std::string name = "VORTELLA";
        const int sx = 22, sy = 18, tracking = 5;
        const int width = TextWidth(boldFace, name, sx, sy, tracking);
        const ScreenBox at = kScreenAreas[AreaTitlePlate].inside;
        const int x0 = (at.left + at.right) / 2 - width / 2, baseline = 27;
        DrawString(boldFace, name, x0 + 2, baseline + 2, sx, sy, {0, 0, 0}, tracking, 0.9);
        DrawString(boldFace, name, x0, baseline, sx, sy, {235, 242, 255}, tracking, 1.0,
                   {80, 110, 225}, baseline - 14, baseline);
    }
    DrawLabel(labelFace, "TUNES", 300, 29, 10, {150, 160, 210}, false);
    DrawLabel(labelFace, "THE MONTHLY CHARTS MAGAZINE", 616, 25, 11, {150, 160, 210}, true);
    // A tab for each tune the record list has, with its number.
    for (int t = 1; t <= kMaxTunes; ++t)
        for (const HotspotRow& h : records.hotspots) {
            if (h.action != ActionTune || h.number != t) continue;
            const Rect r = RectOf(h);
            Button(r, {70, 78, 130}, {30, 34, 64});
            DrawLabel(boldFace, std::string(1, char('0' + t)), r.x + r.w / 2 + 1, r.y + 12, 11,
                      {230, 235, 255}, true);
        }
}

// The menu entries: the entries of one column (one x) on a plate from the
// highest to the lowest, then each entry's button with its page's number and
// title.
void PaintMenus(const std::vector<std::string>& titles) {
    std::vector<int> columns;
    for (const HotspotRow& h : records.hotspots)
        if (h.entry && std::find(columns.begin(), columns.end(), h.x) == columns.end())
            columns.push_back(h.x);
    for (int x : columns) {
        const HotspotRow *first = nullptr, *last = nullptr;
        for (const HotspotRow& h : records.hotspots) {
            if (!h.entry || h.x != x) continue;
            if (!first || h.y < first->y) first = &h;
            if (!last || h.y > last->y) last = &h;
        }
        Plate(first->x - 4, first->y - 3, first->x + first->w + 4, last->y + last->h + 3,
              {10, 12, 24}, {16, 18, 34}, false);
    }
    for (const HotspotRow& h : records.hotspots) {
        if (!h.entry) continue;
        const Rect r = RectOf(h);
        Button(r, {52, 58, 104}, {22, 24, 50});
        // The number chip.
        Plate(r.x + 2, r.y + 2, r.x + 21, r.y + r.h - 2, {14, 16, 32}, {26, 30, 58}, false);
        char num[4];
        std::snprintf(num, sizeof num, "%02d", h.number);
        DrawLabel(boldFace, num, r.x + 12, r.y + 13, 10, {255, 196, 120}, true, 1);
        const std::string& title = titles[static_cast<size_t>(h.number)];
        CheckFits(h, title, TextWidth(labelFace, title, 11, 11), r.w - 27);
        DrawLabel(labelFace, title, r.x + 27, r.y + 13, 11, {214, 220, 246}, false);
    }
}

void PaintTabs() {
    // The page tabs (help, rules): folder tabs on top of the menus.
    for (const HotspotRow& h : records.hotspots) {
        if (h.tab.empty()) continue;
        const Rect r = RectOf(h);
        Button(r, {80, 86, 140}, {40, 44, 80});
        const std::string label =
            ToFontBytes(recordsPath.c_str(), h.line, "the tab's label", h.tab);
        CheckFits(h, label, TextWidth(boldFace, label, 9, 9), r.w + 1);
        DrawLabel(boldFace, label, r.x + r.w / 2 + 1, r.y + 10, 9, {240, 240, 255}, true);
    }
    // Close: a red cross. Mute: a speaker.
    {
        const Rect r = RectOf(ActionClose);
        Button(r, {120, 40, 40}, {56, 16, 18});
        const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        for (int d = -4; d <= 4; ++d)
            for (int t = 0; t <= 1; ++t) {
                Put(cx + d + t, cy + d, {255, 220, 210});
                Put(cx + d + t, cy - d, {255, 220, 210});
            }
    }
    {
        const Rect r = RectOf(ActionMute);
        Button(r, {120, 40, 40}, {56, 16, 18});
        const int cx = r.x + 8, cy = r.y + r.h / 2;
        const Rgb ink{255, 220, 210};
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 4; x <= cx - 2; ++x)
                Put(x, y, ink);
        for (int k = 0; k <= 4; ++k)
            for (int y = cy - 2 - k; y <= cy + 2 + k; ++y)
                Put(cx - 1 + k, y, ink);
        // Sound waves.
        for (int a = -3; a <= 3; ++a) {
            Put(cx + 6, cy + a, ink);
            if (a > -3 && a < 3) Blend(cx + 8 + (std::abs(a) == 2 ? -1 : 0), cy + a, ink, 0.8);
        }
    }
    // The magazine's edge markers: a small plaque left of the close tab is not needed;
    // the status panel carries the rest.
}

void PaintStatusPanel() {
    // The reader writes the issue title and the panel's lines inside it: a
    // calm dark plate.
    const ScreenBox f = kScreenAreas[AreaStatusPanel].frame;
    Plate(f.left, f.top, f.right, f.bottom, {30, 34, 62}, {20, 22, 42}, true);
    const ScreenBox in = Inset(f, 2, 2);
    FillGradient(in.left, in.top, in.right, in.bottom, {8, 10, 22}, {12, 14, 30});
    Bevel(in.left, in.top, in.right, in.bottom, {2, 2, 6}, {60, 66, 110});
    for (int y = f.top + 4; y <= f.bottom - 3; y += 2)
        for (int x = f.left + 3; x <= f.right - 3; ++x)
            Blend(x, y, {40, 50, 100}, 0.10);
    // A rule under the issue title row, brightest in the middle.
    const int ruleLeft = f.left + 8, ruleRight = f.right - 8;
    const double middle = (ruleLeft + ruleRight) / 2.0, half = (ruleRight - ruleLeft + 1) / 2.0;
    for (int x = ruleLeft; x <= ruleRight; ++x) {
        const double t = 1.0 - std::abs(x - middle) / half;
        Blend(x, kIssueTitleBox.bottom + 3, {120, 140, 220}, 0.25 + 0.5 * t);
    }
}

void PaintScrollbar() {
    const Rect up = RectOf(ActionUp);
    const Rect down = RectOf(ActionDown);
    Plate(up.x - 2, up.y - 2, down.x + down.w + 2, down.y + down.h + 2, {10, 12, 24}, {16, 18, 34},
          false);
    // The trough under the thumb, a groove down its middle.
    const ScreenBox t = kScreenAreas[AreaScrollTrough].frame;
    FillGradient(t.left, t.top, t.right, t.bottom, {6, 6, 14}, {10, 10, 20});
    const int groove = (t.left + t.right) / 2;
    for (int y = t.top; y <= t.bottom; ++y) {
        Put(t.left, y, {3, 3, 8});
        Put(t.right, y, {34, 38, 66});
        Blend(groove, y, {40, 46, 90}, 0.5);
        Blend(groove + 1, y, {40, 46, 90}, 0.5);
    }
    for (int k = 0; k < 2; ++k) {
        const Rect& r = k == 0 ? up : down;
        Button(r, {70, 78, 130}, {30, 34, 64});
        const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        for (int i = 0; i <= 4; ++i)
            for (int x = cx - i; x <= cx + i; ++x) {
                const int y = k == 0 ? cy - 2 + i : cy + 2 - i;
                Put(x, y, {230, 235, 255});
            }
    }
}

void PaintPageAndTicker() {
    // The page view inside a sunken frame, black within.
    const ScreenBox v = kScreenAreas[AreaPageView].frame;
    Plate(v.left, v.top, v.right, v.bottom, {10, 12, 24}, {10, 12, 24}, false);
    const ScreenBox v3 = Inset(v, 3, 3), v4 = Inset(v, 4, 4), v5 = Inset(v, 5, 5);
    Bevel(v3.left, v3.top, v3.right, v3.bottom, {2, 2, 6}, {70, 78, 130});
    Bevel(v4.left, v4.top, v4.right, v4.bottom, {0, 0, 0}, {30, 34, 60});
    for (int y = v5.top; y <= v5.bottom; ++y)
        for (int x = v5.left; x <= v5.right; ++x)
            Put(x, y, {0, 0, 0});
    // The ticker's strip, black within.
    const ScreenBox k = kScreenAreas[AreaTicker].frame;
    Plate(k.left, k.top, k.right, k.bottom, {24, 26, 48}, {14, 16, 30}, true);
    const ScreenBox kb = Inset(k, 4, 3), ki = Inset(k, 5, 4);
    Bevel(kb.left, kb.top, kb.right, kb.bottom, {2, 2, 6}, {70, 78, 130});
    for (int y = ki.top; y <= ki.bottom; ++y)
        for (int x = ki.left; x <= ki.right; ++x)
            Put(x, y, {0, 0, 0});
    // A footer line of small markers under the ticker.
    for (int x = 30; x <= 770; x += 12) {
        Blend(x, 591, {90, 100, 170}, 0.5);
        Blend(x + 1, 591, {90, 100, 170}, 0.3);
    }
}

void BuildBackground(const std::vector<std::string>& titles) {
    labelFace = OpenFace("DejaVuSans.ttf");
    boldFace = OpenFace("DejaVuSans-Bold.ttf");
    PaintBackdrop();
    PaintHeader();
    PaintStatusPanel();
    PaintMenus(titles);
    PaintTabs();
    PaintScrollbar();
    PaintPageAndTicker();
    FT_Done_Face(labelFace);
    FT_Done_Face(boldFace);
}

std::vector<uint8_t> BackgroundBmp() {
    std::vector<uint8_t> bmp(1440054, 0);
    auto put16 = [&](int at, uint32_t v) {
        bmp[at] = v & 255;
        bmp[at + 1] = v >> 8 & 255;
    };
    auto put32 = [&](int at, uint32_t v) {
        put16(at, v & 0xffff);
        put16(at + 2, v >> 16);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 1440054);
    put32(10, 54);
    put32(14, 40);
    put32(18, 800);
    put32(22, 600);
    put16(26, 1);
    put16(28, 24);
    put32(34, 1440000);
    put32(38, 2833);
    put32(42, 2833);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = screen[y * kW + x];
            uint8_t* d = bmp.data() + 54 + 2400 * (kH - 1 - y) + 3 * x;
            d[0] = p & 255;
            d[1] = p >> 8 & 255;
            d[2] = p >> 16 & 255;
        }
    return bmp;
}

// ---------------------------------------------------------------------------

// The bytes of `size` bytes at `data`, for one output of the set.
std::string_view Bytes(const void* data, size_t size) {
    return std::string_view(static_cast<const char*>(data), size);
}

// The outputs replaced together or not at all (files/whole_file.h).
void WriteFiles(const std::vector<WholeOutput>& outputs) {
    int failed = 0;
    if (WriteWholeFiles(outputs.data(), static_cast<int>(outputs.size()), &failed)) return;
    std::fprintf(stderr, "%s\n", WholeFileMessage(outputs[failed].path, errno).c_str());
    std::exit(1);
}

void ReadHotspots(const char* path) {
    std::string text, why;
    if (!ReadTextFile(path, &text, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", path, why.c_str());
        std::exit(1);
    }
    if (!ReadRecordList(path, text, &records)) std::exit(1);
}

// The page titles of the issue file's page list, in its order, for the menu
// entries, in code page 437 bytes (the page packer checks the file as a
// whole); a title with a character the font lacks stops the run at its line,
// an entry whose page the list does not have at its hotspot's line.
std::vector<std::string> ReadTitles(const char* recordsPath, const char* path) {
    IssueFile issue;
    if (!LoadIssueFile(path, &issue)) std::exit(1);
    std::vector<std::string> names;
    for (const IssuePage& p : issue.pages)
        names.push_back(p.name);
    if (!ResolvePageNames(recordsPath, &records, names)) std::exit(1);
    std::vector<std::string> titles(static_cast<size_t>(kMaxPages) + 1);
    for (size_t p = 0; p < issue.pages.size() && p < static_cast<size_t>(kMaxPages); ++p)
        titles[p + 1] = ToFontBytes(path, issue.pages[p].line, "the title", issue.pages[p].title);
    for (const HotspotRow& h : records.hotspots)
        if (h.entry && titles[static_cast<size_t>(h.number)].empty()) {
            std::fprintf(stderr, "%s:%d: page %d is a menu entry, but %s gives it no title\n",
                         recordsPath, h.line, h.number, path);
            std::exit(1);
        }
    return titles;
}

void WritePreviews(const std::string& dir) {
    auto png = [&](const char* name, const std::vector<uint32_t>& pixels, int w, int h) {
        if (!WritePng((dir + "/" + name).c_str(), pixels.data(), w, h)) {
            std::fprintf(stderr, "%s\n", WholeFileMessage(dir + "/" + name, errno).c_str());
            std::exit(1);
        }
    };
    auto grey = [](const uint8_t* pal, int i) {
        return uint32_t(pal[3 * i]) << 16 | uint32_t(pal[3 * i + 1]) << 8 | pal[3 * i + 2];
    };
    // Font sheet: 8 rows of 28 cells, each cell enlarged 4 times, on a grid.
    {
        constexpr int kZoom = 4, kCols = 28, kRows = 8, kCw = 9 * kZoom + 2, kCh = 12 * kZoom + 2;
        std::vector<uint32_t> img(static_cast<size_t>(kCols * kCw * kRows * kCh), 0x202040);
        for (int ch = 32; ch <= 255; ++ch) {
            const int cell = ch - 32, ox = (cell % kCols) * kCw + 1, oy = (cell / kCols) * kCh + 1;
            for (int y = 0; y < 12 * kZoom; ++y)
                for (int x = 0; x < 9 * kZoom; ++x) {
                    const int v = fontSheet[(y / kZoom) * kSheetW + cell * 9 + 1 + x / kZoom];
                    img[static_cast<size_t>((oy + y) * kCols * kCw + ox + x)] =
                        grey(fontPalette, v);
                }
        }
        png("font_sheet.png", img, kCols * kCw, kRows * kCh);
        // A text sample and tiled block graphics at 2x, drawn as the program would.
        const char* lines[] = {
            "The quick brown fox jumps over the lazy dog. 0123456789",
            "Monthly Chart: #1 (+3) 98% [new] {x} <a|b> ~=_ @home $5 & more!",
            "\xc9\xcd\xcd\xcd\xcb\xcd\xcd\xcd\xbb \xda\xc4\xc4\xc4\xc2\xc4\xc4\xc4\xbf "
            "\xd5\xcd\xcd\xd1\xcd\xcd\xb8 \xd6\xc4\xc4\xd2\xc4\xc4\xb7 "
            "\xdb\xdb\xdb\xdf\xdf\xdc\xdc\xdd\xde\xb0\xb0\xb1\xb1\xb2\xb2",
            "\xba   \xba   \xba \xb3   \xb3   \xb3 \xb3  \xb3  \xb3 \xba  \xba  \xba "
            "\xdb\xb0\xb1\xb2\xdb\xb2\xb1\xb0\xdb\xfe\xf9\xfa\xf8",
            "\xcc\xcd\xcd\xcd\xce\xcd\xcd\xcd\xb9 \xc3\xc4\xc4\xc4\xc5\xc4\xc4\xc4\xb4 "
            "\xc6\xcd\xcd\xd8\xcd\xcd\xb5 \xc7\xc4\xc4\xd7\xc4\xc4\xb6 "
            "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb",
            "\xc8\xcd\xcd\xcd\xca\xcd\xcd\xcd\xbc \xc0\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xd9 "
            "\xd4\xcd\xcd\xcf\xcd\xcd\xbe \xd3\xc4\xc4\xd0\xc4\xc4\xbd "
            "\x9a\x81\x84\x94\xe1\x9c\xe0\xe3\xe4\xe6\xea\xec\xf1\xf6",
        };
        constexpr int kZ = 2, kLines = 6, kLen = 64;
        std::vector<uint32_t> sample(static_cast<size_t>(kLen * 9 * kZ * kLines * 12 * kZ), 0);
        const int sw = kLen * 9 * kZ;
        for (int l = 0; l < kLines; ++l)
            for (int k = 0; lines[l][k] && k < kLen; ++k) {
                const int ch = static_cast<unsigned char>(lines[l][k]);
                for (int y = 0; y < 12 * kZ; ++y)
                    for (int x = 0; x < 9 * kZ; ++x) {
                        const int v = fontSheet[(y / kZ) * kSheetW + (ch - 32) * 9 + 1 + x / kZ];
                        sample[static_cast<size_t>((l * 12 * kZ + y) * sw + k * 9 * kZ + x)] =
                            grey(fontPalette, v);
                    }
            }
        png("font_sample.png", sample, sw, kLines * 12 * kZ);
    }
    // Intro font: 4 rows of 16 cells, enlarged 3 times.
    {
        constexpr int kZoom = 3, kCw = 16 * kZoom + 2;
        std::vector<uint32_t> img(static_cast<size_t>(16 * kCw * 4 * kCw), 0x202040);
        for (int g = 0; g < 64; ++g)
            for (int y = 0; y < 16 * kZoom; ++y)
                for (int x = 0; x < 16 * kZoom; ++x) {
                    const int v = introFont[(y / kZoom) * 1024 + 16 * g + x / kZoom];
                    img[static_cast<size_t>(((g / 16) * kCw + 1 + y) * 16 * kCw + (g % 16) * kCw +
                                            1 + x)] = grey(introPalette, v);
                }
        png("intro_font.png", img, 16 * kCw, 4 * kCw);
    }
    // Logo frames, with a grey line at the drawn columns' edges.
    {
        std::vector<uint32_t> img(800 * 130);
        for (int i = 0; i < 800 * 130; ++i)
            img[static_cast<size_t>(i)] = grey(logoPalette, logo[i]);
        for (int y = 0; y < 130; ++y) {
            img[static_cast<size_t>(y * 800 + 50)] |= 0x404040;
            img[static_cast<size_t>(y * 800 + 750)] |= 0x404040;
        }
        png("logo.png", img, 800, 130);
    }
    // The background, and with every hotspot outlined.
    {
        std::vector<uint32_t> img(screen, screen + kW * kH);
        png("background.png", img, kW, kH);
        auto mark = [&](int x, int y, uint32_t c) {
            if (x >= 0 && x < kW && y >= 0 && y < kH) img[static_cast<size_t>(y * kW + x)] = c;
        };
        for (const HotspotRow& h : records.hotspots) {
            const Rect r = RectOf(h);
            for (int x = r.x; x <= r.x + r.w; ++x) {
                mark(x, r.y, 0x00ff40);
                mark(x, r.y + r.h, 0x00ff40);
            }
            for (int y = r.y; y <= r.y + r.h; ++y) {
                mark(r.x, y, 0x00ff40);
                mark(r.x + r.w, y, 0x00ff40);
            }
        }
        auto outline = [&](int x0, int y0, int x1, int y1, uint32_t c) {
            for (int x = x0; x <= x1; ++x) {
                mark(x, y0, c);
                mark(x, y1, c);
            }
            for (int y = y0; y <= y1; ++y) {
                mark(x0, y, c);
                mark(x1, y, c);
            }
        };
        outline(24, 169, 752, 556, 0xff00ff);  // page area
        outline(765, 126, 778, 550, 0xffff00); // thumb track
        outline(266, 40, 511, 152, 0x00ffff);  // status panel
        outline(24, 569, 753, 580, 0xff8000);  // ticker
        png("background_hotspots.png", img, kW, kH);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vortella-artgen OUTDIR RECORDS MAGAZINE [--preview DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    recordsPath = argv[2];
    ReadHotspots(argv[2]);
    const std::vector<std::string> titles = ReadTitles(argv[2], argv[3]);
    std::string preview;
    for (int i = 4; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--preview") == 0) preview = argv[i + 1];

    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "vortella-artgen: FreeType did not start\n");
        return 1;
    }
    BuildFontSheet();
    BuildIntroFont();
    BuildLogo();
    BuildBackground(titles);
    const std::vector<uint8_t> bmp = BackgroundBmp();

    WriteFiles({{out + "/background.bmp", Bytes(bmp.data(), bmp.size())},
                {out + "/font_sheet.bin", Bytes(fontSheet, sizeof fontSheet)},
                {out + "/font_palette.bin", Bytes(fontPalette, sizeof fontPalette)},
                {out + "/intro_font.bin", Bytes(introFont, sizeof introFont)},
                {out + "/intro_font_palette.bin", Bytes(introPalette, sizeof introPalette)},
                {out + "/logo.bin", Bytes(logo, sizeof logo)},
                {out + "/logo_palette.bin", Bytes(logoPalette, sizeof logoPalette)}});
    if (!preview.empty()) WritePreviews(preview);
    FT_Done_FreeType(library);
    return 0;
}

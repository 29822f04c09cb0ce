// vortella-icon: paints the program's icon (the shapes of packaging/icon.svg)
// at SIZE x SIZE pixels into an RGBA PNG, each pixel from 4x4 samples, or at
// the sizes Windows uses into one .ico file (PNG images inside).
//   vortella-icon SIZE OUT.png
//   vortella-icon --ico OUT.ico
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a;
};

// The point (x, y) of the 256-unit design is inside the V.
int InsideV(double x, double y) {
    static const double p[][2] = {{60, 40},  {100, 40},  {128, 150}, {156, 40},
                                  {196, 40}, {146, 216}, {110, 216}};
    const int n = 7;
    int inside = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i][1] > y) != (p[j][1] > y) &&
            x < (p[j][0] - p[i][0]) * (y - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0])
            inside = !inside;
    }
    return inside;
}

int InsideRoundedSquare(double x, double y) {
    const double lo = 8, hi = 248, r = 40;
    if (x < lo || x > hi || y < lo || y > hi) return 0;
    double cx = x < lo + r ? lo + r : (x > hi - r ? hi - r : x);
    double cy = y < lo + r ? lo + r : (y > hi - r ? hi - r : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A bar from y0 to y0 + 24: its edge colour at the rims, its centre colour in the middle.
Colour Bar(double y, double y0, Colour edge, Colour centre) {
    double t = 1.0 - std::fabs((y - y0) / 12.0 - 1.0);
    return Colour{edge.r + (centre.r - edge.r) * t, edge.g + (centre.g - edge.g) * t,
                  edge.b + (centre.b - edge.b) * t, 1};
}

Colour Sample(double x, double y) {
    if (!InsideRoundedSquare(x, y)) return Colour{0, 0, 0, 0};
    if (InsideV(x, y)) return Colour{0xf0, 0xf0, 0xf0, 1};
    if (y >= 52 && y < 76) return Bar(y, 52, {0x60, 0x20, 0x80, 1}, {0xff, 0x80, 0xff, 1});
    if (y >= 180 && y < 204) return Bar(y, 180, {0x10, 0x40, 0x60, 1}, {0x80, 0xff, 0xff, 1});
    if (y >= 118 && y < 138) return Colour{0x30, 0xc0, 0x40, 1};
    return Colour{0x10, 0x18, 0x30, 1};
}

// The icon painted at size x size, RGBA rows top to bottom.
std::vector<unsigned char> Paint(int size) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    const int ss = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    Colour c = Sample((px + (sx + 0.5) / ss) * 256.0 / size,
                                      (py + (sy + 0.5) / ss) * 256.0 / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            unsigned char* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            out[0] = static_cast<unsigned char>(a > 0 ? std::lround(r / a) : 0);
            out[1] = static_cast<unsigned char>(a > 0 ? std::lround(g / a) : 0);
            out[2] = static_cast<unsigned char>(a > 0 ? std::lround(b / a) : 0);
            out[3] = static_cast<unsigned char>(std::lround(a * 255.0 / (ss * ss)));
        }
    return rgba;
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The icon at `size` as the bytes of an RGBA PNG file; empty on failure.
std::vector<unsigned char> PngOf(int size) {
    std::vector<unsigned char> rgba = Paint(size), file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, Append, nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& out, unsigned long v) {
    Put16(out, static_cast<unsigned>(v & 0xffff));
    Put16(out, static_cast<unsigned>(v >> 16));
}

// A Windows icon file holding the icon at the usual sizes, each image a PNG.
std::vector<unsigned char> IcoFile() {
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    const int n = static_cast<int>(sizeof sizes / sizeof sizes[0]);
    std::vector<std::vector<unsigned char>> images;
    for (int size : sizes) {
        images.push_back(PngOf(size));
        if (images.back().empty()) return {};
    }
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, 1); // an icon
    Put16(out, static_cast<unsigned>(n));
    unsigned long offset = 6 + 16ul * n;
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<unsigned char>(sizes[i] & 0xff)); // 256 is written as 0
        out.push_back(static_cast<unsigned char>(sizes[i] & 0xff));
        out.push_back(0); // no palette
        out.push_back(0);
        Put16(out, 1);  // planes
        Put16(out, 32); // bits per pixel
        Put32(out, images[i].size());
        Put32(out, offset);
        offset += images[i].size();
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const int ico = argc == 3 && std::strcmp(argv[1], "--ico") == 0;
    if (argc != 3 || (!ico && (std::atoi(argv[1]) < 8 || std::atoi(argv[1]) > 1024))) {
        std::fprintf(stderr, "usage: vortella-icon SIZE OUT.png | vortella-icon --ico OUT.ico\n");
        return 2;
    }
    std::vector<unsigned char> file = ico ? IcoFile() : PngOf(std::atoi(argv[1]));
    FILE* f = std::fopen(argv[2], "wb");
    if (!f || file.empty() || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
        if (f) std::fclose(f);
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

/*
 * Encodes the pixels row by row with libpng, whose output PutBytes passes into a WholeFile, so the
 * picture takes its final name only after the last chunk is written.
 */
#include "files/png.h"

#include "files/whole_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// libpng's bytes through the whole file, which keeps the reason a write
// failed; a failed write stops libpng (its error jumps back to WritePng).
void PutBytes(png_structp png, png_bytep data, png_size_t size) {
    if (!WholeFileWrite(static_cast<WholeFile*>(png_get_io_ptr(png)), data, size))
        png_error(png, "Write Error");
}
void FlushNothing(png_structp) {} // WholeFileClose flushes and checks

} // namespace

int WritePng(const char* path, const uint32_t* pixels, int width, int height) {
    WholeFile f;
    if (!WholeFileOpen(&f, path)) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order matters: the jump buffer lives inside png, so both structures must exist before
    // setjmp. A later libpng error comes back here with a non-zero result and shares the clean-up
    // of a failed creation.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        WholeFileClose(&f, 0);
        return 0;
    }
    png_set_write_fn(png, &f, PutBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixels[static_cast<size_t>(y) * width + x];
            // Each cast keeps the low 8 bits, so 0x00FFCC80 becomes the bytes FF, CC, 80 and the
            // top byte is dropped.
            row[3 * x] = static_cast<png_byte>(c >> 16);
            row[3 * x + 1] = static_cast<png_byte>(c >> 8);
            row[3 * x + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing has to follow png_write_end, which still sends bytes through f.
    return WholeFileClose(&f, 1);
}

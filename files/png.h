// Writes an 800x600-style 0x00RRGGBB picture to an 8-bit RGB PNG file.
#pragma once
#include <cstdint>

// 1 on success, 0 when the file cannot be written (whole_file.h: nothing
// is left under its name, and errno holds the reason).
int WritePng(const char* path, const uint32_t* pixels, int width, int height);

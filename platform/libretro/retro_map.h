// What the libretro input's values mean to the magazine: the keyboard's key
// codes as its virtual keys (display/keys.h), and the pointer's coordinates
// as picture pixels. The core reads them so; the test frontend
// (tests/frontend.cpp) gives them so.
#pragma once
#include <cstdint>
#include <string>

#include "display/keys.h"
#include "tools/common/text.h"

#include <libretro.h>

struct RetroKeyMapping {
    unsigned retroKey;
    int vk;
};

// The keys the magazine reads besides the digits and letters.
inline constexpr RetroKeyMapping kRetroKeys[] = {
    {RETROK_TAB, VK_TAB},       {RETROK_RETURN, VK_RETURN}, {RETROK_ESCAPE, VK_ESCAPE},
    {RETROK_SPACE, VK_SPACE},   {RETROK_PAGEUP, VK_PRIOR},  {RETROK_PAGEDOWN, VK_NEXT},
    {RETROK_END, VK_END},       {RETROK_HOME, VK_HOME},     {RETROK_LEFT, VK_LEFT},
    {RETROK_UP, VK_UP},         {RETROK_RIGHT, VK_RIGHT},   {RETROK_DOWN, VK_DOWN},
    {RETROK_LSHIFT, VK_LSHIFT}, {RETROK_RSHIFT, VK_RSHIFT},
};

// The virtual key of a libretro key code, -1 for one the magazine does not read.
inline int RetroVirtualKey(unsigned keycode) {
    for (const RetroKeyMapping& k : kRetroKeys)
        if (k.retroKey == keycode) return k.vk;
    if (keycode >= RETROK_0 && keycode <= RETROK_9)
        return '0' + static_cast<int>(keycode - RETROK_0);
    if (keycode >= RETROK_a && keycode <= RETROK_z)
        return 'A' + static_cast<int>(keycode - RETROK_a);
    return -1;
}

// The libretro key code of a virtual key, 0 (RETROK_UNKNOWN) for none.
inline unsigned RetroKeyOf(int vk) {
    for (const RetroKeyMapping& k : kRetroKeys)
        if (k.vk == vk) return k.retroKey;
    if (vk >= '0' && vk <= '9') return RETROK_0 + static_cast<unsigned>(vk - '0');
    if (vk >= 'A' && vk <= 'Z') return RETROK_a + static_cast<unsigned>(vk - 'A');
    return RETROK_UNKNOWN;
}

// A pointer reading that is no place on the picture (off it, or none).
inline constexpr int kRetroNoPointer = -0x8000;

// A pointer coordinate (-0x7fff..0x7fff across the picture) as a picture
// pixel 0..size-1.
inline int RetroPointerPixel(int coordinate, int size) {
    const int64_t p = (static_cast<int64_t>(coordinate) + 0x7fff) * size / 0xfffe;
    return p < 0 ? 0 : p > size - 1 ? size - 1 : static_cast<int>(p);
}
// The smallest coordinate that lands on a pixel.
inline int RetroPointerCoordinate(int pixel, int size) {
    return static_cast<int>((static_cast<int64_t>(pixel) * 0xfffe + size - 1) / size) - 0x7fff;
}

// "HH:MM:SS" as hours, minutes, seconds (the time of day the clock starts
// at); false for anything else.
inline bool RetroParseTimeOfDay(const char* text, int* hours, int* minutes, int* seconds) {
    const std::string t = text;
    const size_t a = t.find(':');
    const size_t b = a == std::string::npos ? a : t.find(':', a + 1);
    return b != std::string::npos && ParseInt(t.substr(0, a), 0, 23, hours) &&
           ParseInt(t.substr(a + 1, b - a - 1), 0, 59, minutes) &&
           ParseInt(t.substr(b + 1), 0, 59, seconds);
}

// What the libretro input's values mean to the magazine: the keyboard's key
// codes as its virtual keys (display/keys.h), and the pointer's coordinates
// as picture pixels. The core reads them so; the test frontend
// (tests/frontend.cpp) gives them so.
#pragma once
#include <cstdint>
#include <string>

#include "display/keys.h"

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
// at), each one or two digits; false for anything else or out of range.
inline bool RetroParseTimeOfDay(const char* text, int* hours, int* minutes, int* seconds) {
    int* fields[3] = {hours, minutes, seconds};
    const int most[3] = {23, 59, 59};
    for (int f = 0; f < 3; ++f) {
        int value = 0, digits = 0;
        for (; *text >= '0' && *text <= '9' && digits < 3; ++text, ++digits)
            value = value * 10 + (*text - '0');
        if (digits < 1 || digits > 2 || value > most[f]) return false;
        if (*text != (f < 2 ? ':' : '\0')) return false;
        if (f < 2) ++text;
        *fields[f] = value;
    }
    return true;
}

// Virtual key codes, as the asynchronous key state knows them.
#pragma once

enum VirtualKey {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    // Letter keys are their upper-case ASCII codes: 'A' (0x41) .. 'Z' (0x5A).
};

inline constexpr int kKeyCount = 256;

// Virtual key codes, as the asynchronous key state knows them.
#pragma once

enum VirtualKey {
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    // Digit keys are their ASCII codes: '0' (0x30) .. '9' (0x39).
    // Letter keys are their upper-case ASCII codes: 'A' (0x41) .. 'Z' (0x5A).
};

inline constexpr int kKeyCount = 256;

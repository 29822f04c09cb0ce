/*
 * Turns a script name, a browser key code or a USB usage into one virtual key code. Each lookup
 * scans the same constant table first, then works out letters and digits by arithmetic, relying on
 * their virtual key codes being their ASCII characters. Nothing is modified, so calls may come in
 * any order.
 */
#include "host/key_names.h"

#include "display/keys.h"

namespace {

// One row per physical key, so a vk may repeat: both Enter keys give VK_RETURN.
struct KeyName {
    int vk;
    const char* script; // its name in a capture script, or nullptr
    const char* alias;  // a second script name, or nullptr
    const char* code;   // KeyboardEvent.code
    int usage;          // USB HID keyboard usage
};

// The keys beside the letters and digits, which follow the rules below.
constexpr KeyName kKeyNames[] = {
    {VK_ESCAPE, "ESC", "ESCAPE", "Escape", 41},
    {VK_RETURN, "RETURN", "ENTER", "Enter", 40},
    {VK_RETURN, nullptr, nullptr, "NumpadEnter", 88},
    {VK_SPACE, "SPACE", nullptr, "Space", 44},
    {VK_TAB, "TAB", nullptr, "Tab", 43},
    {VK_UP, "UP", nullptr, "ArrowUp", 82},
    {VK_DOWN, "DOWN", nullptr, "ArrowDown", 81},
    {VK_LEFT, "LEFT", nullptr, "ArrowLeft", 80},
    {VK_RIGHT, "RIGHT", nullptr, "ArrowRight", 79},
    {VK_PRIOR, "PGUP", "PAGEUP", "PageUp", 75},
    {VK_NEXT, "PGDN", "PAGEDOWN", "PageDown", 78},
    {VK_HOME, "HOME", nullptr, "Home", 74},
    {VK_END, "END", nullptr, "End", 77},
    {VK_LSHIFT, "SHIFT", "LSHIFT", "ShiftLeft", 225},
    {VK_RSHIFT, "RSHIFT", nullptr, "ShiftRight", 229},
};

// Letters: usages 4 (A) .. 29 (Z); digits: 30 (1) .. 38 (9), then 39 (0).
constexpr int kUsageA = 4, kUsageZ = 29, kUsage1 = 30, kUsage0 = 39;

// The null test must come first, as a string_view cannot be compared with a null pointer. Case
// counts: "esc" finds nothing.
int Same(const char* a, std::string_view b) {
    return a && b == a;
}

} // namespace

int KeyOfScriptName(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (Same(k.script, name) || Same(k.alias, name)) return k.vk;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') return c;
        if (c >= 'A' && c <= 'Z') return c;
        // 'a' is 97, so 97 - 97 + 65 gives 'A'.
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    }
    return -1;
}

int KeyOfCode(std::string_view code) {
    for (const KeyName& k : kKeyNames)
        if (Same(k.code, code)) return k.vk;
    // The length test keeps code[3] in range and rejects longer names.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return code[3];
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5];
    return -1;
}

int KeyOfUsage(int usage) {
    for (const KeyName& k : kKeyNames)
        if (k.usage == usage) return k.vk;
    if (usage >= kUsageA && usage <= kUsageZ) return 'A' + (usage - kUsageA);
    // Usage 39 would give ':' here, so 0 is handled apart.
    if (usage >= kUsage1 && usage < kUsage0) return '1' + (usage - kUsage1);
    if (usage == kUsage0) return '0';
    return -1;
}

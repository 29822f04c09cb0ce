// One key under its capture-script name and its browser code gives one
// virtual key; names that are no key of the program give none.
#include <gtest/gtest.h>

#include <string_view>

#include "display/keys.h"
#include "host/key_names.h"

namespace {

using namespace std::string_view_literals;

// Several names may share one key: SHIFT means the left one, and both Enter keys give VK_RETURN. A
// single letter is accepted in lower case as well, as the row for m shows, whereas the next test
// refuses esc.
TEST(KeyNames, ScriptNamesAndBrowserCodesAgree) {
    struct Case {
        const char* script;
        const char* code;
        int vk;
    } cases[] = {
        {"ESC", "Escape", VK_ESCAPE},
        {"ESCAPE", "Escape", VK_ESCAPE},
        {"RETURN", "Enter", VK_RETURN},
        {"ENTER", "NumpadEnter", VK_RETURN},
        {"SPACE", "Space", VK_SPACE},
        {"TAB", "Tab", VK_TAB},
        {"UP", "ArrowUp", VK_UP},
        {"DOWN", "ArrowDown", VK_DOWN},
        {"LEFT", "ArrowLeft", VK_LEFT},
        {"RIGHT", "ArrowRight", VK_RIGHT},
        {"PGUP", "PageUp", VK_PRIOR},
        {"PAGEUP", "PageUp", VK_PRIOR},
        {"PGDN", "PageDown", VK_NEXT},
        {"PAGEDOWN", "PageDown", VK_NEXT},
        {"HOME", "Home", VK_HOME},
        {"END", "End", VK_END},
        {"SHIFT", "ShiftLeft", VK_LSHIFT},
        {"LSHIFT", "ShiftLeft", VK_LSHIFT},
        {"RSHIFT", "ShiftRight", VK_RSHIFT},
        {"A", "KeyA", 'A'},
        {"m", "KeyM", 'M'},
        {"Z", "KeyZ", 'Z'},
        {"0", "Digit0", '0'},
        {"9", "Digit9", '9'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyOfScriptName(c.script), c.vk) << c.script;
        EXPECT_EQ(KeyOfCode(c.code), c.vk) << c.code;
    }
}

TEST(KeyNames, NoKeyForNamesOfOtherKeysOrNearMisses) {
    // The sv suffix keeps the full length, so "ESC\0" has four characters and must not match ESC;
    // a plain C string would end at the zero.
    for (std::string_view name :
         {""sv, "esc"sv, "F1"sv, "AB"sv, "10"sv, "ESC\0"sv, "KeyA"sv, "PageDown"sv})
        EXPECT_EQ(KeyOfScriptName(name), -1) << name;
    // Matching is exact in case and length, and the two sets of names do not mix: ESC and A are
    // script names, just as KeyA and PageDown above are codes.
    for (std::string_view code :
         {""sv, "F11"sv, "Keya"sv, "KeyAB"sv, "Digit10"sv, "Numpad1"sv, "ESC"sv, "A"sv})
        EXPECT_EQ(KeyOfCode(code), -1) << code;
}

} // namespace

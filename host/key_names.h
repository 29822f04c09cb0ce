// The keys the program takes, each under the names every side knows it by:
// our virtual key code (keys.h), its name in a capture script, the physical
// key's name in the browser's KeyboardEvent.code, and its USB HID keyboard
// usage, which SDL's scancodes are. A backend looks up its own name for a
// key here; the capture tool reads its scripts' key names from here.
#pragma once

#include <string_view>

// The virtual key a capture script names: "ESC", "PGDN", "SHIFT", "A" or
// "a", "7"; -1 for a name it does not know.
int KeyOfScriptName(std::string_view name);

// The virtual key of a browser's KeyboardEvent.code: "Escape", "PageDown",
// "ShiftLeft", "KeyA", "Digit7"; -1 for a key the program does not take.
int KeyOfCode(std::string_view code);

// The virtual key of a USB HID keyboard usage (an SDL scancode): 41 Escape,
// 78 Page Down, 225 left Shift, 4 A, 36 the digit 7; -1 for a key the
// program does not take.
int KeyOfUsage(int usage);

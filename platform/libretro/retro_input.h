// The libretro frontend's input as the magazine's: its keyboard (the same
// keys as on the desktop), its pointer (a touch screen's or a mouse's,
// absolute over the picture: a tap is a click), the mouse's button and
// wheel, and the joypad (retro_input.cpp names its map), turned into window
// messages and key changes of the input queue (host/input.h). The core's
// loop takes them in before each pass (TakePassInput, one message for each
// present), as the headless host takes its script's.
#pragma once
#include <cstdint>

// Reads the frontend's state after its poll: device, index, id as in
// libretro's input state callback (port 0).
using RetroStateReader = int (*)(unsigned device, unsigned index, unsigned id);

// Nothing held, nothing queued, no pointer seen yet.
void RetroInputReset();
// A key event from the frontend's keyboard callback (a libretro key code),
// kept for the next RetroInputTake.
void RetroInputKeyboardEvent(unsigned keycode, int down);
// One poll's input: the keyboard's events kept since the last (and, with
// keyState 1, for a frontend without the keyboard callback, the keys' state
// read), then the pointer's move, the joypad's keys, the wheel's notches and
// the button's change, in that order, into the queue.
void RetroInputTake(RetroStateReader read, int keyState);

// Tells the frontend what the joypad's buttons do (its input descriptors).
// `environment` is libretro's environment callback.
void RetroDescribeInput(bool (*environment)(unsigned, void*));

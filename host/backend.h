// What a host's display backend does for the host's own loop (input, pass,
// present, pace: app/program.h), and what it gives the half of the seam
// that all backends share (host/seam.cpp). The core never includes this.
#pragma once
#include <cstdint>

// The next pass's input taken in: what the platform told since (key
// changes, window messages into the queue), and of the queue one message
// for each picture presented since the last time (none before the first).
void TakePassInput();
// Shows the 800x600 0x00RRGGBB frame while the window can be seen (not
// minimised or hidden, with or without the focus).
void PresentFrame(const uint32_t* frame);
// Sleeps for `ms` milliseconds.
void PauseMs(int ms);

// Takes in the key changes that are waiting, ahead of the window messages
// (the key state is asynchronous); nothing when they arrive by themselves.
void BackendTakeKeyEvents();
// The backend's own note of an error the program reports (a record of it,
// the browser's console); the box itself is the program's.
void BackendReportError(const char* title, const char* text);

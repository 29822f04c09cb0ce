// What a display backend gives the half of the seam that all backends share
// (display/seam.cpp). Only display/ includes this.
#pragma once

// Takes in the key changes that are waiting, ahead of the window messages
// (the key state is asynchronous); nothing when they arrive by themselves.
void BackendTakeKeyEvents();
// The backend's own note of an error the program reports (a record of it,
// the browser's console); the box itself is the program's.
void BackendReportError(const char* title, const char* text);

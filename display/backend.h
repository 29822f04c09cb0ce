// What a display backend gives the half of the seam that all backends share
// (display/seam.cpp). Only display/ includes this.
#pragma once

// Takes in the key changes that are waiting, ahead of the window messages
// (the key state is asynchronous); nothing when they arrive by themselves.
void BackendTakeKeyEvents();
// Shows the modal error box where the backend can show one.
void BackendErrorBox(const char* title, const char* text);

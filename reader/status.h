// The status panel: issue title, selected page, tune and composer (or the
// mute note), and the local time, redrawn every frame.
#pragma once

void DrawStatusWindow();

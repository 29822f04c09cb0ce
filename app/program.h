// The program's flow: the start-up sequence, the intro loop, the hand-over,
// the magazine loop, the end. RunProgram is all of it; the pieces are here
// so that tests can walk through them.
#pragma once

// The whole run; returns the exit code: 0 after the magazine, -1 when the
// display cannot be opened.
int RunProgram();

// The runtime set-up and the start-up sequence. 1 when the magazine can run,
// 0 when the display could not be opened (nothing shown or played).
int StartUp();
// Frames until Esc is newly down or the left button is down.
void IntroLoop();
// The SID tune stops, 50 ms pass, the first XM tune starts.
void HandOver();
// Frames until Esc is newly down or the close tab asked to leave.
void MagazineLoop();
// The test at the top of a magazine pass: 1 when the loop is to end.
int MagazineShouldEnd();
// One magazine pass after its test: compose the picture, present, pause.
void MagazineFrame();
// The picture of one magazine pass, in stacking order, without the present.
void ComposeMagazineFrame();
// Configures and opens the display; 0 when it cannot be opened.
int OpenScreen();
// The key's state reads exactly 0x8001: down now, and went down since the
// previous query.
int KeyNewlyDown(int vk);

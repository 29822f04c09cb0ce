// What a host may ask of the magazine beyond stepping its flow: what it
// shows (the page chosen, the tune playing, their titles), where its
// controls lie for a touch screen, where its text is scrolled to and what a
// page's lines read (a host's own text view and search), and the end of a
// run. Reads only, but for StopMusic; answers for the magazine's stage (0
// or empty before the hand-over is over). The browser's page asks these.
#pragma once
#include <cstdint>
#include <string>

// 1 while the magazine's passes run (after the hand-over, before the end).
int MagazineRuns();
// The page chosen (1..PageCount) and the tune chosen (1..), 0 before the
// magazine runs; the tune heard: the tune chosen, 0 while muted.
int32_t ChosenPage();
int32_t ChosenTune();
int32_t HeardTune();
// The issue's page count; a page's title, a tune's title and composer as
// UTF-8 (empty for none).
int32_t IssuePageCount();
std::string PageTitleText(int32_t page);
std::string TuneTitleText(int32_t tune);
std::string TuneComposerText(int32_t tune);

// 1 when a finger at picture pixel (x, y) lies on page text that scrolls,
// in the magazine: there the finger moves the text rather than pressing.
int TouchScrollsAt(int x, int y);
// The controls a finger may tap in the magazine (none before it runs): the
// hotspots in the record list's order, then the scrollbar's track on a page
// that scrolls. Field 0..3 of control 0..ControlCount()-1 is its box in
// picture pixels, x, y, w, h, covering x..x+w and y..y+h; field 4 what a
// finger held on it does: 0 nothing but a tap, 1 acts while it stays there
// (an arrow), 2 drags (the track); -1 for anything else.
int ControlCount();
int ControlField(int control, int field);
// The finger scrolling the magazine has taken in so far, in picture pixels.
int FingerScrollTaken();
// The scroll position of the shown page, in picture pixels from its top
// (the view it opens with), and its first line in view.
int ScrollPosition();
int32_t FirstLineShown();
// How many lines page p shows (0 for no page), and its line `line` (0 up)
// as UTF-8, as the magazine shows it (a colour tag as an empty line).
int PageLineCount(int32_t page);
std::string PageLineText(int32_t page, int line);

// The end of a run: whatever plays stops (the XM tune, the SID tune).
void StopMusic();

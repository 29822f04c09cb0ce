// Reading from the keyboard: paging, the ends of the page, the next and
// previous page, the mute and the tunes. Read once a frame from the
// asynchronous key state, as the scroll keys are.
#pragma once
#include <cstdint>

// A page key moves the text by the view less two lines: 31 lines, 372 pixels.
inline constexpr int32_t kPageKeyLines = 31;
// A move by a page key or to an end glides there over this many frames.
inline constexpr int32_t kGlideFrames = 8;
// A held PgDn / PgUp / Space pages again after this many frames, then every
// kPageRepeatEvery frames.
inline constexpr int32_t kPageRepeatDelay = 30;
inline constexpr int32_t kPageRepeatEvery = 8;

// No glide; the next frame takes no key's press (one down or tapped before
// the magazine's first frame pages only when pressed again).
void ResetReadingKeys();
// Once a frame, after HandleArrowKeys: PgDn and Space a view down, PgUp and
// Shift+Space a view up, Home and End to the top and the end (not during a
// page change, on pages that scroll): the top is the view the page opens
// with, the end where Down held from there stops. Tab and Shift+Tab the next
// and previous page (1..PageCount, round); M the mute; 1..TuneCount the
// tunes. Then a step of the glide.
void HandleReadingKeys();

// The scroll position in pixels: 12 * firstLine - fineOffset.
int32_t ScrollPixels();
// The top Home and PgUp glide to: the view a page opens with, 11 pixels.
int32_t ScrollTopPixels();
// Sets firstLine and fineOffset for a position from -3 up (fineOffset 0..11,
// 1..3 above 0; past the last first line's position, on a page that
// scrolls, firstLine stays there and fineOffset goes below 0, as a held Down
// leaves them).
void SetScrollPixels(int32_t pixels);
// The shown page from line `line` at the view's top, as its first line
// stands in the view the page opens with (0 and that line: the opening view
// itself, where Home goes; past the end: where a held Down stops; a page
// that does not scroll stays at its start), with no glide under way: where
// a preview, a capture, a link or a search opens a page part way down.
void ShowLineFirst(int32_t line);
// The magazine on page p (1..PageCount, else page 1) from its line `line` at
// once, without the wipe (a preview's or a link's start, a place kept from
// a visit before): selected and shown, the whole picture drawn anew.
void ShowPageAt(int32_t page, int32_t line);
// The page after / before p in the menu's order, wrapping round.
int32_t NextPage(int32_t page);
int32_t PreviousPage(int32_t page);

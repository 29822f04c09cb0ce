// The record list as an author writes it (an issue's records.txt): the
// pointer sprites' rows, then one line a hotspot with its rectangle, its glow
// colour and what a click on it does. The page packer checks it against the
// pages and packs it (tools/pagec); the art generator draws the menu from it
// (tools/artgen).
//
// A hotspot line:  x y w h r g b ACTION [LOOK] [mark R G B]
//   ACTION  page NAME | page N | mute | close | up | down | tune N
//           (a page by its name in the issue file's page list, or by its
//           place in that list)
//   LOOK    for a page only: "entry" (a menu entry: a button with the page's
//           number and title) or "tab LABEL" (a small tab with LABEL on
//           it); without one the hotspot is not drawn at all
//   mark    the colour the reader lays over it while its action is the
//           current one (its page chosen, the music muted, its tune playing)
#pragma once
#include <string>
#include <vector>

#include "content/format/format.h"

struct HotspotRow {
    int line; // in the file, for reports
    int x, y, w, h, r, g, b;
    int action, number;   // HotspotAction; the page or tune, else 0
    std::string pageName; // a page named, not numbered: its number set by ResolvePageNames
    bool entry;           // drawn as a menu entry
    std::string tab;      // drawn as a tab with this label, when not empty
    bool marked;
    int markR, markG, markB;
};

struct RecordList {
    int sprites[kSpriteCount * kSpriteValues];
    std::vector<HotspotRow> hotspots; // in the file's order, hotspot 1 first
};

// Reads and checks the text of a record list named `name` in its reports
// ("name:line: reason" on stderr): each number in its range, each row
// whole, every action known, the mute, close and arrow hotspots once and
// each tune's tab at most once, no two hotspots on one pixel and none on a fixed area of
// the screen (kScreenAreas' frames). False after any problem.
bool ReadRecordList(const std::string& name, const std::string& text, RecordList* list);

// Gives each hotspot that names its page (page NAME) the page's number, its
// place in `pageNames` (the issue file's page list, in order). False after a
// name the list does not have, reported at the hotspot's line.
bool ResolvePageNames(const std::string& name, RecordList* list,
                      const std::vector<std::string>& pageNames);

// Checks the hotspots against an issue of `pageCount` pages: every page has
// a hotspot, no hotspot opens a page that is not there. False after a problem.
bool CheckHotspotPages(const std::string& name, const RecordList& list, int pageCount);
// Checks the hotspots against the tunes an issue lists (tune n's name at
// tunes[n - 1]): every tune has its tab, no hotspot plays a tune that is not
// there. False after a problem.
bool CheckHotspotTunes(const std::string& name, const RecordList& list,
                       const std::vector<std::string>& tunes);

// The list as the program reads it: every value a 32-bit little-endian
// integer, in the order content/format/format.h gives.
std::string PackRecordList(const RecordList& list);

/*
 * Reads an author's record list (sprite rows, then hotspot lines), checks it and packs it into
 * 32-bit values. ReadRecordList has ReadRectangle and ReadAction fill a HotspotRow from each
 * hotspot line, then CheckPlaces and CheckOnce compare the rows with each other. ResolvePageNames
 * has to run before CheckHotspotPages and PackRecordList, because a page given by name has the
 * number 0 until then. Reports raise the shared counter errors, and the reading and checking
 * functions compare it before and after to find their result.
 */
#include "tools/common/records.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>

#include "tools/common/text.h"

namespace {

// Grows over the whole run and is not reset, so a function must compare it with the value it had
// on entry, not with 0.
int errors = 0;

void Report(const std::string& name, int line, const std::string& reason) {
    std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), line, reason.c_str());
    ++errors;
}

std::string Range(const char* what, long long lo, long long hi) {
    return std::string(what) + " " + std::to_string(lo) + ".." + std::to_string(hi);
}

// The words of a line before its '#'.
std::vector<std::string> Words(const std::string& line) {
    // The cut is made at the first '#' anywhere in the line, so no word, a tab's label included,
    // can hold one.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Both edges belong to the rectangle: x 10 with w 5 covers 10..15, so it meets one that starts at
// 15 but not one at 16. A width of 0 is still one pixel.
bool Overlap(const HotspotRow& a, int left, int top, int right, int bottom) {
    return a.x <= right && a.x + a.w >= left && a.y <= bottom && a.y + a.h >= top;
}

// One hotspot line's words after the rectangle and colour: the action, its
// look and its mark. False after a problem, reported.
bool ReadAction(const std::string& name, const std::vector<std::string>& w, HotspotRow& row) {
    // Words 0..6 are the rectangle and colour, which puts the action at 7; ReadRecordList has made
    // sure of at least eight words. From here on i is the first word not yet used.
    size_t i = 7;
    const std::string& word = w[i++];
    row.action = ActionNone;
    // The action's value is also its index in kActionWords, so the two have to stay in step.
    for (int a = ActionPage; a <= ActionTune; ++a)
        if (word == kActionWords[a]) row.action = a;
    if (row.action == ActionNone) {
        Report(name, row.line,
               "unknown action \"" + word + "\" (page N, mute, close, up, down or tune N)");
        return false;
    }
    // A word that starts with a small letter is a page's name and leaves number at 0 for
    // ResolvePageNames; anything else must be a number within the format's room. Whether the issue
    // has that many pages or tunes is checked later, by CheckTargets.
    if (row.action == ActionPage && i < w.size() && w[i][0] >= 'a' && w[i][0] <= 'z') {
        row.pageName = w[i++];
    } else if (row.action == ActionPage || row.action == ActionTune) {
        const int most = row.action == ActionPage ? kMaxPages : kMaxTunes;
        if (i >= w.size() || !ParseInt(w[i], 1, most, &row.number)) {
            Report(name, row.line,
                   word + " needs its number, " + Range("a whole number", 1, most) +
                       (i < w.size() ? ", not \"" + w[i] + "\"" : ""));
            return false;
        }
        ++i;
    }
    // Only a page takes a look. After another action "entry" or "tab" stays unread and is reported
    // as left over.
    if (row.action == ActionPage && i < w.size() && w[i] == "entry") {
        row.entry = true;
        ++i;
    } else if (row.action == ActionPage && i < w.size() && w[i] == "tab") {
        // "mark" here means that the label was forgotten, so no tab can be labelled "mark".
        if (++i >= w.size() || w[i] == "mark") {
            Report(name, row.line, "a tab needs its label");
            return false;
        }
        row.tab = w[i++];
    }
    if (i < w.size() && w[i] == "mark") {
        if (row.action != ActionPage && row.action != ActionMute && row.action != ActionTune) {
            Report(name, row.line, word + " has no state to mark (only page, mute and tune do)");
            return false;
        }
        int* rgb[3] = {&row.markR, &row.markG, &row.markB};
        // The step comes before the read, so the first one passes "mark" itself and the loop ends
        // on the third level; the step after the loop passes that.
        for (int k = 0; k < 3; ++k)
            if (++i >= w.size() || !ParseInt(w[i], 0, 255, rgb[k])) {
                Report(name, row.line, "a mark is three colour levels 0..255: mark R G B");
                return false;
            }
        row.marked = true;
        ++i;
    }
    // Each part above has moved i past what it used, so a word still here belongs to none of them.
    if (i < w.size()) {
        Report(name, row.line, "word \"" + w[i] + "\" left over");
        return false;
    }
    return true;
}

// The rectangle and glow colour, each number in its range.
bool ReadRectangle(const std::string& name, const std::vector<std::string>& w, HotspotRow& row) {
    struct Field {
        const char* what;
        int* value;
        int lo, hi;
    };
    // Read before the other fields, because the limits of w and h depend on them.
    if (!ParseInt(w[0], 0, 799, &row.x) || !ParseInt(w[1], 0, 599, &row.y)) {
        Report(name, row.line,
               "x is a whole number 0..799 and y 0..599, not \"" + w[0] + "\" \"" + w[1] + "\"");
        return false;
    }
    // The limits keep the far edge on the screen: x 700 leaves 0..99 for w. The table can only be
    // built once x and y have their values.
    const Field fields[5] = {{"w (x + w at most 799)", &row.w, 0, 799 - row.x},
                             {"h (y + h at most 599)", &row.h, 0, 599 - row.y},
                             {"r", &row.r, 0, 255},
                             {"g", &row.g, 0, 255},
                             {"b", &row.b, 0, 255}};
    for (int k = 0; k < 5; ++k)
        if (!ParseInt(w[2 + k], fields[k].lo, fields[k].hi, fields[k].value)) {
            Report(name, row.line,
                   std::string(fields[k].what) + " is " +
                       Range("a whole number", fields[k].lo, fields[k].hi) + " here, not \"" +
                       w[2 + k] + "\"");
            return false;
        }
    return true;
}

// Two hotspots on one pixel, or one on a fixed area.
void CheckPlaces(const std::string& name, const RecordList& list) {
    for (size_t k = 0; k < list.hotspots.size(); ++k) {
        const HotspotRow& h = list.hotspots[k];
        const std::string which = "hotspot " + std::to_string(k + 1);
        // Looks only at earlier hotspots, so each pair is compared once and reported at the later
        // line.
        for (size_t j = 0; j < k; ++j) {
            const HotspotRow& o = list.hotspots[j];
            if (Overlap(h, o.x, o.y, o.x + o.w, o.y + o.h))
                Report(name, h.line,
                       which + " lies on hotspot " + std::to_string(j + 1) + " (line " +
                           std::to_string(o.line) + "): no two hotspots may share a pixel");
        }
        for (const ScreenArea& a : kScreenAreas) {
            const ScreenBox& f = a.frame;
            if (Overlap(h, f.left, f.top, f.right, f.bottom))
                Report(name, h.line,
                       which + " lies on " + std::string(a.name) + " (" + std::to_string(f.left) +
                           ".." + std::to_string(f.right) + ", " + std::to_string(f.top) + ".." +
                           std::to_string(f.bottom) + "): the menu art has no room there");
        }
    }
}

// The mute, close and arrow hotspots, each once, and each tune's tab at
// most once.
void CheckOnce(const std::string& name, const RecordList& list, int lastLine) {
    struct Need {
        int action, number;
        std::string what;
    };
    // These four take no number, so their rows keep the 0 they were started with and match on it.
    std::vector<Need> needs = {{ActionMute, 0, "mute"},
                               {ActionClose, 0, "close"},
                               {ActionUp, 0, "up"},
                               {ActionDown, 0, "down"}};
    for (int t = 1; t <= kMaxTunes; ++t)
        needs.push_back({ActionTune, t, "tune " + std::to_string(t)});
    for (const Need& n : needs) {
        // The line of the first match, 0 while there is none. Every later match is reported
        // against that same line.
        int first = 0;
        for (const HotspotRow& h : list.hotspots) {
            if (h.action != n.action || h.number != n.number) continue;
            if (first)
                Report(name, h.line,
                       "a second " + n.what + " hotspot (the first is on line " +
                           std::to_string(first) + ")");
            else
                first = h.line;
        }
        // A tune without a tab is no fault here, as the number of tunes in the issue is not known
        // yet; CheckHotspotTunes looks for that.
        if (!first && n.action != ActionTune) Report(name, lastLine, "no " + n.what + " hotspot");
    }
}

} // namespace

bool ReadRecordList(const std::string& name, const std::string& text, RecordList* list) {
    const int before = errors;
    const std::vector<std::string> lines = SplitLines(text);
    list->hotspots.clear();
    int spriteRows = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::vector<std::string> w = Words(lines[i]);
        if (w.empty()) continue;
        // Position alone tells the two kinds of line apart: the first 80 lines with words are
        // sprite rows, whatever they hold.
        if (spriteRows < kSpriteCount * kSpriteSide) {
            if (w.size() != kSpriteSide) {
                Report(name, lineNo,
                       "a sprite row has 16 values, not " + std::to_string(w.size()) +
                           " (the five sprites' 80 rows come first)");
            } else {
                // The rows lie one after another in one array: with 16 values to a row, value 3 of
                // row 17 (both from 0) goes to 17 * 16 + 3 = 275.
                for (int k = 0; k < kSpriteSide; ++k)
                    if (!ParseInt(w[k], 0, 3, &list->sprites[spriteRows * kSpriteSide + k])) {
                        Report(name, lineNo, "sprite value \"" + w[k] + "\" is not 0..3");
                        break;
                    }
            }
            // A faulty row counts as well; otherwise the first hotspot line would be taken for the
            // missing sprite row.
            ++spriteRows;
            continue;
        }
        // The braces set the numbers to 0 and the flags to false, which later steps rely on for
        // whatever the line does not give.
        HotspotRow row{};
        row.line = lineNo;
        if (w.size() < 8) {
            Report(name, lineNo, "a hotspot is x y w h r g b and an action");
            continue;
        }
        // A line with a fault is not added; reading goes on with the next one.
        if (!ReadRectangle(name, w, row) || !ReadAction(name, w, row)) continue;
        if (static_cast<int>(list->hotspots.size()) == kMaxHotspots) {
            Report(name, lineNo,
                   "more than the " + std::to_string(kMaxHotspots) +
                       " hotspots the program has room for");
            break;
        }
        list->hotspots.push_back(row);
    }
    const int last = static_cast<int>(lines.size());
    if (spriteRows < kSpriteCount * kSpriteSide) {
        Report(name, last,
               "the list ends after " + std::to_string(spriteRows) +
                   " sprite rows; the five sprites take 80 rows of 16 values");
        return false;
    }
    // The checks across rows need the full list. With a faulty line left out, they could report a
    // missing hotspot that is in the file, and count the others wrongly.
    if (errors != before) return false;
    CheckPlaces(name, *list);
    CheckOnce(name, *list, last);
    return errors == before;
}

bool ResolvePageNames(const std::string& name, RecordList* list,
                      const std::vector<std::string>& pageNames) {
    const int before = errors;
    for (HotspotRow& h : list->hotspots) {
        if (h.pageName.empty()) continue;
        // Starts from 0 so that the number comes from this list alone, even on a second call. A
        // name past the first kMaxPages counts as not found.
        h.number = 0;
        for (size_t p = 0; p < pageNames.size() && p < static_cast<size_t>(kMaxPages); ++p)
            if (pageNames[p] == h.pageName) h.number = static_cast<int>(p) + 1;
        if (!h.number)
            Report(name, h.line,
                   "page " + h.pageName + " is not in the issue file's page list (\"page " +
                       h.pageName + " = TITLE\")");
    }
    return errors == before;
}

namespace {

// The hotspots of one action, page or tune, against the `count` of them the
// issue has: one past them is reported at its line ("hotspot K <verb> N, but
// the issue <has>"), one with no hotspot at the last hotspot's line
// (missing(n)). False after a problem.
bool CheckTargets(const std::string& name, const RecordList& list, int action, int count,
                  const std::string& verb, const std::string& has,
                  const std::function<std::string(int)>& missing) {
    const int before = errors;
    // One slot more than count, so that a number from 1 is its own index; slot 0 stays unused.
    std::vector<bool> reached(static_cast<size_t>(count) + 1, false);
    int last = 0;
    for (size_t k = 0; k < list.hotspots.size(); ++k) {
        const HotspotRow& h = list.hotspots[k];
        // Taken before the action is tested, so it ends as the line of the last hotspot of any
        // kind, or 0 for an empty list.
        last = h.line;
        if (h.action != action) continue;
        if (h.number == 0) continue; // a page name not in the list, reported by ResolvePageNames
        if (h.number > count)
            Report(name, h.line,
                   "hotspot " + std::to_string(k + 1) + " " + verb + " " +
                       std::to_string(h.number) + ", but the issue " + has);
        else
            reached[static_cast<size_t>(h.number)] = true;
    }
    // Several hotspots may share one target; only a target with none is reported.
    for (int n = 1; n <= count; ++n)
        if (!reached[static_cast<size_t>(n)]) Report(name, last, missing(n));
    return errors == before;
}

} // namespace

bool CheckHotspotPages(const std::string& name, const RecordList& list, int pageCount) {
    return CheckTargets(name, list, ActionPage, pageCount, "opens page",
                        "has " + std::to_string(pageCount) + " pages",
                        [](int p) { return "no hotspot opens page " + std::to_string(p); });
}

bool CheckHotspotTunes(const std::string& name, const RecordList& list,
                       const std::vector<std::string>& tunes) {
    const int count = static_cast<int>(tunes.size());
    // The function holds tunes by reference, which is enough because CheckTargets calls it only
    // before returning. Tune t is at t - 1.
    return CheckTargets(name, list, ActionTune, count, "plays tune",
                        "lists " + std::to_string(count) + " tunes", [&tunes](int t) {
                            return "no hotspot plays tune " + std::to_string(t) + " (" +
                                   tunes[static_cast<size_t>(t) - 1] +
                                   "): each tune the issue lists has its tab";
                        });
}

std::string PackRecordList(const RecordList& list) {
    std::string out;
    auto put = [&out](int v) {
        // Unsigned, so the shifts are plain bit moves for a negative value too. The low byte goes
        // first: 799 (0x31F) becomes 1F 03 00 00.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            out += static_cast<char>(u >> (8 * k) & 0xffu);
    };
    for (int v : list.sprites)
        put(v);
    // A hotspot takes 13 values, 52 bytes, and no count of them is written. The order here is the
    // format, so a reader has to follow any change. The line, page name, entry flag and tab label
    // are not packed.
    for (const HotspotRow& h : list.hotspots) {
        for (int v : {h.x, h.y, h.w, h.h, h.r, h.g, h.b, h.action, h.number})
            put(v);
        // Without a mark the three levels are written as 0, so a hotspot has the same size either
        // way.
        put(h.marked ? 1 : 0);
        put(h.marked ? h.markR : 0);
        put(h.marked ? h.markG : 0);
        put(h.marked ? h.markB : 0);
    }
    return out;
}

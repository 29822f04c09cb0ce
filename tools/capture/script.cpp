/*
 * Turns a script's text into calls that schedule input and pictures on the headless backend, and
 * puts the remaining settings into the caller's Script. Each line is cut at '#', split into words
 * and handled by the branch for its first word. A branch reports trouble through a shared fault
 * text, tested once at the foot of the loop. Checks that span several lines wait until the whole
 * text is read. Commands take effect as they are read, so a false return leaves the schedule and
 * Script partly filled.
 */
#include "tools/capture/script.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "content/format/format.h"
#include "host/key_names.h"
#include "platform/headless/headless.h"
#include "tools/common/text.h"

namespace {

// With dir "out", "a.png" becomes "out/a.png"; a name starting with '/' ignores dir.
std::string Join(const std::string& dir, const std::string& file) {
    if (dir.empty() || file.empty() || file[0] == '/') return file;
    return dir + "/" + file;
}

// Frames are counted up to here (about 46 hours at 60 a second), so no
// frame number, nor one a few frames after it, can overflow; a script writes
// at most 100000 pictures.
constexpr int kMaxFrame = 10000000;
constexpr int kMaxPictures = 100000;

} // namespace

bool ReadScript(const std::string& name, const std::string& text, const std::string& outDir,
                Script* script) {
    HeadlessReset();
    // The local copy must match what the backend was given, since the picture check at the end
    // compares against it; the limit command sets both together.
    int limit = 20000;
    HeadlessSetFrameLimit(limit);
    *script = Script{};
    // Line numbers start at 1, so 0 in the last three means the command was not given. A repeated
    // command leaves the number of its last line.
    int lineNo = 0, pictures = 0, limitLine = 0, noDisplayLine = 0, wavLine = 0;
    // The last frame each picture line asks for, checked against the limit
    // once the whole script is read (a limit may come after them).
    struct Shot {
        int frame, line;
    };
    std::vector<Shot> shots;
    for (std::string line : SplitLines(text)) {
        ++lineNo;
        // The cut is made even inside a word, so a file name cannot hold '#': "a#b.png" reads as
        // "a".
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) continue;
        const char* fault = nullptr;
        // Declared outside the branches because fault may point into it until the message is
        // printed.
        std::string named; // a fault that names the word
        // Each call consumes a word, so the order of calls in a condition is the order of words on
        // the line.
        auto word = [&](std::string* w) { return static_cast<bool>(words >> *w); };
        // The next word as a whole number within lo..hi.
        auto number = [&](int lo, int hi, int* v) {
            std::string w;
            return word(&w) && ParseInt(w, lo, hi, v);
        };
        int frame = 0, from = 0, to = 0, x = 0, y = 0, n = 0;
        std::string t, file, action;
        if (cmd == "clock") {
            double seconds = 0;
            if (!word(&t) || !ParseReal(t, 0, 1e9, &seconds))
                fault = "clock wants seconds 0..1000000000";
            else
                HeadlessSetStartClock(seconds);
        } else if (cmd == "time") {
            int h = 0, m = 0, sec = 0;
            size_t a = 0, b = 0;
            // For "07:05:09" a is 2 and b is 5, which gives the pieces "07", "05" and "09". The ||
            // chain stops before a missing colon's position is used.
            if (!word(&t) || (a = t.find(':')) == std::string::npos ||
                (b = t.find(':', a + 1)) == std::string::npos ||
                !ParseInt(t.substr(0, a), 0, 23, &h) ||
                !ParseInt(t.substr(a + 1, b - a - 1), 0, 59, &m) ||
                !ParseInt(t.substr(b + 1), 0, 59, &sec))
                fault = "time wants HH:MM:SS";
            else
                HeadlessSetLocalTime(h, m, sec);
        } else if (cmd == "limit") {
            // The last limit line wins, and it also governs pictures asked for above it.
            if (!number(1, kMaxFrame, &n))
                fault = "limit wants a frame count 1..10000000";
            else
                HeadlessSetFrameLimit(limit = n), limitLine = lineNo;
        } else if (cmd == "no-display") {
            HeadlessSetDisplayFails(1);
            noDisplayLine = lineNo;
        } else if (cmd == "no-audio") {
            script->noAudio = 1;
        } else if (cmd == "wav") {
            if (!word(&file))
                fault = "wav wants a file name";
            else
                script->wavPath = Join(outDir, file), wavLine = lineNo;
        } else if (cmd == "frames") {
            // TO is read with FROM as its lower bound, so the range holds at least one frame. The
            // count is compared with what is left: after 99990 pictures, "frames 1 11 p" wants 11
            // where 10 remain and is refused.
            if (!number(1, kMaxFrame, &from) || !number(from, kMaxFrame, &to) || !word(&file))
                fault = "frames wants FROM TO PREFIX, frames 1..10000000";
            else if (to - from + 1 > kMaxPictures - pictures)
                fault = "a script writes at most 100000 pictures";
            if (!fault) {
                const std::string prefix = Join(outDir, file);
                // Numbering restarts at 1 whatever FROM is: "frames 50 52 p" writes p000001.png
                // for frame 50 up to p000003.png for frame 52. The picture cap keeps every number
                // at six digits.
                for (int f = from; f <= to; ++f) {
                    char picture[32];
                    std::snprintf(picture, sizeof picture, "%06d.png", f - from + 1);
                    HeadlessCaptureAt(f, (prefix + picture).c_str());
                }
                pictures += to - from + 1;
                shots.push_back({to, lineNo});
            }
        } else if (cmd == "at") {
            if (!number(0, kMaxFrame, &frame) || !word(&action)) {
                fault = "at wants a frame 0..10000000 and an action";
            } else if (action == "move" || action == "click") {
                if (!number(-32768, 32767, &x) || !number(-32768, 32767, &y)) {
                    fault = "move wants X Y";
                } else {
                    // A click is a move and a press on the same frame, then a release on the next:
                    // "at 10 click 5 6" lets go at frame 11.
                    HeadlessMoveAt(frame, x, y);
                    if (action == "click") {
                        HeadlessButtonAt(frame, 1);
                        HeadlessButtonAt(frame + 1, 0);
                    }
                }
            } else if (action == "open") {
                if (!number(1, kMaxPages, &n))
                    fault = "open wants a page number 1..24";
                else
                    script->openings.push_back({frame, n, lineNo});
            } else if (action == "line") {
                if (!number(0, kMaxPageLines, &n))
                    fault = "line wants a line 0..5000";
                else
                    script->lines.push_back({frame, n});
            } else if (action == "down" || action == "up") {
                HeadlessButtonAt(frame, action == "down");
            } else if (action == "wheel") {
                if (!number(-1000, 1000, &n))
                    fault = "wheel wants a number -1000..1000";
                else
                    HeadlessWheelAt(frame, n);
            } else if (action == "keydown" || action == "keyup" || action == "key") {
                int vk = -1;
                if (!word(&t)) {
                    fault = "a key action wants a key";
                } else if ((vk = KeyOfScriptName(t)) < 0) {
                    named = "unknown key '" + t + "'";
                } else if (action == "key") {
                    // A key is held for two frames: pressed at frame 10, it is released at frame
                    // 12.
                    HeadlessKeyAt(frame, vk, 1);
                    HeadlessKeyAt(frame + 2, vk, 0);
                } else {
                    HeadlessKeyAt(frame, vk, action == "keydown");
                }
            } else if (action == "capture") {
                // Frame 0 is valid for the other actions, so it is refused here and not when the
                // frame is read.
                if (!word(&file))
                    fault = "capture wants a file name";
                else if (frame == 0)
                    fault =
                        "capture wants a frame 1..10000000 (frame 0 is before the first present)";
                else if (pictures == kMaxPictures)
                    fault = "a script writes at most 100000 pictures";
                else
                    HeadlessCaptureAt(frame, Join(outDir, file).c_str()), ++pictures,
                        shots.push_back({frame, lineNo});
            } else {
                named = "unknown action '" + action + "'";
            }
        } else {
            named = "unknown command '" + cmd + "'";
        }
        if (!named.empty()) fault = named.c_str();
        std::string extra;
        // Leftover words are looked for only when the command itself was accepted, so the first
        // reason is the one reported.
        if (!fault && words >> extra) {
            std::fprintf(stderr, "%s:%d: '%s' after the command\n", name.c_str(), lineNo,
                         extra.c_str());
            return false;
        }
        if (fault) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, fault);
            return false;
        }
    }
    // A picture the run would never present is refused, not dropped: past
    // the limit the run is ending, and without a display there is no frame
    // (nor a sound to keep).
    if (noDisplayLine && wavLine) {
        std::fprintf(stderr, "%s:%d: a sound, but no-display (line %d) runs no frame\n",
                     name.c_str(), wavLine, noDisplayLine);
        return false;
    }
    // Shots stand in script order, so the earliest offending line is named.
    for (const Shot& shot : shots) {
        if (noDisplayLine) {
            std::fprintf(stderr, "%s:%d: a picture, but no-display (line %d) presents no frame\n",
                         name.c_str(), shot.line, noDisplayLine);
            return false;
        }
        // The limit itself is allowed: with a limit of 300, a picture of frame 300 passes and one
        // of 301 is refused.
        if (shot.frame > limit) {
            // The temporary string with the limit's line number lives until this whole call ends,
            // so its c_str() stays valid while printing.
            std::fprintf(stderr, "%s:%d: frame %d is past the limit of %d frames (%s)\n",
                         name.c_str(), shot.line, shot.frame, limit,
                         limitLine ? ("line " + std::to_string(limitLine)).c_str()
                                   : "the default; a limit line sets it");
            return false;
        }
    }
    return true;
}

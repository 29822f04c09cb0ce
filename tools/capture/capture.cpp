// vortella-capture: runs the magazine headless from a script and writes the
// frames (and the sound) it asks for. See --help for the script format.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "content/format/format.h"
#include "content/records.h"
#include "files/whole_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/keys.h"
#include "tools/capture/script.h"
#include "tools/common/text.h"

namespace {

// Goes to stdout with exit code 0 for --help, and to stderr with code 2 when no script is named.
// The ranges and defaults quoted in it are plain text, not built from constants, so a change to
// the script format needs a matching edit here.
const char* kHelp =
    "usage: vortella-capture SCRIPT [--out DIR]\n"
    "\n"
    "Runs the real start-up, intro and magazine without a screen, driven by\n"
    "SCRIPT, and writes the pictures (PNG) and sound (WAV) it asks for. The\n"
    "clock advances exactly 1/60 s per presented frame, so two runs of the\n"
    "same script give the same files. Relative output paths are taken from DIR\n"
    "(default: the current folder; made when it does not exist yet). The exit\n"
    "code is the program's own, or 2 when the script is wrong or an output file\n"
    "cannot be written.\n"
    "\n"
    "A picture or sound file is written under a temporary name and renamed\n"
    "when whole, so a failed write leaves nothing under its name.\n"
    "\n"
    "Script lines ('#' starts a comment; lines end in LF, CR LF or CR; frames\n"
    "count presents, the first is 1, and go up to 10000000; a script writes at\n"
    "most 100000 pictures, none past the limit; a word left over on a line is\n"
    "an error, as is any number out of its range):\n"
    "  clock SECONDS            the clock's reading at frame 0 (default 1000)\n"
    "  time HH:MM:SS            the local time of day at frame 0 (default 12:00:00)\n"
    "  limit FRAMES             from this frame on Esc is pressed and released on\n"
    "                           alternate frames, so the run ends (default 20000)\n"
    "  no-display               the display cannot be opened (exit code -1)\n"
    "  no-audio                 there is no audio device\n"
    "  wav FILE                 write the whole session's sound to FILE\n"
    "  frames FROM TO PREFIX    write every picture from frame FROM to TO as\n"
    "                           PREFIX000001.png, PREFIX000002.png, ... (for videos)\n"
    "  at FRAME ACTION          after present FRAME, with ACTION one of:\n"
    "     move X Y              the mouse moves to picture pixel (X, Y)\n"
    "     down | up             the left button goes down / up\n"
    "     click X Y             move, button down, and up one frame later\n"
    "     open PAGE             a click on the hotspot that opens page PAGE (its\n"
    "                           number in the issue's page list), as the menu would\n"
    "     line N                the page shown from its line N at the view's top\n"
    "                           (0 its start; as the live preview's --line)\n"
    "     wheel N               one wheel notch: N > 0 away from you, N < 0 towards\n"
    "     keydown KEY | keyup KEY   KEY: ESC, RETURN, SPACE, UP, DOWN, LEFT,\n"
    "                           RIGHT, PGUP, PGDN, HOME, END, TAB, SHIFT\n"
    "                           (LSHIFT), RSHIFT, a digit 0..9 or a letter A..Z\n"
    "     key KEY               keydown, and keyup two frames later\n"
    "     capture FILE.png      write the picture presented at FRAME\n";

// Each "open PAGE" of the script as a click at the middle of the first
// hotspot that opens that page in the embedded record list; false, with the
// line, for a page no hotspot opens.
bool OpenPages(const std::string& scriptPath, const Script& script) {
    // A script without "open" lines leaves the record reader untouched.
    if (script.openings.empty()) return true;
    RestoreRecords();
    // Records can only be read in sequence and the sprite values come before the hotspots, so they
    // are read and dropped to reach the first hotspot.
    for (int v = 0; v < kSpriteCount * kSpriteValues; ++v)
        ReadRecord();
    struct Spot {
        int x, y, w, h, action, number;
    };
    std::vector<Spot> spots;
    // Takes whole hotspots only: a remainder shorter than kHotspotFields ends the loop instead of
    // being read as a partial one.
    while (RecordsLeft() >= kHotspotFields) {
        int32_t v[kHotspotFields];
        for (int32_t& f : v)
            f = ReadRecord();
        // The indexes follow the field order of a hotspot record: 0 to 3 are the rectangle, 7 the
        // action and 8 its number. A change to that layout must be repeated here.
        spots.push_back({v[0], v[1], v[2], v[3], v[7], v[8]});
    }
    // Rewinds again, so that the reader isn't left at the end of the list when the magazine runs.
    RestoreRecords();
    for (const PageOpening& o : script.openings) {
        const Spot* found = nullptr;
        // The first match in record order wins, and later hotspots for the same page are ignored.
        // The action is compared too, because a hotspot with another action may carry the same
        // number.
        for (const Spot& s : spots)
            if (!found && s.action == ActionPage && s.number == o.page) found = &s;
        if (!found) {
            std::fprintf(stderr, "%s:%d: no hotspot opens page %d in this issue\n",
                         scriptPath.c_str(), o.line, o.page);
            return false;
        }
        // The move is queued before the press, so the button goes down over the hotspot. With x
        // 100 and w 25 the click lands at 112, as the half is rounded down. An opening at frame
        // 300 presses at 300 and releases at 301.
        HeadlessMoveAt(o.frame, found->x + found->w / 2, found->y + found->h / 2);
        HeadlessButtonAt(o.frame, 1);
        HeadlessButtonAt(o.frame + 1, 0);
    }
    return true;
}

// The script's "line" settings, each after its present.
std::vector<LineSetting> LineSettings;

// Runs as the frame hook, which passes no context of its own, hence the file-level list. The whole
// list is scanned, so of several settings for one frame the last in the list is applied last.
void SetLines(int frame, const uint32_t*) {
    for (const LineSetting& l : LineSettings)
        if (l.frame == frame) ShowLineFirst(l.line);
}

} // namespace

int main(int argc, char** argv) {
    std::string scriptPath, outDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--out" && i + 1 < argc) {
            // A trailing --out without a folder fails this test and ends up as an unknown
            // argument. If the option is repeated, the last folder wins.
            outDir = argv[++i];
        } else if (scriptPath.empty() && a[0] != '-') {
            // Only one script is accepted; a second path is reported as unknown.
            scriptPath = a;
        } else {
            std::fprintf(stderr, "vortella-capture: unknown argument '%s' (see --help)\n",
                         a.c_str());
            return 2;
        }
    }
    if (scriptPath.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    std::string text;
    if (!ReadScriptFile(scriptPath, &text)) return 2;
    Script script;
    // The order matters: the folder comes last, so a script that fails to parse or names an
    // unreachable page creates no folder.
    if (!ReadScript(scriptPath, text, outDir, &script) || !OpenPages(scriptPath, script) ||
        !MakeOutputFolder(outDir))
        return 2;

    // The list has to be filled before the run starts, since SetLines reads it during the run.
    LineSettings = script.lines;
    if (!LineSettings.empty()) HeadlessSetFrameHook(SetLines);
    HeadlessAudioReset(script.noAudio);
    if (!script.wavPath.empty()) HeadlessAudioRecord(1);
    int code = RunHeadless();
    int unwritten = HeadlessCaptureFailures(); // each one named on stderr as it failed
    // The sound can only be written once the run is over. errno is picked up straight after the
    // failure, before another library call can change it.
    if (!script.wavPath.empty() && !HeadlessAudioWriteWav(script.wavPath.c_str())) {
        std::fprintf(stderr, "%s\n", WholeFileMessage(script.wavPath, errno).c_str());
        ++unwritten;
    }
    std::printf("vortella-capture: %d frames, exit code %d\n", HeadlessFrameCount(), code);
    // Failed output overrides the program's own result: a run that ended with 0 but lost one
    // picture returns 2.
    if (unwritten > 0) {
        std::fprintf(stderr, "vortella-capture: %d output file%s could not be written\n", unwritten,
                     unwritten == 1 ? "" : "s");
        return 2;
    }
    return code;
}

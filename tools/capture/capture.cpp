// vortella-capture: runs the magazine headless from a script and writes the
// frames (and the sound) it asks for. See --help for the script format.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program.h"
#include "audio/headless_audio.h"
#include "display/headless.h"
#include "display/keys.h"

namespace {

const char* kHelp =
    "usage: vortella-capture SCRIPT [--out DIR]\n"
    "\n"
    "Runs the real start-up, intro and magazine without a screen, driven by\n"
    "SCRIPT, and writes the pictures (PNG) and sound (WAV) it asks for. The\n"
    "clock advances exactly 1/60 s per presented frame, so two runs of the\n"
    "same script give the same files. Relative output paths are taken from DIR\n"
    "(default: the current folder). The exit code is the program's own, or 2\n"
    "when the script is wrong or an output file cannot be written.\n"
    "\n"
    "Script lines ('#' starts a comment; frames count presents, the first is 1):\n"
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
    "     wheel N               one wheel notch: N > 0 away from you, N < 0 towards\n"
    "     keydown KEY | keyup KEY   KEY: ESC, RETURN, SPACE, UP,\n"
    "                           DOWN, LEFT, RIGHT or a letter A..Z\n"
    "     key KEY               keydown, and keyup two frames later\n"
    "     capture FILE.png      write the picture presented at FRAME\n";

int KeyNamed(const std::string& name) {
    if (name == "ESC" || name == "ESCAPE") return VK_ESCAPE;
    if (name == "RETURN" || name == "ENTER") return VK_RETURN;
    if (name == "SPACE") return VK_SPACE;
    if (name == "UP") return VK_UP;
    if (name == "DOWN") return VK_DOWN;
    if (name == "LEFT") return VK_LEFT;
    if (name == "RIGHT") return VK_RIGHT;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
    return -1;
}

std::string Join(const std::string& dir, const std::string& file) {
    if (dir.empty() || file.empty() || file[0] == '/') return file;
    return dir + "/" + file;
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
            outDir = argv[++i];
        } else if (scriptPath.empty() && a[0] != '-') {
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
    std::ifstream in(scriptPath);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", scriptPath.c_str());
        return 2;
    }

    HeadlessReset();
    HeadlessSetFrameLimit(20000);
    int noAudio = 0;
    std::string wavPath;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) continue;
        auto fail = [&](const char* why) {
            std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), lineNo, why);
            std::exit(2);
        };
        if (cmd == "clock") {
            double s;
            if (!(words >> s)) fail("clock wants seconds");
            HeadlessSetStartClock(s);
        } else if (cmd == "time") {
            std::string t;
            int h = 0, m = 0, s = 0;
            if (!(words >> t) || std::sscanf(t.c_str(), "%d:%d:%d", &h, &m, &s) != 3 || h < 0 ||
                h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
                fail("time wants HH:MM:SS");
            HeadlessSetLocalTime(h, m, s);
        } else if (cmd == "limit") {
            int n;
            if (!(words >> n) || n < 1) fail("limit wants a frame count");
            HeadlessSetFrameLimit(n);
        } else if (cmd == "no-display") {
            HeadlessSetDisplayFails(1);
        } else if (cmd == "no-audio") {
            noAudio = 1;
        } else if (cmd == "wav") {
            if (!(words >> wavPath)) fail("wav wants a file name");
            wavPath = Join(outDir, wavPath);
        } else if (cmd == "frames") {
            int from, to;
            std::string prefix;
            if (!(words >> from >> to >> prefix) || from < 1 || to < from || to - from > 100000)
                fail("frames wants FROM TO PREFIX");
            prefix = Join(outDir, prefix);
            for (int f = from; f <= to; ++f) {
                char name[32];
                std::snprintf(name, sizeof name, "%06d.png", f - from + 1);
                HeadlessCaptureAt(f, (prefix + name).c_str());
            }
        } else if (cmd == "at") {
            int frame;
            std::string action;
            if (!(words >> frame >> action) || frame < 0) fail("at wants a frame and an action");
            if (action == "move" || action == "click") {
                int x, y;
                if (!(words >> x >> y)) fail("move wants X Y");
                HeadlessMoveAt(frame, x, y);
                if (action == "click") {
                    HeadlessButtonAt(frame, 1);
                    HeadlessButtonAt(frame + 1, 0);
                }
            } else if (action == "down" || action == "up") {
                HeadlessButtonAt(frame, action == "down");
            } else if (action == "wheel") {
                int n;
                if (!(words >> n)) fail("wheel wants a number");
                HeadlessWheelAt(frame, n);
            } else if (action == "keydown" || action == "keyup" || action == "key") {
                std::string name;
                int vk;
                if (!(words >> name) || (vk = KeyNamed(name)) < 0) fail("unknown key");
                if (action == "key") {
                    HeadlessKeyAt(frame, vk, 1);
                    HeadlessKeyAt(frame + 2, vk, 0);
                } else {
                    HeadlessKeyAt(frame, vk, action == "keydown");
                }
            } else if (action == "capture") {
                std::string file;
                if (!(words >> file)) fail("capture wants a file name");
                HeadlessCaptureAt(frame, Join(outDir, file).c_str());
            } else {
                fail("unknown action");
            }
        } else {
            fail("unknown command");
        }
    }
    HeadlessAudioReset(noAudio);
    if (!wavPath.empty()) HeadlessAudioRecord(1);
    int code = RunProgram();
    int unwritten = HeadlessCaptureFailures(); // each one named on stderr as it failed
    if (!wavPath.empty() && !HeadlessAudioWriteWav(wavPath.c_str())) {
        std::fprintf(stderr, "%s: cannot write the sound\n", wavPath.c_str());
        ++unwritten;
    }
    std::printf("vortella-capture: %d frames, exit code %d\n", HeadlessFrameCount(), code);
    if (unwritten > 0) {
        std::fprintf(stderr, "vortella-capture: %d output file%s could not be written\n", unwritten,
                     unwritten == 1 ? "" : "s");
        return 2;
    }
    return code;
}

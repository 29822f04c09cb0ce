// VORTELLA: one issue of a charts disk magazine. It reads no files; of its
// arguments only --help and --version mean anything (they print and end
// without opening the display), the rest are ignored.
#include <cstdio>
#include <cstring>

#include "audio/audio_out.h"
#include "audio/sid_player.h"
#include "edition/edition.h"
#include "platform/sdl/sdl_loop.h"

namespace {

constexpr const char* kHelp =
    "Usage: " VORTELLA_PROGRAM " [--help | --version]\n" VORTELLA_ABOUT ".\n"
    "Full screen: an intro under a SID tune, then its pages with their tracker\n"
    "tunes. Esc or a click leaves the intro, Esc or the close tab the magazine;\n"
    "Alt+Enter or F11 switches between full screen and a window. It reads no\n"
    "files and ignores any other argument.\n";
constexpr const char* kVersion = VORTELLA_PROGRAM " " VORTELLA_VERSION ": " VORTELLA_ABOUT "\n";

// The text the first of --help and --version among the arguments asks for;
// nullptr when neither is there.
const char* AskedText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) return kHelp;
        if (!std::strcmp(argv[i], "--version")) return kVersion;
    }
    return nullptr;
}

// 0 when the text was written whole, else 1 with the reason on stderr.
int Print(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, VORTELLA_PROGRAM ": cannot write to the standard output\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* text = AskedText(argc, argv)) return Print(text);
    SidPlayer::Prepare(); // the SID emulation's tables, built while the display opens
    const int code = RunSdl();
    // The output's thread ends before the players' threads are waited for
    // and before the exit handlers tear down the SID library's tables, which
    // a render still running would read. From any stage: the intro's tune
    // may be playing.
    AudioOutputClose();
    SidPlayer::Finish();
    return code;
}

// VORTELLA: one issue of a charts disk magazine. Takes no arguments.
#include "app/program.h"
#include "audio/sid_player.h"

int main() {
    SidPlayer::Prepare(); // the SID emulation's tables, built while the display opens
    const int code = RunProgram();
    SidPlayer::Finish();
    return code;
}

// VORTELLA: one issue of a charts disk magazine. Takes no arguments.
#include "app/program.h"
#include "audio/audio_out.h"
#include "audio/sid_player.h"

int main() {
    SidPlayer::Prepare(); // the SID emulation's tables, built while the display opens
    const int code = RunProgram();
    // The output's thread ends before the players' threads are waited for
    // and before the exit handlers tear down the SID library's tables, which
    // a render still running would read. From any stage: the intro's tune
    // may be playing.
    AudioOutputClose();
    SidPlayer::Finish();
    return code;
}

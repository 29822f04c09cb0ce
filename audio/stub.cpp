// Placeholder until the players land.
#include "audio/sid_player.h"
#include "audio/xm_player.h"

namespace XmPlayer {
static Call callLog[256];
static int callCount = 0;
static void Log(char kind, const unsigned char* data, int32_t size) {
    // Calls past the 256th are counted but not kept: after 300 calls CallCount gives 300, while
    // CallAt(256) gives the empty Call.
    if (callCount < 256) callLog[callCount] = Call{kind, data, size};
    ++callCount;
}
int PlayModule(const unsigned char* data, int32_t size) { Log('P', data, size); return 0; }
void Stop() { Log('S', nullptr, 0); }
// Old entries stay in callLog, but CallAt refuses any index at or past callCount.
void ResetCallLog() { callCount = 0; }
int CallCount() { return callCount; }
Call CallAt(int index) { return index >= 0 && index < callCount && index < 256 ? callLog[index] : Call{0, nullptr, 0}; }
}  // namespace XmPlayer

namespace SidPlayer {
void StartTune(const unsigned char*, int32_t, int32_t) {}
void Resume() {}
void Stop() {}
}  // namespace SidPlayer

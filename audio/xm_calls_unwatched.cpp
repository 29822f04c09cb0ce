// The program's side of the player's call seam (xm_player.h): nobody watches.
#include "audio/xm_player.h"

namespace XmPlayer {
void CallMade(char, const unsigned char*, int32_t) {}
} // namespace XmPlayer

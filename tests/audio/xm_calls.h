// The XM player's calls as the tests see them, through its call watch:
// Reset starts a fresh record and watches the player; Count and At read it
// (kind 'P' with the module's address and size, or 'S').
#pragma once
#include <cstdint>

#include "audio/xm_player.h"

namespace XmCalls {
struct Call {
    char kind;
    const unsigned char* data;
    int32_t size;
};
inline constexpr int kKept = 256;
inline Call record[kKept];
inline int count = 0;

inline void Note(char kind, const unsigned char* data, int32_t size) {
    if (count < kKept) record[count] = Call{kind, data, size};
    ++count;
}
inline void Reset() {
    count = 0;
    XmPlayer::WatchCalls(Note);
}
inline int Count() {
    return count;
}
inline Call At(int index) {
    return index >= 0 && index < count && index < kKept ? record[index] : Call{0, nullptr, 0};
}
} // namespace XmCalls

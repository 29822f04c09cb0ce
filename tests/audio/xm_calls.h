// The XM player's calls as the tests see them, through its call seam
// (XmPlayer::CallMade, defined for the tests in xm_calls.cpp, which a test
// executable links as objects of its own, ahead of the player's library):
// Reset starts a fresh record; Count and At read it (kind 'P' with the
// module's address and size, or 'S').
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
}
inline int Count() {
    return count;
}
inline Call At(int index) {
    return index >= 0 && index < count && index < kKept ? record[index] : Call{0, nullptr, 0};
}
} // namespace XmCalls

/*
 * Passes calls the XM player reports on to the tests' record.
 */
#include "tests/audio/xm_calls.h"

namespace XmPlayer {
void CallMade(char kind, const unsigned char* data, int32_t size) {
    XmCalls::Note(kind, data, size);
}
} // namespace XmPlayer

// Tunes an emulator must not be handed: headers that point outside the file
// or outside the C64's memory, wrong magic or version, songs out of range.
// The player treats each as no tune: silent, no error, no crash (the suite
// runs this under the asan preset too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/psid.h"
#include "audio/sid_player.h"
#include "content/blobs.h"
#include "tests/audio/audio_fixture.h"

namespace {

std::vector<unsigned char> Intro() {
    return std::vector<unsigned char>(BlobIntroSid, BlobIntroSid + BlobIntroSidSize);
}

// The intro tune with a big-endian header word set, or cut to `size` bytes.
std::vector<unsigned char> WithWord(int at, int value) {
    // High byte first: 257 is stored as 0x01 0x01 and 0xF000 as 0xF0 0x00.
    std::vector<unsigned char> t = Intro();
    t[static_cast<size_t>(at)] = static_cast<unsigned char>(value >> 8);
    t[static_cast<size_t>(at) + 1] = static_cast<unsigned char>(value);
    return t;
}
std::vector<unsigned char> CutTo(size_t size) {
    std::vector<unsigned char> t = Intro();
    t.resize(size);
    return t;
}
// Overwrites in place and keeps the length, so the new bytes must fit between `at` and the end of
// the tune.
std::vector<unsigned char> WithBytes(int at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> t = Intro();
    std::copy(bytes.begin(), bytes.end(), t.begin() + at);
    return t;
}

// The sub-tune is 0-based, so 3 is the last of the four songs. `usable` is the exact 1 or 0
// expected of PsidTuneUsable, and a 1 also makes the silence test skip the case.
struct Case {
    const char* what;
    std::vector<unsigned char> tune;
    int32_t subtune;
    int usable;
};

// The two 0xF000 rows store the same address in opposite byte orders: high byte first in the
// header, low byte first at the start of the data (0x7C). From there 4096 bytes remain up to 64
// KiB, fewer than the tune's data needs.
std::vector<Case> Cases() {
    return {
        {"the intro tune, sub-tune 0", Intro(), 0, 1},
        {"the intro tune, its last sub-tune", Intro(), 3, 1},
        {"an RSID header over the same tune", WithBytes(0, {'R', 'S', 'I', 'D'}), 2, 1},
        {"a version 1 header (118 bytes; the data where the offset says)", WithWord(4, 1), 2, 1},
        {"a sub-tune past the last song", Intro(), 4, 0},
        {"a negative sub-tune", Intro(), -1, 0},
        {"other magic", WithBytes(0, {'P', 'S', 'I', 'X'}), 2, 0},
        {"version 0", WithWord(4, 0), 2, 0},
        {"version 5", WithWord(4, 5), 2, 0},
        {"data offset 0xFFFF", WithWord(6, 0xFFFF), 2, 0},
        {"data offset 0", WithWord(6, 0), 2, 0},
        {"data offset inside the header", WithWord(6, 0x0040), 2, 0},
        {"data offset at the end of the file", WithWord(6, static_cast<int>(BlobIntroSidSize)), 2,
         0},
        {"cut to 126 bytes: the load address and no data", CutTo(126), 2, 0},
        {"cut to 125 bytes: half a load address", CutTo(125), 2, 0},
        {"cut inside the header", CutTo(100), 2, 0},
        {"load address 0xF000 in the header: the data runs past 64 KiB", WithWord(8, 0xF000), 2, 0},
        {"load address 0xF000 in the data: past 64 KiB", WithBytes(0x7C, {0x00, 0xF0}), 2, 0},
        {"no songs", WithWord(14, 0), 0, 0},
        {"257 songs", WithWord(14, 257), 2, 0},
        {"start song 0", WithWord(16, 0), 2, 0},
        {"start song 5 of 4", WithWord(16, 5), 2, 0},
        {"no bytes", {}, 2, 0},
    };
}

TEST(PsidHeader, OnlyTunesAnEmulatorCanTakeAreUsable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The empty case passes a null pointer with size 0, since data() of an empty vector need
        // not be null.
        EXPECT_EQ(PsidTuneUsable(c.tune.empty() ? nullptr : c.tune.data(),
                                 static_cast<int32_t>(c.tune.size()), c.subtune),
                  c.usable);
    }
    EXPECT_EQ(PsidTuneUsable(BlobIntroSid, -1, 2), 0) << "a negative size";
}

// A null return alone proves little, as StartTune also returns null when a tune starts well. The
// silence is the real check, and it counts only after Resume, because a started tune stays paused
// until then. Each case resets first, so nothing left from the one before is heard.
TEST(PsidHeader, ABadTuneIsNoTuneSilentWithoutAnError) {
    for (const Case& c : Cases()) {
        if (c.usable) continue;
        SCOPED_TRACE(c.what);
        StartFromSilence();
        EXPECT_EQ(SidPlayer::StartTune(c.tune.empty() ? nullptr : c.tune.data(),
                                       static_cast<int32_t>(c.tune.size()), c.subtune),
                  nullptr);
        SidPlayer::Resume();
        EXPECT_TRUE(Silent(RenderFrames(20)));
        SidPlayer::Stop();
    }
}

} // namespace

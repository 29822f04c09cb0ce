// Whole runs through the headless seam: a key that goes down and up between
// two passes (both at one present) acts once, as does one let go and
// pressed again there; in the error box, the intro and the magazine.
#include <gtest/gtest.h>

#include <vector>

#include "app/error_box.h"
#include "app/program.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "display/keys.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/render.h"
#include "reader/state.h"
#include "reader_fixture.h"
#include "tests/audio/xm_calls.h"

namespace {

constexpr int kLimit = 160; // Esc from here on ends what runs
constexpr int kPage = kLinePitch * kPageKeyLines;
constexpr int kOpening = kLinePitch * kOpenFirstLine - kOpenFineOffset;

struct Watched {
    int lastBoxFrame, firstMagazineFrame;
};
Watched watched;

void Watch(int frame, const uint32_t*) {
    if (ErrorBoxOpen()) watched.lastBoxFrame = frame;
    if (ReaderState.headingPhase > 0 && watched.firstMagazineFrame == 0)
        watched.firstMagazineFrame = frame;
}

struct Change {
    int frame, vk, down;
};

// Esc held over two presents leaves the intro after present 2, as it always
// did: the magazine's first frame is 3.
const std::vector<Change> kLeaveIntro = {{2, VK_ESCAPE, 1}, {3, VK_ESCAPE, 0}};

std::vector<Change> Tap(int frame, int vk) {
    return {{frame, vk, 1}, {frame, vk, 0}};
}
std::vector<Change> Then(std::vector<Change> a, const std::vector<Change>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Presses, AKeyPressedBetweenTwoPassesActsOnce) {
    const struct {
        const char* what;
        int noAudio; // the intro tune cannot play: the error box opens first
        std::vector<Change> changes;
        int (*seen)();
        int want;
        int frames; // presents until the run ended
    } rows[] = {
        {"Esc in the intro; the magazine runs on", 0, Tap(2, VK_ESCAPE),
         [] { return watched.firstMagazineFrame; }, 3, kLimit},
        {"Esc in the magazine", 0, Then(kLeaveIntro, Tap(20, VK_ESCAPE)),
         [] { return HeadlessFrameCount(); }, 20, 20},
        {"Return in the error box; the intro runs on", 1, Tap(2, VK_RETURN),
         [] { return watched.lastBoxFrame; }, 2, kLimit + 2},
        {"Tab", 0, Then(kLeaveIntro, Tap(20, VK_TAB)), [] { return ReaderState.selectedPage; }, 2,
         kLimit},
        {"Tab let go and pressed again, after the wipe", 0,
         Then(kLeaveIntro, {{20, VK_TAB, 1}, {130, VK_TAB, 0}, {130, VK_TAB, 1}, {140, VK_TAB, 0}}),
         [] { return ReaderState.selectedPage; }, 3, kLimit},
        {"PgDn", 0, Then(kLeaveIntro, Tap(20, VK_NEXT)), [] { return ScrollPixels(); },
         kOpening + kPage, kLimit},
        {"PgDn in two passes one after the other", 0,
         Then(Then(kLeaveIntro, Tap(20, VK_NEXT)), Tap(21, VK_NEXT)), [] { return ScrollPixels(); },
         kOpening + 2 * kPage, kLimit},
        {"M", 0, Then(kLeaveIntro, Tap(20, 'M')), [] { return ReaderState.muted; }, 1, kLimit},
        {"M in two passes one after the other", 0,
         Then(Then(kLeaveIntro, Tap(20, 'M')), Tap(21, 'M')), [] { return ReaderState.muted; }, 0,
         kLimit},
        {"a digit", 0, Then(kLeaveIntro, Tap(20, '2')), [] { return ReaderState.currentTune; }, 2,
         kLimit},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        XmPlayer::Stop();
        SidPlayer::Stop();
        UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
        HeadlessReset();
        HeadlessAudioReset(r.noAudio);
        XmCalls::Reset();
        watched = Watched{};
        HeadlessSetFrameHook(Watch);
        for (const Change& c : r.changes)
            HeadlessKeyAt(c.frame, c.vk, c.down);
        HeadlessSetFrameLimit(kLimit);
        testing::internal::CaptureStderr(); // the error box's line
        EXPECT_EQ(RunHeadless(), 0);
        testing::internal::GetCapturedStderr();
        HeadlessSetFrameHook(nullptr);
        HeadlessAudioReset(0);
        EXPECT_EQ(r.seen(), r.want);
        EXPECT_EQ(HeadlessFrameCount(), r.frames);
    }
}

} // namespace

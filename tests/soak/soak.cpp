// vortella-soak: the real intro and reader, headless, under random mouse,
// wheel, key and window input for as many frames as asked. The seed is
// printed, and the same seed gives the same run. Fails (exit code 1) when the
// resident memory grew between the settle frame and the end.
//   vortella-soak [--seed N] [--frames N] [--settle N] [--no-audio]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "app/error_box.h"
#include "app/program.h"
#include "display/keys.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_loop.h"
#include "reader/state.h"

// Under AddressSanitizer: a small quarantine. The music players allocate when
// a tune starts (the module is loaded) and free what they had; a freed block
// waits in the quarantine, and the default one (256 MB) makes that churn look
// like growing memory. Settings in ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=1";
}

namespace {

// Kilobytes of anonymous resident memory (the heap, the static tables once
// touched), from /proc/self/status; -1 when it cannot be read.
long ResidentAnonKb() {
    char text[4096];
    int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) return -1;
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1;
    text[n] = 0;
    const char* at = std::strstr(text, "RssAnon:");
    return at ? std::strtol(at + 8, nullptr, 10) : -1;
}

constexpr int kKeys[] = {VK_UP,  VK_DOWN,  VK_LEFT, VK_RIGHT,  VK_NEXT, VK_PRIOR, VK_HOME,
                         VK_END, VK_SPACE, VK_TAB,  VK_LSHIFT, '1',     '4',      'A',
                         'E',    'I',      'M',     'Q',       'V',     'X',      'Z'};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
constexpr MessageKind kWindowFaults[] = {MsgFocusLost, MsgFocusGained, MsgMinimised, MsgRestored,
                                         MsgClose};

struct SoakRecord {
    std::mt19937_64 random;
    int frames, settle;
    int introFrames; // the intro ends after this many frames
    int escapeHeld;  // frames Esc stays down across the hand-over (0: a click ends it)
    int inReader;
    int buttonDown;
    int keyDown[kKeyCount];
    int escapeUpAt;
    int boxKey; // the key that is down to close the error box, released next frame
    long settleKb, peakKb, endKb;
    long events;
};
SoakRecord soak;

int Chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(soak.random) < p;
}
int Pick(int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(soak.random);
}

void Post(MessageKind kind, int x, int y, int delta) {
    InputPostMessage(WindowMessage{kind, x, y, delta});
    ++soak.events;
}

// A place worth pointing at: mostly the reader's controls, sometimes anywhere
// (the edges and a bit beyond them included).
void Move() {
    static constexpr int kSpots[][2] = {{150, 65},  {150, 85},  {150, 105}, {150, 124}, {150, 144},
                                        {620, 65},  {620, 85},  {620, 104}, {620, 123}, {620, 143},
                                        {705, 50},  {70, 50},   {351, 1},   {740, 68},  {349, 25},
                                        {374, 25},  {399, 25},  {424, 25},  {772, 114}, {772, 561},
                                        {771, 300}, {400, 350}, {38, 67}};
    int x, y;
    if (Chance(0.5)) {
        const int* s = kSpots[Pick(0, sizeof kSpots / sizeof kSpots[0] - 1)];
        x = s[0] + Pick(-4, 4);
        y = s[1] + Pick(-4, 4);
    } else {
        x = Pick(-20, 820);
        y = Pick(-20, 620);
    }
    Post(MsgMouseMove, x, y, 0);
}

// Input for the next frame, posted as the present of `frame` returns.
void NextInput(int frame, const uint32_t*) {
    if (frame == soak.settle) soak.settleKb = ResidentAnonKb();
    if (frame % 1000 == 0) {
        long kb = ResidentAnonKb();
        if (kb > soak.peakKb && frame >= soak.settle) soak.peakKb = kb;
    }
    if (frame % 100000 == 0)
        std::printf("soak: frame %d, %s, anon resident %ld kB\n", frame,
                    soak.inReader ? "reader" : "intro", ResidentAnonKb());
    if (frame % 100000 == 0) std::fflush(stdout);

    if (soak.boxKey) {
        InputKeyEvent(soak.boxKey, 0, 0);
        soak.boxKey = 0;
    }
    if (ErrorBoxOpen()) {
        // The error box (no audio device) until Return or Space closes it;
        // the intro's time starts after it.
        ++soak.introFrames;
        if (Chance(0.02)) {
            soak.boxKey = Chance(0.5) ? VK_RETURN : VK_SPACE;
            InputKeyEvent(soak.boxKey, 1, 0);
            ++soak.events;
        }
    }
    if (Chance(0.3)) Move();
    if (Chance(0.03)) Post(MsgWheel, 0, 0, Pick(-240, 240));
    if (Chance(0.04)) {
        int k = Pick(0, kKeyCount - 1);
        soak.keyDown[k] = !soak.keyDown[k];
        InputKeyEvent(kKeys[k], soak.keyDown[k], 0);
        ++soak.events;
    }
    if (Chance(0.0005)) Post(kWindowFaults[Pick(0, 4)], 0, 0, 0);

    if (!soak.inReader) {
        // The intro: everything but the two ways out, until its time is up.
        if (frame == soak.introFrames) {
            if (soak.escapeHeld) {
                InputKeyEvent(VK_ESCAPE, 1, 0);
                soak.escapeUpAt = frame + soak.escapeHeld;
            } else {
                Post(MsgButtonDown, 0, 0, 0);
                soak.buttonDown = 1;
            }
        }
    } else {
        if (Chance(soak.buttonDown ? 0.1 : 0.03)) {
            soak.buttonDown = !soak.buttonDown;
            Post(soak.buttonDown ? MsgButtonDown : MsgButtonUp, 0, 0, 0);
        }
        if (soak.escapeUpAt == 0 && Chance(0.001)) {
            InputKeyEvent(VK_ESCAPE, 1, 0);
            soak.escapeUpAt = frame + Pick(1, 90);
        }
    }
    if (soak.escapeUpAt && frame >= soak.escapeUpAt) {
        InputKeyEvent(VK_ESCAPE, 0, 0);
        soak.escapeUpAt = 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    uint64_t seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) %
        1000000007u;
    int frames = 20000, settle = 10000, noAudio = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc)
            settle = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-audio"))
            noAudio = 1;
        else {
            std::fprintf(
                stderr, "usage: vortella-soak [--seed N] [--frames N] [--settle N] [--no-audio]\n");
            return 2;
        }
    }
    if (settle >= frames) settle = frames / 2;

    soak.random.seed(seed);
    soak.frames = frames;
    soak.settle = settle;
    soak.introFrames = Pick(30, settle / 4 > 60 ? settle / 4 : 60);
    soak.escapeHeld = Chance(0.5) ? Pick(1, 200) : 0;
    soak.settleKb = soak.peakKb = -1;
    std::printf("soak: seed %llu, %d frames, intro for %d frames, left by %s%s\n",
                static_cast<unsigned long long>(seed), frames, soak.introFrames,
                soak.escapeHeld ? "Esc held across the hand-over" : "a click",
                noAudio ? ", no audio device" : "");
    std::fflush(stdout);

    HeadlessReset();
    if (noAudio) HeadlessAudioReset(1);
    HeadlessAudioListen(1); // the players render every frame, as on a real device
    HeadlessSetFrameHook(NextInput);
    auto started = std::chrono::steady_clock::now();
    if (!StartUp()) {
        std::printf("soak: the display did not open\n");
        return 1;
    }
    // The flow as the program runs it, except that an ending in the reader
    // (Esc, the close tab) is counted and the soak goes on.
    ResetFlow();
    while (HeadlessStep() == FlowIntro) {
    }
    soak.inReader = 1;
    const int introEnd = HeadlessFrameCount();
    int endings = 0;
    while (HeadlessFrameCount() < frames) {
        if (HeadlessStep() != FlowEnded) continue;
        ++endings;
        ReaderState.exitRequested = 0;
        Flow.stage = FlowMagazine;
    }
    soak.endKb = ResidentAnonKb();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (soak.endKb > soak.peakKb) soak.peakKb = soak.endKb;

    const long growth = soak.endKb - soak.settleKb;
    std::printf(
        "soak: intro left at frame %d; %d frames in %.1f s (%.0f frames/s); %ld input events; "
        "the reader would have ended %d times\n",
        introEnd, HeadlessFrameCount(), seconds, HeadlessFrameCount() / seconds, soak.events,
        endings);
    std::printf("soak: anon resident at frame %d: %ld kB, peak after it %ld kB, at the end %ld kB "
                "(growth %ld kB)\n",
                settle, soak.settleKb, soak.peakKb, soak.endKb, growth);
    if (soak.settleKb < 0 || soak.endKb < 0) {
        std::printf("soak: cannot read the resident memory\n");
        return 1;
    }
    // Flat: a release build stays on the same kilobyte; under the sanitizer
    // the 1 MB quarantine fills and drains by some 150 kB.
    if (growth > 256) {
        std::printf("soak: FAIL: resident memory grew by %ld kB (seed %llu)\n", growth,
                    static_cast<unsigned long long>(seed));
        return 1;
    }
    std::printf("soak: ok, seed %llu\n", static_cast<unsigned long long>(seed));
    return 0;
}

// The frame counter of a measuring build: three words rewritten in place.
#include "platform/sdl/frame_counter.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Counts passes into a file named by an environment variable, which another process can read while
// the program runs; without the variable, CountPass does nothing.
struct FrameCounter {
    std::FILE* file;
    // Presented passes, wall-clock nanoseconds of the first presented one, then all passes.
    uint64_t words[3];
};
FrameCounter counter = {nullptr, {0, 0, 0}};

} // namespace

void OpenFrameCounter() {
    const char* path = std::getenv("VORTELLA_FRAME_COUNTER");
    if (path && *path) counter.file = std::fopen(path, "w+b");
}

void CountPass(int presented) {
    if (!counter.file) return;
    if (presented && counter.words[0]++ == 0)
        counter.words[1] =
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    ++counter.words[2];
    // Rewinding keeps the file at 24 bytes, and the flush makes each update visible.
    std::fseek(counter.file, 0, SEEK_SET);
    std::fwrite(counter.words, sizeof counter.words, 1, counter.file);
    std::fflush(counter.file);
}

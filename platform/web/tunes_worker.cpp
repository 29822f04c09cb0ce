// The browser page's tune composer, run in a worker of its own
// (vortella-tunes.js and .wasm, driven by tunes-worker.js): the composer and
// the scores, so that the page's program carries neither and its
// start-up does not wait for the composing.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "reader/tune_modules.h"

namespace {
std::vector<uint8_t> module; // the module composed last
} // namespace

extern "C" {

// How many tunes the issue has: 1..VortellaTuneCount() are composed.
EMSCRIPTEN_KEEPALIVE int VortellaTuneCount() {
    return TuneModuleCount();
}

// Composes tune n (1..VortellaTuneCount()); its module's bytes are then at
// VortellaTuneBytes. Returns their count, 0 for an n out of range.
EMSCRIPTEN_KEEPALIVE int VortellaComposeTune(int n) {
    if (n < 1 || n > TuneModuleCount()) return 0;
    module.clear();
    ComposeTune(n, &module);
    return static_cast<int>(module.size());
}

EMSCRIPTEN_KEEPALIVE const unsigned char* VortellaTuneBytes() {
    return module.data();
}

} // extern "C"

int main() {
    return 0;
}

// The composer over any score: it reports a fault or writes a module, never
// more. A fault unwinds back here (the tool itself exits at one).
#include "tests/fuzz/fuzz_input.h"
#include "tools/xmcompose/xmcompose.h"

namespace {
struct ScoreRefused {};
} // namespace

void XmcomposeStop() {
    throw ScoreRefused{};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    std::vector<uint8_t> module;
    std::string summary;
    try {
        ComposeScore("fuzz.score", FuzzText(data, size), &module, &summary);
    } catch (const ScoreRefused&) {
    }
    return 0;
}

// The tunes' modules composed from the scores built into the program, by the
// composer the build runs (tools/xmcompose): a few kilobytes of score instead
// of 0.6 MB of samples, for about 0.7 s of work the first time. The
// composer's arithmetic is plain IEEE double precision, so the modules are
// byte for byte the ones the build composes (the capture tool built for node
// plays them against the Linux one's built-in modules).
#include <cstdlib>
#include <string>
#include <vector>

#include "content/blobs.h"
#include "content/format/format.h"
#include "reader/tune_modules.h"
#include "tools/xmcompose/xmcompose.h"

// The build composed every score already, so a fault cannot reach here; were
// one to, the program stops rather than play half a module.
void XmcomposeStop() {
    std::abort();
}

static_assert(BlobTuneScoresCount >= 1 && BlobTuneScoresCount <= kMaxTunes,
              "an issue has 1..kMaxTunes tunes (its issue file lists them)");

int32_t TuneModuleCount() {
    return BlobTuneScoresCount;
}

void ComposeTune(int32_t n, std::vector<uint8_t>* module) {
    const std::string text(reinterpret_cast<const char*>(BlobTuneScores[n - 1]),
                           BlobTuneScoresSizes[n - 1]);
    const std::string name = "tune " + std::to_string(n) + "'s score";
    std::string summary;
    ComposeScore(name.c_str(), text, module, &summary);
}

namespace {
std::vector<uint8_t>
    composed[kMaxTunes + 1]; // once a run: a start after the magazine ended finds them
} // namespace

void TuneModule(int32_t n, const unsigned char** module, int32_t* size) {
    if (n < 1 || n > BlobTuneScoresCount) {
        *module = nullptr;
        *size = 0;
        return;
    }
    if (composed[n].empty()) ComposeTune(n, &composed[n]);
    *module = composed[n].data();
    *size = static_cast<int32_t>(composed[n].size());
}

int TuneReady(int32_t) {
    return 1;
}

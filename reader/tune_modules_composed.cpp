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
#include "reader/tune_modules.h"
#include "tools/xmcompose/xmcompose.h"

// The build composed every score already, so a fault cannot reach here; were
// one to, the program stops rather than play half a module.
void XmcomposeStop() {
    std::abort();
}

void ComposeTune(int32_t n, std::vector<uint8_t>* module) {
    static const unsigned char* const scores[5] = {nullptr, BlobTuneScore1, BlobTuneScore2,
                                                   BlobTuneScore3, BlobTuneScore4};
    static const size_t scoreSizes[5] = {0, BlobTuneScore1Size, BlobTuneScore2Size,
                                         BlobTuneScore3Size, BlobTuneScore4Size};
    static const char* const names[5] = {"", "tune1.score", "tune2.score", "tune3.score",
                                         "tune4.score"};
    const std::string text(reinterpret_cast<const char*>(scores[n]), scoreSizes[n]);
    std::string summary;
    ComposeScore(names[n], text, module, &summary);
}

namespace {
std::vector<uint8_t> composed[5]; // once a run: a start after the magazine ended finds them
} // namespace

void TuneModule(int32_t n, const unsigned char** module, int32_t* size) {
    if (composed[n].empty()) ComposeTune(n, &composed[n]);
    *module = composed[n].data();
    *size = static_cast<int32_t>(composed[n].size());
}

int TuneReady(int32_t) {
    return 1;
}

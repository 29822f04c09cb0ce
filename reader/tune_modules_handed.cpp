// The tunes' modules as the host hands them in, one by one as they are made
// (the browser page's worker composes them). Until a tune is there it has no
// module; the flow and the tune choice wait for it (app/program.h,
// reader/tunes.h).
#include <vector>

#include "content/blobs.h"
#include "content/format/format.h"
#include "reader/tune_modules.h"

static_assert(BlobTuneScoresCount >= 1 && BlobTuneScoresCount <= kMaxTunes,
              "an issue has 1..kMaxTunes tunes (its issue file lists them)");

namespace {
struct Handed {
    std::vector<uint8_t> modules[kMaxTunes + 1];
    int there[kMaxTunes + 1];
    int failed;
} handed; // once a run: a start after the magazine ended finds them

int InRange(int32_t n) {
    return n >= 1 && n <= BlobTuneScoresCount;
}
} // namespace

// The scores are not in this program (the host's worker has them); their
// count is.
int32_t TuneModuleCount() {
    return BlobTuneScoresCount;
}

void TuneModule(int32_t n, const unsigned char** module, int32_t* size) {
    const int there = InRange(n) && handed.there[n];
    *module = there ? handed.modules[n].data() : nullptr;
    *size = there ? static_cast<int32_t>(handed.modules[n].size()) : 0;
}

int TuneReady(int32_t n) {
    return handed.failed || (InRange(n) && handed.there[n]);
}

unsigned char* TuneRoom(int32_t n, int32_t size) {
    constexpr int32_t kLargest = 16 << 20;
    if (!InRange(n) || handed.there[n] || size < 1 || size > kLargest) return nullptr;
    handed.modules[n].assign(static_cast<size_t>(size), 0);
    return handed.modules[n].data();
}

void TuneArrived(int32_t n) {
    if (InRange(n) && !handed.modules[n].empty()) handed.there[n] = 1;
}

void TunesFailed() {
    handed.failed = 1;
}

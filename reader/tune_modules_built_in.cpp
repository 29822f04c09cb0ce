// The tunes' modules as the build composed them, built into the program.
#include "content/blobs.h"
#include "content/format/format.h"
#include "reader/tune_modules.h"

// Looks tunes up through two array pointers and a count, which start on the built-in data and can
// be swapped together.
static_assert(BlobTunesCount >= 1 && BlobTunesCount <= kMaxTunes,
              "an issue has 1..kMaxTunes tunes (its issue file lists them)");

namespace {
const unsigned char* const* modules = BlobTunes;
const std::size_t* sizes = BlobTunesSizes;
int32_t count = BlobTunesCount;
} // namespace

int32_t TuneModuleCount() {
    return count;
}

void TuneModule(int32_t n, const unsigned char** module, int32_t* size) {
    // Tune 1 is modules[0]; 0 or count + 1 gives nullptr and size 0.
    const bool there = n >= 1 && n <= count;
    *module = there ? modules[n - 1] : nullptr;
    *size = there ? static_cast<int32_t>(sizes[n - 1]) : 0;
}

int TuneReady(int32_t) {
    return 1;
}

// Only the pointers are kept, so the caller's arrays must outlive every later lookup.
void UseTuneModules(const unsigned char* const* m, const std::size_t* s, int32_t c) {
    modules = m;
    sizes = s;
    count = c;
}

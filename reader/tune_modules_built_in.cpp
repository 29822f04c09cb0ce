// The tunes' modules as the build composed them, built into the program.
#include "content/blobs.h"
#include "reader/tune_modules.h"

void TuneModule(int32_t n, const unsigned char** module, int32_t* size) {
    static const unsigned char* const modules[5] = {nullptr, BlobTune1, BlobTune2, BlobTune3,
                                                    BlobTune4};
    static const int32_t sizes[5] = {
        0, static_cast<int32_t>(BlobTune1Size), static_cast<int32_t>(BlobTune2Size),
        static_cast<int32_t>(BlobTune3Size), static_cast<int32_t>(BlobTune4Size)};
    *module = modules[n];
    *size = sizes[n];
}

int TuneReady(int32_t) {
    return 1;
}

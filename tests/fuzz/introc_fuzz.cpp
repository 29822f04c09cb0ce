// The intro text packer over any texts file.
#include "tests/fuzz/fuzz_input.h"
#include "tools/introc/introc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    std::string packed;
    PackIntroTexts("fuzz.txt", FuzzText(data, size), &packed);
    return 0;
}

// The charts tool over any releases data: it reports the first problem or
// makes six pages the packer takes.
#include "tests/fuzz/fuzz_input.h"
#include "tools/charts/charts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    std::string pages[kChartsPages];
    MakeChartsPages("releases.txt", FuzzText(data, size), pages);
    return 0;
}

// The charts tool over any releases data: it reports the first problem or
// makes six pages the packer takes.
#include "tests/fuzz/fuzz_input.h"
#include "tools/charts/charts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    std::string pages[kChartsPages];
    // The charts' month from the input too: any of the data's years.
    const int year = 2023 + (size > 0 ? data[0] % 5 : 0), month = 1 + (size > 1 ? data[1] % 12 : 0);
    MakeChartsPages("releases.txt", FuzzText(data, size), year, month, pages);
    return 0;
}

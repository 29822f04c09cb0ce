// The capture tool's script reader over any script: it refuses the script at
// a line or fills the headless schedule (the program itself is not run).
#include "tests/fuzz/fuzz_input.h"
#include "tools/capture/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    Script script;
    ReadScript("fuzz.script", FuzzText(data, size), "out", &script);
    return 0;
}

// The page packer over any text, as a page, as the ticker, as the
// magazine's titles and as the record list: it reports or packs, never more.
#include "tests/fuzz/fuzz_input.h"
#include "tools/common/records.h"
#include "tools/pagec/pagec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kFuzzLongest) return -1;
    const std::string text = FuzzText(data, size);
    std::string packed;
    PackPage("fuzz.txt", text, packed);
    PackTicker("fuzz.txt", text, packed);
    PackMagazine("fuzz.txt", text, packed);
    static RecordList list;
    if (ReadRecordList("fuzz.txt", text, &list) && CheckHotspotPages("fuzz.txt", list, 13))
        packed = PackRecordList(list);
    return 0;
}

// The reader started on a fifth tune composed from a scratch copy of the
// issue (added_tune.cmake): its five modules in place of the embedded ones,
// the pages blob with five titles and composers and the record list with a
// tab for tune 5, as the page packer made them. A click on the tab
// plays tune 5's module and the panel shows its title and composer; the key
// 6 chooses nothing, 5 chooses tune 5 again after 1. The background drawn
// with the tab's row differs from the embedded one on the tab alone.
//
//   added-tune-plays PAGES.bin RECORDS.bin BACKGROUND.bmp X Y W H TITLE COMPOSER MODULE...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "content/format/format.h"
#include "content/records.h"
#include "display/keys.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/state.h"
#include "reader/tune_modules.h"
#include "reader/tunes.h"
#include "tests/audio/xm_calls.h"
#include "tests/reader/scratch_run.h"

namespace {

using scratch::CompareArt;
using scratch::Expect;
using scratch::ReadAll;

struct Seen {
    int tuneAt[400];
} seen;

// The module the player was asked to play last.
const unsigned char* LastPlayed() {
    const unsigned char* last = nullptr;
    for (int i = 0; i < XmCalls::Count() && i < XmCalls::kKept; ++i)
        if (XmCalls::At(i).kind == 'P') last = XmCalls::At(i).data;
    return last;
}

} // namespace

int main(int argc, char** argv) {
    scratch::program = "added tune";
    if (argc < 11) {
        std::fprintf(stderr,
                     "usage: added-tune-plays PAGES RECORDS BACKGROUND X Y W H TITLE COMPOSER "
                     "MODULE...\n");
        return 2;
    }
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]), w = std::atoi(argv[6]),
              h = std::atoi(argv[7]);
    const std::string title = argv[8], composer = argv[9];
    const int count = argc - 10;
    static std::vector<unsigned char> modules[kMaxTunes];
    const unsigned char* data[kMaxTunes];
    std::size_t sizes[kMaxTunes];
    for (int t = 0; t < count && t < kMaxTunes; ++t) {
        modules[t] = ReadAll(argv[10 + t]);
        data[t] = modules[t].data();
        sizes[t] = modules[t].size();
    }
    const std::vector<unsigned char> packedPages = ReadAll(argv[1]), packedList = ReadAll(argv[2]);
    const std::vector<unsigned char> background = ReadAll(argv[3]);
    if (count != 5 || packedPages.empty() || packedList.empty() || background.empty()) return 1;
    static const std::vector<unsigned char> pages = packedPages, list = packedList;

    UsePageBlob(pages.data(), pages.size());
    UseRecordBlob(list.data(), list.size());
    UseTuneModules(data, sizes, count);
    HeadlessReset();
    XmCalls::Reset();
    // Esc ends the intro; the click on the tab; later 6, then 1, then 5.
    HeadlessKeyAt(1, VK_ESCAPE, 1);
    HeadlessKeyAt(2, VK_ESCAPE, 0);
    HeadlessMoveAt(40, x + w / 2, y + h / 2);
    HeadlessButtonAt(41, 1);
    HeadlessButtonAt(42, 0);
    HeadlessMoveAt(43, 400, 400);
    HeadlessKeyAt(100, '6', 1);
    HeadlessKeyAt(101, '6', 0);
    HeadlessKeyAt(140, '1', 1);
    HeadlessKeyAt(141, '1', 0);
    HeadlessKeyAt(180, '5', 1);
    HeadlessKeyAt(181, '5', 0);
    HeadlessSetFrameLimit(220);
    HeadlessSetFrameHook([](int frame, const uint32_t*) {
        if (frame >= 0 && frame < 400) seen.tuneAt[frame] = ReaderState.currentTune;
    });
    RunHeadless();
    HeadlessSetFrameHook(nullptr);

    Expect(TuneCount == 5, "the reader has " + std::to_string(TuneCount) + " tunes");
    Expect(seen.tuneAt[30] == 1, "tune 1 plays after the intro");
    Expect(seen.tuneAt[90] == 5, "the tab of tune 5 chose tune " + std::to_string(seen.tuneAt[90]));
    Expect(Tunes[5].title == title, "tune 5's title is \"" + std::string(Tunes[5].title) + "\"");
    Expect(Tunes[5].composer == composer,
           "tune 5's composer is \"" + std::string(Tunes[5].composer) + "\"");
    Expect(seen.tuneAt[130] == 5, "the key 6 chose tune " + std::to_string(seen.tuneAt[130]));
    Expect(seen.tuneAt[170] == 1, "the key 1 chose tune " + std::to_string(seen.tuneAt[170]));
    Expect(seen.tuneAt[210] == 5, "the key 5 chose tune " + std::to_string(seen.tuneAt[210]));
    Expect(LastPlayed() == data[4], "the player was not asked to play tune 5's module last");
    CompareArt(background, x, y, w, h);
    return scratch::failures == 0 ? 0 : 1;
}

// The reader started on the pages blob, the record list and the background
// built from a scratch copy of the content folder (added_page.cmake), in place
// of the embedded ones: a click at the hotspot (X, Y, W, H) opens page PAGE,
// whose first line is LINE; and the new background differs from the embedded
// one inside that hotspot's box (the menu art drew it) and nowhere else.
//
//   added-page-opens PAGES.bin RECORDS.bin BACKGROUND.bmp X Y W H PAGE LINE
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "content/blobs.h"
#include "content/records.h"
#include "host/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_loop.h"
#include "reader/content.h"
#include "reader/state.h"
#include "tests/reader/scratch_run.h"

namespace {

using scratch::CompareArt;
using scratch::Expect;
using scratch::ReadAll;

} // namespace

int main(int argc, char** argv) {
    scratch::program = "added page";
    if (argc != 10) {
        std::fprintf(stderr,
                     "usage: added-page-opens PAGES RECORDS BACKGROUND X Y W H PAGE LINE\n");
        return 2;
    }
    static const std::vector<unsigned char> pages = ReadAll(argv[1]), records = ReadAll(argv[2]);
    const std::vector<unsigned char> background = ReadAll(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]), w = std::atoi(argv[6]),
              h = std::atoi(argv[7]), page = std::atoi(argv[8]);
    const std::string line = argv[9];
    if (pages.empty() || records.empty() || background.empty()) return 1;

    UsePageBlob(pages.data(), pages.size());
    UseRecordBlob(records.data(), records.size());
    HeadlessReset();
    if (StartUp() != 1) return 1;
    Expect(PageCount == page, "the issue has " + std::to_string(PageCount) + " pages");
    InputPostMessage(WindowMessage{MsgMouseMove, x + w / 2, y + h / 2, 0});
    InputTakeMessage();
    InputPostMessage(WindowMessage{MsgButtonDown, 0, 0, 0});
    InputTakeMessage();
    // The click starts the wipe; the page is in view when the wipe has opened.
    for (int frame = 0; frame < 1000; ++frame) {
        HeadlessMagazineFrame();
        if (ReaderState.shownPage == page && ReaderState.transitionState == TransitionIdle) break;
    }
    Expect(ReaderState.shownPage == page,
           "the click shows page " + std::to_string(ReaderState.shownPage));
    Expect(ViewLines[1] == line, "the view's first line is \"" + std::string(ViewLines[1]) + "\"");
    CompareArt(background, x, y, w, h);
    return scratch::failures == 0 ? 0 : 1;
}

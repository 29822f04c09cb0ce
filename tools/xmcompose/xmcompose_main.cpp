// vortella-xmcompose SCORE OUT.xm: composes a score into an XM module (see
// xmcompose.cpp). The module appears under OUT.xm whole or not at all.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "files/whole_file.h"
#include "tools/common/text.h"
#include "tools/xmcompose/xmcompose.h"

void XmcomposeStop() {
    std::exit(1);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vortella-xmcompose SCORE OUT.xm\n");
        return 2;
    }
    std::string text, why;
    if (!ReadTextFile(argv[1], &text, &why)) {
        std::fprintf(stderr, "%s: cannot read the score: %s\n", argv[1], why.c_str());
        return 1;
    }
    std::vector<uint8_t> module;
    std::string summary;
    ComposeScore(argv[1], text, &module, &summary);
    if (!WriteWholeFile(argv[2], module.data(), module.size())) {
        std::fprintf(stderr, "%s\n", WholeFileMessage(argv[2], errno).c_str());
        return 1;
    }
    std::printf("%s: %s\n", argv[2], summary.c_str());
    return 0;
}

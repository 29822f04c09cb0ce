// introc TEXTS.txt OUT.bin: checks the intro's texts and packs them for
// embedding (see introc.cpp). OUT.bin appears whole or not at all.
#include <cstdio>
#include <string>

#include "display/whole_file.h"
#include "tools/common/text.h"
#include "tools/introc/introc.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: introc TEXTS.txt OUT.bin\n");
        return 2;
    }
    std::string source, packed;
    if (!ReadTextFile(argv[1], &source)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    if (PackIntroTexts(argv[1], source, &packed) != 0) return 1;
    if (!WriteWholeFile(argv[2], packed.data(), packed.size())) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}

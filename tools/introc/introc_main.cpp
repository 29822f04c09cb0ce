// introc TEXTS.txt OUT.bin: checks the intro's texts and packs them for
// embedding (see introc.cpp). OUT.bin appears whole or not at all. The
// issue file beside TEXTS.txt (magazine.txt), when there is one, gives the
// values the texts may use ({issue}, {month}, ...).
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/whole_file.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"
#include "tools/introc/introc.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: introc TEXTS.txt OUT.bin\n");
        return 2;
    }
    std::string source, packed, why;
    if (!ReadTextFile(argv[1], &source, &why)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], why.c_str());
        return 1;
    }
    const std::string magazine =
        (std::filesystem::path(argv[1]).parent_path() / "magazine.txt").string();
    static IssueFile issue;
    std::error_code error;
    const bool haveIssue = std::filesystem::exists(magazine, error);
    if (haveIssue && !LoadIssueFile(magazine, &issue)) return 1;
    if (PackIntroTexts(argv[1], source, &packed, haveIssue ? &issue : nullptr) != 0) return 1;
    if (!WriteWholeFile(argv[2], packed.data(), packed.size())) {
        std::fprintf(stderr, "%s\n", WholeFileMessage(argv[2], errno).c_str());
        return 1;
    }
    return 0;
}

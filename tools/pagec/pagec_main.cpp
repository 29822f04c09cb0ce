// vortella-pagec: checks the magazine's pages, ticker pieces and titles and
// packs them into one blob the reader unpacks at start-up (see pagec.cpp).
//
//   vortella-pagec --out BLOB --magazine MAGAZINE --ticker TICKER
//                  [--html ISSUE.html] [--text ISSUE.txt] PAGE...
//   vortella-pagec --check page|ticker|magazine FILE...
#include <cstdio>
#include <string>
#include <vector>

#include "content/format/format.h"
#include "display/whole_file.h"
#include "tools/common/text.h"
#include "tools/pagec/issue_text.h"
#include "tools/pagec/pagec.h"

namespace {

using Packer = bool (*)(const std::string&, const std::string&, std::string&);

// One file through its packer; false when it cannot be read or has an error.
bool PackFile(Packer pack, const std::string& path, std::string& packed) {
    std::string text;
    if (!ReadTextFile(path, &text)) {
        std::fprintf(stderr, "%s:0: cannot be read\n", path.c_str());
        return false;
    }
    return pack(path, text, packed);
}

int Usage() {
    std::fprintf(stderr, "usage: vortella-pagec --out BLOB --magazine FILE --ticker FILE\n"
                         "                     [--html FILE] [--text FILE] PAGE x13\n"
                         "       vortella-pagec --check page|ticker|magazine FILE...\n");
    return 2;
}

// The file whole or not at all (display/whole_file.h).
bool WriteWhole(const std::string& path, const std::string& bytes) {
    if (WriteWholeFile(path.c_str(), bytes.data(), bytes.size())) return true;
    std::fprintf(stderr, "%s:0: cannot be written\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool ok = true;
    if (args.size() >= 2 && args[0] == "--check") {
        const std::string kind = args[1];
        const Packer pack = kind == "page"       ? PackPage
                            : kind == "ticker"   ? PackTicker
                            : kind == "magazine" ? PackMagazine
                                                 : nullptr;
        if (!pack) return Usage();
        for (size_t i = 2; i < args.size(); ++i) {
            std::string packed;
            ok = PackFile(pack, args[i], packed) && ok;
        }
        return ok ? 0 : 1;
    }
    std::string out, magazine, ticker, html, textOut;
    std::vector<std::string> pages;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--magazine" && i + 1 < args.size())
            magazine = args[++i];
        else if (args[i] == "--ticker" && i + 1 < args.size())
            ticker = args[++i];
        else if (args[i] == "--html" && i + 1 < args.size())
            html = args[++i];
        else if (args[i] == "--text" && i + 1 < args.size())
            textOut = args[++i];
        else
            pages.push_back(args[i]);
    }
    if (out.empty() || magazine.empty() || ticker.empty() || pages.size() != kPageCount)
        return Usage();
    static IssueContent issue;
    KeepForIssueText(&issue);
    std::string packed;
    for (const std::string& p : pages)
        ok = PackFile(PackPage, p, packed) && ok;
    ok = PackFile(PackTicker, ticker, packed) && ok;
    ok = PackFile(PackMagazine, magazine, packed) && ok;
    if (!ok) return 1;
    if (!WriteWhole(out, packed)) return 1;
    if (!html.empty() && !WriteWhole(html, IssueHtml(issue))) return 1;
    if (!textOut.empty() && !WriteWhole(textOut, IssueText(issue))) return 1;
    return 0;
}

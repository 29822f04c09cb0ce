// vortella-pagec: checks the magazine's pages, ticker pieces and titles and
// packs them into one blob the reader unpacks at start-up (see pagec.cpp);
// checks the record list (the pointer sprites and the hotspots) against the
// pages and packs it into a blob of its own (tools/common/records.h).
//
//   vortella-pagec --out BLOB --magazine MAGAZINE --ticker TICKER
//                  [--records RECORDS --records-out BLOB]
//                  [--html ISSUE.html] [--text ISSUE.txt] PAGE...
//   vortella-pagec --check page|ticker|magazine|records FILE...
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "content/format/format.h"
#include "display/whole_file.h"
#include "tools/common/records.h"
#include "tools/common/text.h"
#include "tools/pagec/issue_text.h"
#include "tools/pagec/pagec.h"

namespace {

using Packer = bool (*)(const std::string&, const std::string&, std::string&);

// One file through its packer; false when it cannot be read or has an error.
bool PackFile(Packer pack, const std::string& path, std::string& packed) {
    std::string text, why;
    if (!ReadTextFile(path, &text, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return pack(path, text, packed);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vortella-pagec --out BLOB --magazine FILE --ticker FILE\n"
                 "                     [--records FILE --records-out BLOB]\n"
                 "                     [--html FILE] [--text FILE] PAGE... (1..%d pages)\n"
                 "       vortella-pagec --check page|ticker|magazine|records FILE...\n",
                 kMaxPages);
    return 2;
}

// The titles alone, for as many pages as they name.
bool CheckTitles(const std::string& path, const std::string& text, std::string& packed) {
    return PackMagazine(path, text, packed);
}

// The record list alone: read and checked, but not against any pages.
bool CheckRecords(const std::string& path, const std::string& text, std::string& packed) {
    static RecordList list;
    if (!ReadRecordList(path, text, &list)) return false;
    packed = PackRecordList(list);
    return true;
}

// The tunes the issue file lists, by name in their order: its "tune NAME"
// lines (tools/common/issue_file.h); a file that still numbers its titles
// ("tune N = TITLE") lists tune1, tune2, ... up to its highest N, as the
// music's build reads it (content/music/blobs.cmake).
std::vector<std::string> ListedTunes(const std::string& text) {
    std::vector<std::string> named;
    int numbered = 0;
    for (const std::string& line : SplitLines(text)) {
        if (line.compare(0, 5, "tune ") != 0) continue;
        const std::string rest = line.substr(5);
        const size_t eq = rest.find(" = ");
        int n = 0;
        if (eq == std::string::npos)
            named.push_back(rest);
        else if (ParseInt(rest.substr(0, eq), 1, kMaxTunes, &n) && n > numbered)
            numbered = n;
    }
    if (!named.empty()) return named;
    for (int n = 1; n <= numbered; ++n)
        named.push_back("tune" + std::to_string(n));
    return named;
}

// The outputs replaced together or not at all (display/whole_file.h): a
// failure leaves every one of them as it was.
bool WriteOutputs(const std::vector<WholeOutput>& outputs) {
    int failed = 0;
    if (WriteWholeFiles(outputs.data(), static_cast<int>(outputs.size()), &failed)) return true;
    std::fprintf(stderr, "%s\n", WholeFileMessage(outputs[failed].path, errno).c_str());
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
                            : kind == "magazine" ? CheckTitles
                            : kind == "records"  ? CheckRecords
                                                 : nullptr;
        if (!pack) return Usage();
        for (size_t i = 2; i < args.size(); ++i) {
            std::string packed;
            ok = PackFile(pack, args[i], packed) && ok;
        }
        return ok ? 0 : 1;
    }
    std::string out, magazine, ticker, html, textOut, records, recordsOut;
    std::vector<std::string> pages;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--magazine" && i + 1 < args.size())
            magazine = args[++i];
        else if (args[i] == "--ticker" && i + 1 < args.size())
            ticker = args[++i];
        else if (args[i] == "--records" && i + 1 < args.size())
            records = args[++i];
        else if (args[i] == "--records-out" && i + 1 < args.size())
            recordsOut = args[++i];
        else if (args[i] == "--html" && i + 1 < args.size())
            html = args[++i];
        else if (args[i] == "--text" && i + 1 < args.size())
            textOut = args[++i];
        else
            pages.push_back(args[i]);
    }
    if (out.empty() || magazine.empty() || ticker.empty() || pages.empty() ||
        records.empty() != recordsOut.empty())
        return Usage();
    if (pages.size() > kMaxPages) {
        std::fprintf(stderr, "%s:0: page %d; the program has room for %d pages\n",
                     pages[kMaxPages].c_str(), kMaxPages + 1, kMaxPages);
        return 1;
    }
    const int pageCount = static_cast<int>(pages.size());
    static IssueContent issue;
    KeepForIssueText(&issue);
    std::string packed = std::to_string(pageCount) + "\n";
    for (const std::string& p : pages)
        ok = PackFile(PackPage, p, packed) && ok;
    ok = PackFile(PackTicker, ticker, packed) && ok;
    std::string titles, why;
    if (ReadTextFile(magazine, &titles, &why)) {
        ok = PackMagazine(magazine, titles, packed, pageCount) && ok;
    } else {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", magazine.c_str(), why.c_str());
        ok = false;
    }
    static RecordList list;
    std::string recordText;
    if (!records.empty() && !ReadTextFile(records, &recordText, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", records.c_str(), why.c_str());
        ok = false;
    } else if (!records.empty()) {
        ok = ReadRecordList(records, recordText, &list) &&
             CheckHotspotPages(records, list, pageCount) &&
             CheckHotspotTunes(records, list, ListedTunes(titles)) && ok;
    }
    if (!ok) return 1;
    const std::string recordBytes = recordsOut.empty() ? "" : PackRecordList(list);
    const std::string htmlBytes = html.empty() ? "" : IssueHtml(issue);
    const std::string textBytes = textOut.empty() ? "" : IssueText(issue);
    std::vector<WholeOutput> outputs = {{out, packed}};
    if (!recordsOut.empty()) outputs.push_back({recordsOut, recordBytes});
    if (!html.empty()) outputs.push_back({html, htmlBytes});
    if (!textOut.empty()) outputs.push_back({textOut, textBytes});
    return WriteOutputs(outputs) ? 0 : 1;
}

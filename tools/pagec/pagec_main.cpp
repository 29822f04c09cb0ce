// vortella-pagec: checks the magazine's pages, ticker pieces and titles and
// packs them into one blob the reader unpacks at start-up (see pagec.cpp);
// checks the record list (the pointer sprites and the hotspots) against the
// pages and packs it into a blob of its own (tools/common/records.h).
//
//   vortella-pagec --out BLOB --magazine MAGAZINE --ticker TICKER
//                  [--records RECORDS --records-out BLOB]
//                  [--html ISSUE.html] [--text ISSUE.txt] PAGE...
//   vortella-pagec --check page|ticker|magazine|records FILE...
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
    std::string text;
    if (!ReadTextFile(path, &text)) {
        std::fprintf(stderr, "%s:0: cannot be read\n", path.c_str());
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
    std::string titles;
    if (ReadTextFile(magazine, &titles)) {
        ok = PackMagazine(magazine, titles, packed, pageCount) && ok;
    } else {
        std::fprintf(stderr, "%s:0: cannot be read\n", magazine.c_str());
        ok = false;
    }
    static RecordList list;
    std::string recordText;
    if (!records.empty() && !ReadTextFile(records, &recordText)) {
        std::fprintf(stderr, "%s:0: cannot be read\n", records.c_str());
        ok = false;
    } else if (!records.empty()) {
        ok = ReadRecordList(records, recordText, &list) &&
             CheckHotspotPages(records, list, pageCount) && ok;
    }
    if (!ok) return 1;
    if (!WriteWhole(out, packed)) return 1;
    if (!recordsOut.empty() && !WriteWhole(recordsOut, PackRecordList(list))) return 1;
    if (!html.empty() && !WriteWhole(html, IssueHtml(issue))) return 1;
    if (!textOut.empty() && !WriteWhole(textOut, IssueText(issue))) return 1;
    return 0;
}

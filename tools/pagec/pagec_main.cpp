// vortella-pagec: checks the magazine's pages, ticker pieces and titles and
// packs them into one blob the reader unpacks at start-up (see pagec.cpp);
// checks the record list (the pointer sprites and the hotspots) against the
// pages and packs it into a blob of its own (tools/common/records.h).
//
//   vortella-pagec --out BLOB --magazine MAGAZINE --ticker TICKER
//                  [--records RECORDS --records-out BLOB] [--music DIR]
//                  [--html ISSUE.html [--html-magazine PAGE]] [--text ISSUE.txt]
//                  (--pages DIR | PAGE...)
//   vortella-pagec --check page|ticker|magazine|records FILE...
// MAGAZINE is the issue file (tools/common/issue_file.h). With --pages, the
// pages are DIR/NAME.txt for the names its page list gives, in its order
// (a file there that the list leaves out is warned of); else the PAGE files
// in the order given, one for each page listed. The tunes' titles and
// composers are read from their scores, DIR/NAME.score (--music; the music/
// folder beside MAGAZINE unless given).
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/format/format.h"
#include "files/whole_file.h"
#include "tools/common/issue_file.h"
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
                 "                     [--records FILE --records-out BLOB] [--music DIR]\n"
                 "                     [--html FILE [--html-magazine PAGE]] [--text FILE]\n"
                 "                     (--pages DIR | PAGE...)\n"
                 "                     (1..%d pages)\n"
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

// The outputs replaced together or not at all (files/whole_file.h): a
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
    std::string out, magazine, ticker, html, htmlMagazine, textOut, records, recordsOut, pagesDir,
        musicDir;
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
        else if (args[i] == "--html-magazine" && i + 1 < args.size())
            htmlMagazine = args[++i];
        else if (args[i] == "--text" && i + 1 < args.size())
            textOut = args[++i];
        else if (args[i] == "--pages" && i + 1 < args.size())
            pagesDir = args[++i];
        else if (args[i] == "--music" && i + 1 < args.size())
            musicDir = args[++i];
        else
            pages.push_back(args[i]);
    }
    if (out.empty() || magazine.empty() || ticker.empty() || pages.empty() == pagesDir.empty() ||
        records.empty() != recordsOut.empty())
        return Usage();
    // The issue file first: its page list and the values the texts use.
    std::string titles, why;
    if (!ReadTextFile(magazine, &titles, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", magazine.c_str(), why.c_str());
        return 1;
    }
    static IssueFile values;
    if (!ReadIssueFile(magazine, titles, &values)) return 1;
    UseIssueValues(&values);
    if (musicDir.empty())
        musicDir = (std::filesystem::path(magazine).parent_path() / "music").string();
    if (!pagesDir.empty()) {
        for (const IssuePage& p : values.pages) {
            pages.push_back(pagesDir + "/" + p.name + ".txt");
            std::error_code error;
            if (!std::filesystem::is_regular_file(pages.back(), error)) {
                std::fprintf(stderr, "%s:%d: page %s: there is no file %s\n", magazine.c_str(),
                             p.line, p.name.c_str(), pages.back().c_str());
                ok = false;
            }
        }
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(pagesDir, error)) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() != ".txt") continue;
            bool listed = false;
            for (const IssuePage& p : values.pages)
                listed = listed || p.name == file.stem().string();
            if (!listed)
                std::fprintf(stderr,
                             "%s:%d: warning: %s is not in the page list (\"page %s = TITLE\" "
                             "adds it)\n",
                             magazine.c_str(), values.lines, file.string().c_str(),
                             file.stem().string().c_str());
        }
        if (!ok) return 1;
    }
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
    ok = PackMagazine(magazine, titles, packed, pageCount, musicDir) && ok;
    static RecordList list;
    std::string recordText;
    if (!records.empty() && !ReadTextFile(records, &recordText, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", records.c_str(), why.c_str());
        ok = false;
    } else if (!records.empty()) {
        std::vector<std::string> pageNames, tuneNames;
        for (const IssuePage& p : values.pages)
            pageNames.push_back(p.name);
        for (const IssueTune& t : values.tunes)
            tuneNames.push_back(t.name);
        const bool read = ReadRecordList(records, recordText, &list);
        const bool named = read && ResolvePageNames(records, &list, pageNames);
        const bool checked = read && CheckHotspotPages(records, list, pageCount) &&
                             CheckHotspotTunes(records, list, tuneNames);
        ok = read && named && checked && ok;
    }
    if (!ok) return 1;
    const std::string recordBytes = recordsOut.empty() ? "" : PackRecordList(list);
    issue.magazinePage = htmlMagazine;
    const std::string htmlBytes = html.empty() ? "" : IssueHtml(issue);
    const std::string textBytes = textOut.empty() ? "" : IssueText(issue);
    std::vector<WholeOutput> outputs = {{out, packed}};
    if (!recordsOut.empty()) outputs.push_back({recordsOut, recordBytes});
    if (!html.empty()) outputs.push_back({html, htmlBytes});
    if (!textOut.empty()) outputs.push_back({textOut, textBytes});
    return WriteOutputs(outputs) ? 0 : 1;
}

// vortella-charts: makes the charts pages of the issue from the releases data
// (see charts.cpp for what it checks and computes).
//
//   vortella-charts [--month YYYY-MM] DATA OUTDIR
//                                      write the six charts pages into OUTDIR
//   vortella-charts --check [--month YYYY-MM] DATA DIR
//                                      exit 1 when a page in DIR differs from what DATA gives
// The charts count up to the month given, else to the "charts = YYYY-MM" of
// the issue file (magazine.txt) beside DATA.
//   vortella-charts --logo TEXT        print TEXT in the large block letters
//   vortella-charts --small TEXT       print TEXT in the small half-block letters
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "tools/charts/charts.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::string text;
    ReadTextFile(path, &text);
    return text;
}

// The six pages replaced together or not at all (files/whole_file.h): a
// failure leaves the pages as they were.
bool WritePages(const std::string& dir, const std::string (&texts)[kChartsPages]) {
    WholeOutput pages[kChartsPages];
    for (int i = 0; i < kChartsPages; ++i)
        pages[i] = {dir + "/" + ChartsPageFile(i), texts[i]};
    int failed = 0;
    if (WriteWholeFiles(pages, kChartsPages, &failed)) return true;
    std::fprintf(stderr, "%s\n", WholeFileMessage(pages[failed].path, errno).c_str());
    return false;
}

int Usage() {
    std::fprintf(stderr, "usage: vortella-charts [--month YYYY-MM] DATA OUTDIR\n"
                         "       vortella-charts --check [--month YYYY-MM] DATA DIR\n"
                         "       vortella-charts --logo TEXT | --small TEXT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (!std::strcmp(argv[1], "--logo") || !std::strcmp(argv[1], "--small"))) {
        std::string text;
        if (!BlockLetterText(argv[2], argv[1][2] == 'l', &text)) return 2;
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    std::string month;
    if (args.size() == 4 && args[0] == "--month") {
        month = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return Usage();
    const std::string data = args[0], dir = args[1];
    std::string source, why;
    if (!ReadTextFile(data, &source, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", data.c_str(), why.c_str());
        return 1;
    }
    int chartYear = 0, chartMonth = 0;
    if (!month.empty()) {
        if (!ParseIssueMonth(month, &chartYear, &chartMonth)) {
            std::fprintf(stderr,
                         "vortella-charts: --month is a month as YYYY-MM (2026-11), not \"%s\"\n",
                         month.c_str());
            return 2;
        }
    } else {
        const std::string magazine =
            (std::filesystem::path(data).parent_path() / "magazine.txt").string();
        IssueFile issue;
        if (!LoadIssueFile(magazine, &issue)) return 1;
        chartYear = issue.chartYear;
        chartMonth = issue.chartMonth;
    }
    std::string texts[kChartsPages];
    if (!MakeChartsPages(data, source, chartYear, chartMonth, texts)) return 1;
    if (!check) return WritePages(dir, texts) ? 0 : 1;
    int differ = 0;
    for (int i = 0; i < kChartsPages; ++i) {
        const std::string path = dir + "/" + ChartsPageFile(i);
        if (ReadAll(path) != texts[i]) {
            std::fprintf(stderr, "%s: differs from what %s gives; run vortella-charts %s %s\n",
                         path.c_str(), data.c_str(), data.c_str(), dir.c_str());
            ++differ;
        }
    }
    return differ ? 1 : 0;
}

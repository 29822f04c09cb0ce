// The content packer's checks, one small bad file per kind of problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

namespace {

struct BadFile {
    const char* kind;      // page, ticker or magazine
    std::string text;      // the file's content
    const char* reported;  // what follows "file:" in the report
    int fails;             // 1: an error, 0: a warning only
};

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}

const std::string kGoodMagazineTail =
    "page 1 = a\npage 2 = a\npage 3 = a\npage 4 = a\npage 5 = a\npage 6 = a\npage 7 = a\n"
    "page 8 = a\npage 9 = a\npage 10 = a\npage 11 = a\npage 12 = a\npage 13 = a\n"
    "tune 1 = t\ntune 2 = t\ntune 3 = t\n"
    "composer 1 = c\ncomposer 2 = c\ncomposer 3 = c\n";

const BadFile kBadFiles[] = {
    {"page", " fine\n price 5 \xE2\x82\xAC\n<END>\n", "2: character U+20AC has no code page 437 form", 1},
    {"page", " fine\n\tindented\n<END>\n", "2: a tab has no code page 437 form", 1},
    {"page", " bad \xC3\n<END>\n", "1: not valid UTF-8", 1},
    {"page", " one\n two\n", "2: page has no \"<END>\" line", 1},
    {"page", Repeat(" x\n", 5000) + "<END>\n", "5001: \"<END>\" is beyond line 5000", 1},
    {"page", " ok\n" + std::string(81, 'x') + "\n<END>\n", "2: warning: line is 81 characters", 0},
    {"page", " ok\n<Red>\n<END>\n", "2: \"<Red>\" looks like a tag", 1},
    {"page", "<H14>\n<END>\n", "1: \"<H14>\" looks like a tag", 1},
    {"page", " <BLUE>\n<END>\n", "1: \" <BLUE>\" looks like a tag", 1},
    {"ticker", std::string(70, 'a') + "\nshort piece\n", "2: warning: ticker piece is 11 characters", 0},
    {"ticker", std::string(70, 'a') + "\xE2\x82\xAC\n", "1: character U+20AC has no code page 437 form", 1},
    {"magazine", "issue = X\n" + kGoodMagazineTail + "tune 4 = t\ncomposer 4 = toolong8\n",
     "22: composer over 7 characters", 1},
    {"magazine", "issue = X\n" + kGoodMagazineTail + "tune 4 = twenty-three characters\ncomposer 4 = c\n",
     "21: tune title over 22 characters", 1},
    {"magazine", "issue = X\n" + kGoodMagazineTail + "composer 4 = c\n", "21: no title for tune 4", 1},
    {"magazine", "issue = X\nvolume = 3\n", "2: unknown key \"volume\"", 1},
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.kind << " " << b.reported; }

class PackerReports : public ::testing::TestWithParam<BadFile> {};

TEST_P(PackerReports, FileLineAndReason) {
    const BadFile& bad = GetParam();
    const std::string dir = ::testing::TempDir();
    // Each case runs in a process of its own, perhaps beside the others: files of its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string file = dir + "pagec_" + name + ".txt", report = dir + "pagec_" + name + ".report";
    {
        std::ofstream(file, std::ios::binary) << bad.text;
    }
    const std::string command =
        std::string(PAGEC_PATH) + " --check " + bad.kind + " " + file + " 2> " + report;
    const int status = std::system(command.c_str());
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(file + ":" + bad.reported), std::string::npos) << text;
    EXPECT_EQ(status != 0, bad.fails == 1) << text;
}

INSTANTIATE_TEST_SUITE_P(BadFiles, PackerReports, ::testing::ValuesIn(kBadFiles));

}  // namespace

// The content packer's checks, one small bad file per kind of problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "reader_fixture.h"

namespace {

// One row of the table below: the text is written to a file, checked as the given kind, and the
// report searched for the expected words. These may stop short of the full message, since only a
// substring is looked for.
struct BadFile {
    const char* kind;     // page, ticker, magazine or records
    std::string text;     // the file's content
    const char* reported; // what follows "file:" in the report
    int fails;            // 1: an error, 0: a warning only
};

// The line brings its own line end, so n copies are exactly n lines and the line numbers expected
// below can be counted from it.
std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += line;
    return s;
}

// An issue file with one page and one tune (lines 1..6).
const std::string kGoodMagazine = "issue = X\nnumber = 1\nmonth = 2000-02\ncharts = 2000-01\n"
                                  "page a = a\ntune t\n";

// A record list: the sprites' 80 rows (lines 1..80), then the hotspots that
// each list needs once and the four tunes' tabs (lines 81..88: mute, close,
// up, down, tunes 1..4).
const std::string kSprites = Repeat("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 80);
const std::string kOnce = "730 61 21 14 255 100 70 mute\n28 60 21 14 255 100 70 close\n"
                          "764 107 16 15 1 1 1 up\n";
const std::string kTunes = "339 17 21 15 1 1 1 tune 1\n364 17 21 15 1 1 1 tune 2\n"
                           "389 17 21 15 1 1 1 tune 3\n414 17 21 15 1 1 1 tune 4\n";
const std::string kRecords = kSprites + kOnce + "764 554 16 15 1 1 1 down\n" + kTunes;

const BadFile kBadFiles[] = {
    {"page", " fine\n price 5 \xE2\x82\xAC\n<END>\n",
     "2: character U+20AC has no code page 437 form", 1},
    {"page", " fine\n\tindented\n<END>\n", "2: a tab has no code page 437 form", 1},
    {"page", " bad \xC3\n<END>\n", "1: not valid UTF-8", 1},
    // Overlong forms, a surrogate half and a code point past U+10FFFF.
    {"page", " A\xC1\x81\n<END>\n", "1: not valid UTF-8", 1},
    {"page", " ok\n\xC0\xA0space\n<END>\n", "2: not valid UTF-8", 1},
    {"page", " \xE0\x80\xAF\n<END>\n", "1: not valid UTF-8", 1},
    {"page", " \xED\xA0\x80\n<END>\n", "1: not valid UTF-8", 1},
    {"page", " \xF4\x90\x80\x80\n<END>\n", "1: not valid UTF-8", 1},
    {"page", " one\n two\n", "2: page has no \"<END>\" line", 1},
    {"page", Repeat(" x\n", 5000) + "<END>\n", "5001: \"<END>\" is beyond line 5000", 1},
    {"page", " ok\n" + std::string(81, 'x') + "\n<END>\n", "2: warning: line is 81 characters", 0},
    {"page", " ok\n<Red>\n<END>\n", "2: warning: \"<Red>\" looks like a tag", 0},
    {"page", "<H14>\n<END>\n", "1: warning: \"<H14>\" looks like a tag", 0},
    {"page", " <BLUE>\n<END>\n", "1: warning: \" <BLUE>\" looks like a tag", 0},
    {"page", "<GREY\n<END>\n", "1: warning: \"<GREY\" looks like a tag", 0},
    {"page", " text\n<H 13>\n<END>\n", "2: warning: \"<H 13>\" looks like a tag", 0},
    {"page", " one\n<END>\n two\n three\n<END>\n",
     "3: warning: text after the \"<END>\" of line 2: the 3 lines from here are not shown", 0},
    {"page", "<Red>\n \xE2\x82\xAC\n<END>\n", "2: character U+20AC has no code page 437 form", 1},
    {"ticker", std::string(70, 'a') + "\nshort piece\n",
     "2: warning: ticker piece is 11 characters", 0},
    {"ticker", std::string(70, 'a') + "\xE2\x82\xAC\n",
     "1: character U+20AC has no code page 437 form", 1},
    {"magazine", kGoodMagazine + "volume = 3\n", "7: unknown key \"volume\"", 1},
    {"magazine", kGoodMagazine + "page Big = b\n", "7: a page is \"page NAME = TITLE\"", 1},
    {"magazine", kGoodMagazine + "page a = again\n", "7: page a again (line 5 lists it)", 1},
    {"magazine", kGoodMagazine + "tune t\n", "7: tune t again (line 6 lists it)", 1},
    {"magazine", kGoodMagazine + "tune u = Title\n", "7: a tune is \"tune NAME\"", 1},
    {"magazine", kGoodMagazine + "number = 2\n", "7: number again (line 2 gives it)", 1},
    {"magazine", kGoodMagazine + "unlisted b\n", "7: unlisted b: no page of that name above", 1},
    // A number that would wrap round is refused at its line.
    {"magazine",
     "issue = X\nnumber = 4294967297\nmonth = 2000-02\ncharts = 2000-01\npage a = a\ntune t\n",
     "2: number is a whole number 1..9999, not \"4294967297\"", 1},
    {"magazine", "issue = X\nnumber = 1\nmonth = 2000-13\ncharts = 2000-01\npage a = a\ntune t\n",
     "3: month is a month as YYYY-MM (2026-12), not \"2000-13\"", 1},
    {"magazine", "issue = X\nnumber = 1\nmonth = 2000-02\ncharts = 2000-03\npage a = a\ntune t\n",
     "4: the charts' month is after the issue's month", 1},
    {"magazine", "issue = X\nnumber = 1\ncharts = 2000-01\npage a = a\ntune t\n",
     "5: no \"month = ...\" line", 1},
    {"magazine", "issue = X\nnumber = 1\nmonth = 2000-02\ncharts = 2000-01\npage a = a\n",
     "5: no tune (\"tune NAME\")", 1},
    {"magazine", kGoodMagazine + "page b = twenty-eight characters long!\n",
     "7: warning: page title over 27 characters", 0},
    {"page", " {issue} of {month}\n {colour}\n<END>\n",
     "2: {colour} is no value of the issue (they are {issue}, {month}", 1},
    {"records", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4\n" + kRecords.substr(32),
     "1: sprite value \"4\" is not 0..3", 1},
    {"records", Repeat("0 0 0\n", 80), "1: a sprite row has 16 values, not 3", 1},
    {"records", kRecords + "800 10 1 1 1 1 1 page 1\n", "89: x is a whole number 0..799", 1},
    {"records", kRecords + "790 10 20 1 1 1 1 page 1\n",
     "89: w (x + w at most 799) is a whole number 0..9 here, not \"20\"", 1},
    {"records", kRecords + "20 90 34 11 1 1 300 page 1\n", "89: b is a whole number 0..255", 1},
    {"records", kRecords + "20 90 34 11 1 1 1\n", "89: a hotspot is x y w h r g b and an action",
     1},
    {"records", kRecords + "20 90 34 11 1 1 1 jump 3\n", "89: unknown action \"jump\"", 1},
    {"records", kRecords + "20 90 34 11 1 1 1 page 25\n",
     "89: page needs its number, a whole number 1..24, not \"25\"", 1},
    {"records", kRecords + "20 90 34 11 1 1 1 tune\n", "89: tune needs its number", 1},
    {"records", kRecords + "439 17 21 15 1 1 1 tune 7\n",
     "89: tune needs its number, a whole number 1..6, not \"7\"", 1},
    {"records", kRecords + "20 90 34 11 1 1 1 page 1 tab\n", "89: a tab needs its label", 1},
    {"records", kRecords + "20 90 34 11 1 1 1 page 1 entry mark 1 2\n",
     "89: a mark is three colour levels 0..255", 1},
    {"records", kRecords + "20 90 34 11 1 1 1 page 1 entry extra\n", "89: word \"extra\" left over",
     1},
    {"records", kSprites + "28 60 21 14 255 100 70 close mark 1 2 3\n",
     "81: close has no state to mark", 1},
    {"records", kRecords + "20 90 5 5 1 1 1 mute\n",
     "89: a second mute hotspot (the first is on line 81)", 1},
    {"records", kSprites + kOnce + kTunes, "87: no down hotspot", 1},
    {"records", kRecords + "72 58 169 17 1 1 1 page 1 entry\n80 60 10 10 1 1 1 page 2\n",
     "90: hotspot 10 lies on hotspot 9 (line 89)", 1},
    {"records", kRecords + "100 300 34 11 1 1 1 page 1 tab NEW\n",
     "89: hotspot 9 lies on the page view (18..758, 163..562): the menu art has no room", 1},
    {"records", kRecords + "300 100 10 10 1 1 1 page 1\n", "89: hotspot 9 lies on the status panel",
     1},
};

// GoogleTest finds this overload through the argument's type and uses it to show a parameter;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.kind << " " << b.reported;
}

// Holds no state of its own; it only carries the table row to the test, which runs once for each
// row.
class PackerReports : public ::testing::TestWithParam<BadFile> {};

TEST_P(PackerReports, FileLineAndReason) {
    const BadFile& bad = GetParam();
    const std::string dir = ::testing::TempDir();
    // Each case runs in a process of its own, perhaps beside the others: files of its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name ends in a slash and its index, which in a path would mean a
    // directory.
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string file = dir + "pagec_" + name + ".txt",
                      report = dir + "pagec_" + name + ".report";
    { std::ofstream(file, std::ios::binary) << bad.text; }
    // The temporary stream above has closed the file by now, so the packer reads all of it. The
    // report is taken from standard error only.
    const std::string command =
        std::string(PAGEC_PATH) + " --check " + bad.kind + " " + file + " 2> " + report;
    const int status = std::system(command.c_str());
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The message may stand anywhere in the report, as an earlier warning can precede the error,
    // but the file's path and the line number must come directly before the words.
    EXPECT_NE(text.find(file + ":" + bad.reported), std::string::npos) << text;
    // Only zero or nonzero counts: a warning must leave the run successful, an error must not.
    EXPECT_EQ(status != 0, bad.fails == 1) << text;
}

// Rows are numbered from 0 by position, and that number becomes part of the temporary files'
// names.
INSTANTIATE_TEST_SUITE_P(BadFiles, PackerReports, ::testing::ValuesIn(kBadFiles));

std::string ReadAll(const std::string& path) {
    // Binary mode keeps CR and LF as they are on every platform. A file that cannot be opened
    // reads as an empty string, so callers that compare two files first make sure both were made.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    // Tests by opening for reading, so a file that exists but cannot be read counts as absent.
    return std::ifstream(path).good();
}

// Whether a temporary file of `path`'s ("PATH.part-XXXXXX") is left beside it.
bool TemporaryLeft(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".part";
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

// The packing command for 13 copies of `page` and the fixture magazine and
// ticker, or the CR LF forms of all three given.
std::string PackCommand(const std::string& blob, const std::string& page,
                        const std::string& magazine = PAGEC_FIXTURES "/magazine.txt",
                        const std::string& ticker = PAGEC_FIXTURES "/ticker.txt") {
    std::string command = std::string(PAGEC_PATH) + " --out " + blob + " --magazine " + magazine +
                          " --ticker " + ticker + " --music " + PAGEC_FIXTURES + "/music";
    for (int p = 1; p <= kFixturePages; ++p)
        command += " " + page;
    return command;
}

// The hotspots checked against the pages packed with them: every page has
// one, and none opens a page past the last; a page named is the one of that
// name in the page list.
TEST(PackerInput, EveryPageHasAHotspotAndEveryHotspotAPage) {
    const std::string dir = ::testing::TempDir();
    const std::string records = dir + "pagec_pages_records.txt", out = dir + "pagec_pages.bin",
                      report = dir + "pagec_pages.report";
    std::string rows; // pages 1..11 of 13, page 12 by its name, a page 14 and a name not listed
    for (int p = 1; p <= kFixturePages - 2; ++p)
        rows += "5 " + std::to_string(40 + 10 * p) + " 5 5 1 1 1 page " + std::to_string(p) + "\n";
    rows += "5 160 5 5 1 1 1 page twelve\n5 180 5 5 1 1 1 page 14\n5 200 5 5 1 1 1 page nosuch\n";
    std::ofstream(records, std::ios::binary) << kRecords << rows;
    const std::string command = PackCommand(out, PAGEC_FIXTURES "/long.txt") + " --records " +
                                records + " --records-out " + out + ".records 2> " + report;
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string text = ReadAll(report);
    for (const char* reported : {":101: hotspot 21 opens page 14, but the issue has 13 pages",
                                 ":102: page nosuch is not in the issue file's page list",
                                 ":102: no hotspot opens page 13"})
        EXPECT_NE(text.find(records + reported), std::string::npos) << text;
    EXPECT_EQ(text.find("no hotspot opens page 12"), std::string::npos) << text;
    EXPECT_FALSE(Exists(out + ".records"));
}

// An unlisted page is left out of the contents of the text forms, not out
// of them: its section stays, and the items after it keep their numbers.
TEST(PackerInput, AnUnlistedPageLeavesTheContentsAlone) {
    const std::string dir = ::testing::TempDir() + "pagec_unlisted_";
    const std::string magazine = dir + "magazine.txt";
    std::ofstream(magazine, std::ios::binary)
        << ReadAll(std::string(PAGEC_FIXTURES) + "/magazine.txt") << "unlisted seven\n";
    const std::string command =
        PackCommand(dir + "blob.bin", PAGEC_FIXTURES "/short.txt", magazine) + " --text " + dir +
        "issue.txt --html " + dir + "issue.html";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadAll(dir + "issue.txt"), html = ReadAll(dir + "issue.html");
    EXPECT_NE(text.find("6. Six.\n8. Eight.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 7: Seven."), std::string::npos);
    EXPECT_NE(html.find("<li value=\"8\"><a href=\"#page-8\">Eight.</a></li>"), std::string::npos);
    EXPECT_NE(html.find("id=\"page-7\""), std::string::npos);
}

// Written on Windows, or by an editor that marks UTF-8: a byte order mark
// and CR LF line ends pack to the same blob as the plain file.
TEST(PackerInput, ByteOrderMarkAndCrLfPackAsPlainLines) {
    const std::string dir = ::testing::TempDir() + "pagec_crlf_";
    std::string crlf[3];
    const char* names[3] = {"long.txt", "magazine.txt", "ticker.txt"};
    for (int i = 0; i < 3; ++i) {
        // The three bytes of the UTF-8 byte order mark, put before the first line of each file.
        std::string text = "\xEF\xBB\xBF";
        for (char c : ReadAll(std::string(PAGEC_FIXTURES) + "/" + names[i]))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        crlf[i] = dir + names[i];
        std::ofstream(crlf[i], std::ios::binary) << text;
    }
    // Both runs must succeed before the comparison, since two missing blobs would both read as
    // empty and pass as equal.
    ASSERT_EQ(std::system(PackCommand(dir + "plain.bin", PAGEC_FIXTURES "/long.txt").c_str()), 0);
    ASSERT_EQ(std::system(PackCommand(dir + "crlf.bin", crlf[0], crlf[1], crlf[2]).c_str()), 0);
    EXPECT_EQ(ReadAll(dir + "crlf.bin"), ReadAll(dir + "plain.bin"));
}

// A blob that cannot be written whole (here a file-size limit of 512 bytes)
// fails the run and leaves nothing under its name, not a truncated blob.
TEST(PackerOutput, AFailedWriteLeavesNoBlob) {
    const std::string blob = ::testing::TempDir() + "pagec_limited.bin";
    std::remove(blob.c_str());
    const std::string command =
        "sh -c 'ulimit -f 1; " + PackCommand(blob, PAGEC_FIXTURES "/long.txt") + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(Exists(blob));
    EXPECT_FALSE(TemporaryLeft(blob));
}

// A line that only looks like a tag is packed as it was written, and the
// reader shows it as text in the page's colour.
TEST(PackerWarnings, TagLookingLinesArePackedAndShownAsText) {
    const std::string dir = ::testing::TempDir();
    const std::string page = dir + "pagec_tag_looking.txt", blob = dir + "pagec_tag_looking.bin",
                      report = dir + "pagec_tag_looking.report";
    std::ofstream(page, std::ios::binary) << "<Red>\n <BLUE>\n<H14>\n<END>\n";
    std::string command = std::string(PAGEC_PATH) + " --out " + blob + " --magazine " +
                          PAGEC_FIXTURES + "/magazine.txt --ticker " + PAGEC_FIXTURES +
                          "/ticker.txt";
    for (int p = 1; p <= kFixturePages; ++p)
        command += " " + page;
    // Warnings alone must not fail the run. If it does fail, the report is shown with the
    // assertion.
    ASSERT_EQ(std::system((command + " 2> " + report).c_str()), 0) << ReadAll(report);
    const std::string warnings = ReadAll(report);
    for (const char* w :
         {":1: warning: \"<Red>\"", ":2: warning: \" <BLUE>\"", ":3: warning: \"<H14>\""})
        EXPECT_NE(warnings.find(page + w), std::string::npos) << warnings;

    // Static, so the pointer given to UsePageBlob stays valid even if the assertion on StartUp
    // returns early, before the fixture blob is put back.
    static std::string packed;
    packed = ReadAll(blob);
    UsePageBlob(reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
    HeadlessReset();
    ASSERT_EQ(StartUp(), 1);
    // Entry 0 only fills the place, because page lines are counted from 1.
    const char* shown[] = {"", "<Red>", " <BLUE>", "<H14>"};
    for (int line = 1; line <= 3; ++line) {
        EXPECT_EQ(PageStore[line][1], shown[line]);
        // Colour 1 is what a page has before its first colour tag, so none of the three lines was
        // taken for one.
        EXPECT_EQ(LineColours[line][1], 1);
    }
    EXPECT_EQ(ReaderState.lineCount, 4);
    // The blob in use is shared by the whole process, so later tests need the fixture's pages
    // back.
    UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
}

} // namespace

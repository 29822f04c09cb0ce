// The charts pages read back as a reader sees them: every table ranked in
// order, every release scored by the rules page, and the monthly, yearly and
// all-time numbers, the release stats and the groups of the month and year all
// telling the same story.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tools/common/issue_file.h"

namespace {

// A file that cannot be opened gives no lines rather than an error, so the callers' checks on
// counts are what notice it.
std::vector<std::string> ReadLines(const std::string& name) {
    std::ifstream in(std::string(VORTELLA_ISSUE_DIR) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The issue's n-th page, as its page list names it.
std::vector<std::string> Page(int n) {
    // The page list is parsed once and kept for later calls. A load that leaves it empty is tried
    // again on the next call.
    static IssueFile issue;
    if (issue.pages.empty() &&
        !LoadIssueFile(std::string(VORTELLA_ISSUE_DIR) + "/magazine.txt", &issue))
        return {};
    // Pages count from 1 while the list counts from 0, so page 2 is entry 1. A number outside the
    // list gives no lines, the same as a failed load.
    if (n < 1 || n > static_cast<int>(issue.pages.size())) return {};
    return ReadLines("pages/" + issue.pages[static_cast<size_t>(n) - 1].name + ".txt");
}

// One ranked line, used both for the charts and for the winners of a period.
struct Row {
    int pos = 0;
    std::string group;
    int points = 0;
    int releases = 0;
};

// "   12.  Name ..........    123        4     up 3"
std::vector<Row> ChartRows(int page) {
    // The name is matched lazily, so it ends before the space and the dot leader and may hold
    // spaces itself. The sample line above gives place 12, "Name", 123 points and 4 releases. The
    // last column must have one of the four forms, but its value is not kept.
    static const std::regex row(
        R"(^ +(\d+)\.  (.+?) \.+ +(\d+) +(\d+) +(new|same|up \d+|down \d+)$)");
    std::vector<Row> rows;
    std::smatch m;
    // Headings and other text do not match and are passed over. A malformed row is passed over
    // too, and then shows up as a gap in the places.
    for (const std::string& line : Page(page))
        if (std::regex_match(line, m, row))
            rows.push_back({std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4])});
    return rows;
}

// The pointer leads into the caller's chart and holds only as long as that vector does; a group
// not in the chart gives null.
const Row* Find(const std::vector<Row>& chart, const std::string& group) {
    for (const Row& r : chart)
        if (r.group == group) return &r;
    return nullptr;
}

// One row of the release stats page. The place stays text because it is either a number or a word
// such as "online" or "shown"; an online release has "-" as its party.
struct Release {
    int year = 0;
    std::string month, kind, title, party, place;
    int points = 0;
};

// One group's part of the release stats page: the totals its name line claims, and the rows those
// claims are checked against.
struct Section {
    std::string group;
    int yearlyRank = 0, alltimeRank = 0, points = 0, releases = 0;
    std::vector<Release> rows;
};

// Strips spaces only, not tabs or line ends. A blank column has no first non-space, so it gives an
// empty string before the length is worked out: "  Demo " has a = 2 and b = 5, hence 4 characters
// from position 2.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The release stats page: a name line per group, then fixed-column rows.
std::vector<Section> ReleaseStats() {
    // The plural "s" is optional in both counts, so "1 point from 1 release" is a name line as
    // well.
    static const std::regex head(
        R"(^ (.+) · yearly chart (\d+) · alltime chart (\d+) · (\d+) points? from (\d+) releases?$)");
    // Only the date at the front and a digit at the end are checked here; the fields between are
    // cut out by position, since titles and parties may hold spaces.
    static const std::regex row(R"(^ \d\d [A-Z][a-z]{2} \d{4}  .*\d$)");
    std::vector<Section> out;
    std::smatch m;
    for (const std::string& line : Page(5)) {
        // A name line opens a section and each row joins the latest one. Rows before the first
        // name line belong to no group and are dropped.
        if (std::regex_match(line, m, head)) {
            out.push_back(
                {m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), {}});
        } else if (std::regex_match(line, row) && !out.empty()) {
            Release r;
            // With the leading space at 0 the day is at 1, the month at 4 and the year at 8; the
            // kind starts at 14, the title at 24, the party at 47, the place at 66 and the points
            // at 72. A change to the page's column widths must be repeated in these numbers.
            r.month = line.substr(4, 3);
            r.year = std::stoi(line.substr(8, 4));
            r.kind = Trim(line.substr(14, 9));
            r.title = Trim(line.substr(24, 21));
            r.party = Trim(line.substr(47, 18));
            r.place = Trim(line.substr(66, 6));
            r.points = std::stoi(line.substr(72));
            out.back().rows.push_back(r);
        }
    }
    return out;
}

// Minor parties are kept too, with the value false, so that a lookup can tell a minor party from
// one the data file never lists.
std::map<std::string, bool> MajorParties() {
    std::map<std::string, bool> major;
    static const std::regex party(R"(^party \| (.+) \| [0-9-]+ \| (major|minor)$)");
    std::smatch m;
    for (const std::string& line : ReadLines("releases.txt"))
        if (std::regex_match(line, m, party)) major[m[1]] = m[2] == "major";
    return major;
}

// The scoring as the rules page states it.
int RulesScore(const Release& r, const std::map<std::string, bool>& major) {
    // The kinds are spelled as the page shows them, with a capital; the data file has them in
    // lower case. A kind outside this table makes at() throw.
    static const std::map<std::string, int> kind = {
        {"Demo", 10}, {"Intro", 8}, {"Musicdisk", 6}, {"Graphics", 4}, {"Music", 3}};
    int bonus = 0;
    // A release put out online or shown outside a competition has no place, so it earns the points
    // of its kind alone.
    if (r.place != "online" && r.place != "shown") {
        int place = std::stoi(r.place);
        // Every place after the fifth still earns 1. A demo placed second scores 10 + 8 = 18 at a
        // minor party and 10 + 16 = 26 at a major one.
        bonus = place == 1   ? 12
                : place == 2 ? 8
                : place == 3 ? 5
                : place == 4 ? 3
                : place == 5 ? 2
                             : 1;
        // Only the bonus for the place is doubled, never the points for the kind. The party must
        // be in the map, as at() throws otherwise; the scoring test asserts that before it calls
        // this.
        if (major.at(r.party)) bonus *= 2;
    }
    return kind.at(r.kind) + bonus;
}

// The page is numbered from 1. The second field also becomes the end of the test's name, so it may
// hold only letters, digits and underscores.
struct ChartCase {
    int page;
    const char* what;
};

class RankedChart : public ::testing::TestWithParam<ChartCase> {};

// Ties in points still get places of their own: 40 points from 3 releases stand above 40 from 2,
// and with both equal the name decides, in byte order.
TEST_P(RankedChart, PlacesRunInOrderOfPointsThenReleasesThenName) {
    std::vector<Row> rows = ChartRows(GetParam().page);
    // A page that is missing or no longer fits the row pattern gives no rows, and the loop below
    // would then pass without checking anything.
    ASSERT_GT(rows.size(), 10u) << GetParam().what;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].pos, int(i) + 1) << GetParam().what;
        EXPECT_GT(rows[i].releases, 0) << rows[i].group;
        if (i == 0) continue;
        const Row &a = rows[i - 1], &b = rows[i];
        // The comparison is strict at its last step, so a group listed twice in a row with the
        // same numbers fails as well.
        bool ordered = a.points > b.points || (a.points == b.points && a.releases > b.releases) ||
                       (a.points == b.points && a.releases == b.releases && a.group < b.group);
        EXPECT_TRUE(ordered) << GetParam().what << ": " << a.group << " before " << b.group;
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, RankedChart,
                         ::testing::Values(ChartCase{2, "monthly"}, ChartCase{6, "yearly"},
                                           ChartCase{9, "alltime"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Works out each row's score afresh from its kind, place and party, and compares it with the
// points printed on the page.
TEST(ReleaseStats, EveryRowScoresAsTheRulesSay) {
    std::map<std::string, bool> major = MajorParties();
    std::vector<Section> stats = ReleaseStats();
    ASSERT_EQ(stats.size(), 35u);
    for (const Section& s : stats) {
        EXPECT_FALSE(s.rows.empty()) << s.group;
        for (const Release& r : s.rows) {
            // Any row that is not online must name a listed party, even one that was only shown
            // there. The check has to be fatal, because the scoring below throws on an unknown
            // party.
            if (r.place == "online")
                EXPECT_EQ(r.party, "-") << r.title;
            else
                ASSERT_TRUE(major.count(r.party)) << r.party;
            EXPECT_EQ(r.points, RulesScore(r, major)) << s.group << ": " << r.title;
        }
    }
}

// Adds up each group's rows three times, for all time, the year and the month, and holds the sums
// against the name line and the three charts. A release in November 2026 counts in all three; one
// in October 2026 counts in two.
TEST(ReleaseStats, SectionsAddUpToTheCharts) {
    std::vector<Row> month = ChartRows(2), year = ChartRows(6), all = ChartRows(9);
    std::vector<Section> stats = ReleaseStats();
    for (size_t i = 0; i < stats.size(); ++i) {
        const Section& s = stats[i];
        int total = 0, inYear = 0, inMonth = 0, yearReleases = 0, monthReleases = 0;
        for (const Release& r : s.rows) {
            total += r.points;
            // The year and month are those of the issue under test, written out here; an issue of
            // another month needs new values here and in the winners' cases.
            if (r.year == 2026) inYear += r.points, ++yearReleases;
            if (r.year == 2026 && r.month == "Nov") inMonth += r.points, ++monthReleases;
        }
        EXPECT_EQ(s.yearlyRank, int(i) + 1) << "sections follow the yearly chart";
        // The sections stand in the order of the yearly chart, so both are read by the same index.
        // A mismatch ends the test, since the numbers after it would compare different groups.
        ASSERT_EQ(year[i].group, s.group);
        EXPECT_EQ(year[i].points, inYear) << s.group;
        EXPECT_EQ(year[i].releases, yearReleases) << s.group;

        EXPECT_EQ(s.points, total) << s.group;
        EXPECT_EQ(int(s.rows.size()), s.releases) << s.group;
        // The all-time chart has an order of its own, so the group is looked up by name.
        const Row* a = Find(all, s.group);
        ASSERT_NE(a, nullptr) << s.group;
        EXPECT_EQ(a->pos, s.alltimeRank) << s.group;
        EXPECT_EQ(a->points, total) << s.group;
        EXPECT_EQ(a->releases, s.releases) << s.group;

        // A group with nothing out in the month is missing from the monthly chart. That counts as
        // zero, which also catches a group left out although it has releases in the month.
        const Row* m = Find(month, s.group);
        EXPECT_EQ(m ? m->points : 0, inMonth) << s.group;
        EXPECT_EQ(m ? m->releases : 0, monthReleases) << s.group;
    }
}

// The month lies within the year and the year within all time, so a group in a shorter chart must
// be in the longer one with no fewer points or releases.
TEST(Charts, LongerPeriodsHoldAtLeastTheShorterOnes) {
    std::vector<Row> month = ChartRows(2), year = ChartRows(6), all = ChartRows(9);
    for (const Row& m : month) {
        const Row* y = Find(year, m.group);
        ASSERT_NE(y, nullptr) << m.group;
        EXPECT_GE(y->points, m.points) << m.group;
        EXPECT_GE(y->releases, m.releases) << m.group;
    }
    for (const Row& y : year) {
        const Row* a = Find(all, y.group);
        ASSERT_NE(a, nullptr) << y.group;
        EXPECT_GE(a->points, y.points) << y.group;
        EXPECT_GE(a->releases, y.releases) << y.group;
    }
}

// "    1.  Name ..........   44 points from 2 releases" under a period heading.
std::vector<std::pair<std::string, std::vector<Row>>> Winners(int page) {
    // A heading is a year with an optional month before it and an optional remark in brackets
    // after it: both " November 2026" and " 2026 (January to November)" match.
    static const std::regex period(R"(^ ([A-Z][a-z]+ )?\d{4}( \(.*\))?$)");
    static const std::regex row(R"(^ +(\d)\.  (.+?) \.+ +(\d+) points? from (\d+) releases?$)");
    std::vector<std::pair<std::string, std::vector<Row>>> out;
    std::smatch m;
    for (const std::string& line : Page(page)) {
        // Rows go to the latest heading, so the periods keep the page's order and the first entry
        // is the one at the top. Rows above any heading are dropped.
        if (std::regex_match(line, period))
            out.push_back({Trim(line), {}});
        else if (std::regex_match(line, m, row) && !out.empty())
            out.back().second.push_back({std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4])});
    }
    return out;
}

// Pairs a winners page with the chart of the same period, and gives the heading expected at the
// top of the winners page.
struct WinnerCase {
    int page, chartPage;
    const char* latest;
    const char* what;
};

class GroupOf : public ::testing::TestWithParam<WinnerCase> {};

// The period at the top must repeat the first two rows of its chart exactly, in name, points and
// releases.
TEST_P(GroupOf, TheLatestWinnersAreTheChartsTopTwo) {
    auto periods = Winners(GetParam().page);
    std::vector<Row> chart = ChartRows(GetParam().chartPage);
    ASSERT_FALSE(periods.empty());
    EXPECT_EQ(periods[0].first, GetParam().latest);
    ASSERT_EQ(periods[0].second.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(periods[0].second[i].group, chart[i].group);
        EXPECT_EQ(periods[0].second[i].points, chart[i].points);
        EXPECT_EQ(periods[0].second[i].releases, chart[i].releases);
    }
    // Earlier periods have no chart here to compare with, so only their shape is checked: two
    // winners, the first with no fewer points than the second.
    for (auto& [name, rows] : periods) {
        ASSERT_EQ(rows.size(), 2u) << name;
        EXPECT_GE(rows[0].points, rows[1].points) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(MonthAndYear, GroupOf,
                         ::testing::Values(WinnerCase{4, 2, "November 2026", "month"},
                                           WinnerCase{8, 6, "2026 (January to November)", "year"}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace

namespace {

// The charts tool on data it must refuse: it names the data file's line and
// leaves the pages in its output folder as they were.
namespace fs = std::filesystem;

// A small season: the comment is line 1, the party line 2, the releases 3 and 4.
const std::string kSeason =
    "# a small season\n"
    "party | Lanternmoot 2026 | 2026-11-07 | major\n"
    "release | 2026-10-03 | Saltvane | demo | - | - | Frozen Vessel\n"
    "release | 2026-11-07 | Borealin | intro | Lanternmoot 2026 | 1 | Pinwheel\n";

const char* const kChartsPages[] = {"monthly-chart.txt",       "group-of-the-month.txt",
                                    "group-release-stats.txt", "yearly-stats.txt",
                                    "group-of-the-year.txt",   "alltime-stats.txt"};

// `n` releases of one group at the major party of the chart month, placed
// 1, 2, ... n in its demo competition.
std::string Releases(const std::string& group, int n) {
    // Each release has its own place and title, so a long list trips neither the check for the
    // same release twice nor the one for two firsts in a competition. They are demos, so the intro
    // that won in the small season does not clash either.
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "release | 2026-11-07 | " + group + " | demo | Lanternmoot 2026 | " +
                 std::to_string(i) + " | T" + std::to_string(i) + "\n";
    return lines;
}

// One data file the tool must refuse. The report is searched for the expected text, so that text
// may stop before the end of the message.
struct BadData {
    const char* what;
    std::string data;     // the whole data file
    const char* reported; // what follows "releases.txt:" on stderr
};

// Most cases add a fifth line to the four of the small season, which is why their reports begin
// with "5:". The two without a release in the chart month use a whole file of their own: one
// reports its last line, 2, and the empty one reports 0. The NUL is added as a string of length 1,
// since a plain literal would be cut short there.
const BadData kBadData[] = {
    {"a kind in capitals", kSeason + "release | 2026-11-07 | Saltvane | Demo | - | - | Late\n",
     "5: unknown kind of release \"Demo\" (the kinds: demo, intro, musicdisk, graphics, music, in "
     "lower case)"},
    {"a party no line lists",
     kSeason + "release | 2026-11-07 | Saltvane | demo | Quarry Lights 2026 | 2 | Late\n",
     "5: unknown party \"Quarry Lights 2026\": a line \"party | Quarry Lights 2026 | YYYY-MM-DD | "
     "major or minor\" above lists it"},
    {"a group name too long",
     kSeason + "release | 2026-11-07 | Saltvaneborealin | demo | - | - | Late\n",
     "5: the group name \"Saltvaneborealin\" is 16 characters; group names are 1..13"},
    {"a title too long",
     kSeason + "release | 2026-11-07 | Saltvane | demo | - | - | A Title Of Twenty-Five Chars\n",
     "5: the title \"A Title Of Twenty-Five Chars\" is 28 characters; titles are 1..21"},
    {"a release eight days after its party",
     kSeason + "release | 2026-11-15 | Saltvane | demo | Lanternmoot 2026 | 2 | Late\n",
     "5: 2026-11-15 is 8 days after Lanternmoot 2026 (2026-11-07): a release at a party is dated "
     "by the party, a day later at most"},
    {"two firsts in one competition",
     kSeason + "release | 2026-11-07 | Saltvane | intro | Lanternmoot 2026 | 1 | Late\n",
     "5: a second first place in the intro competition of Lanternmoot 2026 (line 4 has the "
     "first)"},
    {"a day February does not have",
     kSeason + "release | 2026-02-30 | Saltvane | demo | - | - | Late\n",
     "5: 2026-02-30 is not a day of the calendar"},
    {"a date that is no date", kSeason + "release | 01xyz | Saltvane | demo | - | - | Late\n",
     "5: a date is YYYY-MM-DD, not \"01xyz\""},
    {"a date with more after it",
     kSeason + "release | 2026-11-01xyz | Saltvane | demo | - | - | Late\n",
     "5: a date is YYYY-MM-DD, not \"2026-11-01xyz\""},
    {"a year before the charts began",
     kSeason + "release | 2022-12-30 | Saltvane | demo | - | - | Late\n",
     "5: 2022-12-30 is outside the charts' span, January 2023 to November 2026"},
    {"a year after the chart month",
     kSeason + "release | 2027-01-02 | Saltvane | demo | - | - | Late\n",
     "5: 2027-01-02 is outside the charts' span"},
    {"the same release twice",
     kSeason + "release | 2026-10-20 | Saltvane | demo | - | - | Frozen Vessel\n",
     "5: the same release as on line 3"},
    {"a group letter the block letters lack",
     kSeason + "release | 2026-11-07 | Gr\xC3\xBCne | demo | - | - | Late\n",
     "5: the group name \"Gr\xC3\xBCne\" has \"\xC3\xBC\", which the block letters cannot show"},
    {"a group sign the block letters lack",
     kSeason + "release | 2026-11-07 | Salt_vane | demo | - | - | Late\n",
     "5: the group name \"Salt_vane\" has \"_\""},
    {"a title character code page 437 lacks",
     kSeason + "release | 2026-11-07 | Saltvane | demo | - | - | Price \xE2\x82\xAC\n",
     "5: the title \"Price \xE2\x82\xAC\" has \"\xE2\x82\xAC\", which the pages' code page 437 "
     "cannot show"},
    {"place 0", kSeason + "release | 2026-11-07 | Saltvane | demo | Lanternmoot 2026 | 0 | Late\n",
     "5: a place is a number from 1"},
    {"a place in words",
     kSeason + "release | 2026-11-07 | Saltvane | demo | Lanternmoot 2026 | first | Late\n",
     "5: a place is a number from 1"},
    {"a party day November does not have", kSeason + "party | Kelpfall 2026 | 2026-11-31 | minor\n",
     "5: the party's date: 2026-11-31 is not a day of the calendar"},
    {"a party date that is no date", kSeason + "party | Kelpfall 2026 | soon | minor\n",
     "5: the party's date: a date is YYYY-MM-DD"},
    {"no release in the chart month",
     "party | Kelpfall 2026 | 2026-10-17 | minor\n"
     "release | 2026-10-03 | Saltvane | demo | - | - | Frozen Vessel\n",
     "2: no release is dated in November 2026, the chart month"},
    {"an empty file", "", "0: no release is dated in November 2026"},
    {"a NUL in a group name",
     kSeason + "release | 2026-11-07 | Salt" + std::string(1, '\0') +
         "vane | demo | - | - | Late\n",
     "5: the group name \"Salt\\x00vane\" has \"\\x00\", which the block letters cannot show"},
    // 100 releases of 34 points: the group's line on the release stats page,
    // "... · 3400 points from 100 releases", is 81 characters long.
    {"a page line wider than the view", kSeason + Releases("ABCDEFGHIJKLM", 100),
     "5: group-release-stats.txt would have a line of 81 characters, over the 80 a page shows"},
};

// GoogleTest finds this by the argument's type and prints the case's description; without it a
// failure would show the bytes of the struct.
void PrintTo(const BadData& b, std::ostream* os) {
    *os << b.what;
}

// Reads in binary, so NULs and line ends arrive unchanged. A file that cannot be opened reads as
// empty.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of its own for the running case: the data file and an output
// folder holding the pages as committed (here: a line naming each).
fs::path CaseFolder(const std::string& data) {
    // The name of a parameterised test holds a slash before its index, which would otherwise make
    // a nested folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = fs::path(::testing::TempDir()) / ("charts_" + name);
    // The folder depends on the test's name alone, so a second call within one test wipes what the
    // first left. Anything still needed from it must be read before that.
    fs::remove_all(dir);
    fs::create_directories(dir / "pages");
    // The stream is a temporary and closes at the end of the statement, so the data is on disk
    // before the tool runs. Binary mode keeps CR LF and NUL as the case wrote them.
    std::ofstream(dir / "releases.txt", std::ios::binary) << data;
    // The shipped issue's file beside the data: the charts' month is its own.
    fs::copy_file(fs::path(VORTELLA_ISSUE_DIR) / "magazine.txt", dir / "magazine.txt");
    for (const char* page : kChartsPages)
        std::ofstream(dir / "pages" / page) << "committed " << page << "\n";
    return dir;
}

// The report goes beside the pages folder, not into it, so it does not disturb the count of files
// there. The result is the shell's status, of which the tests use only whether it is zero.
int RunCharts(const fs::path& dir) {
    const std::string command = std::string(CHARTS_PATH) + " " + (dir / "releases.txt").string() +
                                " " + (dir / "pages").string() + " 2> " + (dir / "report").string();
    return std::system(command.c_str());
}

// The output folder holds the six committed pages and nothing else.
void ExpectPagesAsCommitted(const fs::path& dir) {
    // The text catches a page that was rewritten, the count one that was removed; a stray
    // temporary file fails both checks.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "pages")) {
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(Slurp(entry.path()), "committed " + name + "\n") << name;
    }
    EXPECT_EQ(files, 6);
}

class ChartsRefuses : public ::testing::TestWithParam<BadData> {};

// The exit status alone would not show why the tool stopped, so the report must also name the
// right line and reason, and the pages must be untouched.
TEST_P(ChartsRefuses, NamingTheLineAndLeavingThePages) {
    const fs::path dir = CaseFolder(GetParam().data);
    EXPECT_NE(RunCharts(dir), 0);
    const std::string report = Slurp(dir / "report");
    EXPECT_NE(report.find("releases.txt:" + std::string(GetParam().reported)), std::string::npos)
        << report;
    ExpectPagesAsCommitted(dir);
}

INSTANTIATE_TEST_SUITE_P(BadData, ChartsRefuses, ::testing::ValuesIn(kBadData));

// 6000 releases of one group would make a release stats page longer than the
// 5000 lines a page holds: refused at the release whose row passes the limit.
TEST(ChartsRefusesAPage, LongerThanAPageHolds) {
    const fs::path dir = CaseFolder(kSeason + Releases("MANY", 6000));
    EXPECT_NE(RunCharts(dir), 0);
    const std::string report = Slurp(dir / "report");
    std::smatch m;
    // The number of lines depends on the page's layout, so it is matched as any number; the limit
    // of 5000 is fixed.
    ASSERT_TRUE(std::regex_search(
        report, m,
        std::regex(
            R"(releases\.txt:(\d+): group-release-stats\.txt would run to \d+ lines, over the 5000)")))
        << report;
    EXPECT_GT(std::stoi(m[1]), 4) << "the line of one of the group's releases";
    ExpectPagesAsCommitted(dir);
}

// A byte order mark and CR LF line ends give the same pages as the plain file.
TEST(ChartsReads, AByteOrderMarkAndCrLf) {
    // The three bytes are the UTF-8 byte order mark; every line feed then gets a carriage return
    // before it.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : kSeason)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const fs::path plain = CaseFolder(kSeason);
    ASSERT_EQ(RunCharts(plain), 0) << Slurp(plain / "report");
    // The pages are copied into memory here because the next CaseFolder call clears this same
    // folder.
    std::string pages[6];
    for (int i = 0; i < 6; ++i)
        pages[i] = Slurp(plain / "pages" / kChartsPages[i]);
    const fs::path dir = CaseFolder(crlf);
    ASSERT_EQ(RunCharts(dir), 0) << Slurp(dir / "report");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Slurp(dir / "pages" / kChartsPages[i]), pages[i]) << kChartsPages[i];
}

// The ways a page fails to be written: each fails the run with the system's
// reason and leaves every page as it was (the ones before it included) and
// no temporary file beside them.
struct WriteFault {
    const char* what;
    const char* before; // shell words run before the tool
    const char* folder; // a folder made where this page goes
    const char* reported;
};

// The last page and the first are both blocked in turn: with the last, the tool must leave alone
// five pages that had nothing in their way.
const WriteFault kWriteFaults[] = {
    {"a folder where a page goes", "", "alltime-stats.txt",
     "pages/alltime-stats.txt: cannot write: Is a directory"},
    {"a folder where the first page goes", "", "monthly-chart.txt",
     "pages/monthly-chart.txt: cannot write: Is a directory"},
    // The pages run to several KB each: a limit of 1 KB stops the first.
    {"a file-size limit", "ulimit -f 1; ", "", ": cannot write: File too large"},
};

TEST(ChartsWrites, AllPagesOrNone) {
    for (const WriteFault& fault : kWriteFaults) {
        fs::path dir = CaseFolder(kSeason);
        // An empty name means that this fault needs no folder. Otherwise the committed page has to
        // go first, as a folder cannot be made under a name already taken.
        if (*fault.folder) {
            fs::remove(dir / "pages" / fault.folder);
            fs::create_directory(dir / "pages" / fault.folder);
        }
        // The inner shell exists for this one run, so a limit set in it ends with it and does not
        // reach the tests. The redirection stands outside the quotes and is done by the outer
        // shell.
        const std::string command = std::string("sh -c '") + fault.before + CHARTS_PATH + " " +
                                    (dir / "releases.txt").string() + " " +
                                    (dir / "pages").string() + "' 2> " + (dir / "report").string();
        EXPECT_NE(std::system(command.c_str()), 0) << fault.what;
        const std::string report = Slurp(dir / "report");
        EXPECT_NE(report.find(fault.reported), std::string::npos) << fault.what << ": " << report;
        if (*fault.folder) {
            // The blocked page is put back so that the check below finds all six. Removing works
            // only on an empty folder and throws otherwise, so files left inside it would be
            // noticed too.
            fs::remove(dir / "pages" / fault.folder);
            std::ofstream(dir / "pages" / fault.folder) << "committed " << fault.folder << "\n";
        }
        ExpectPagesAsCommitted(dir);
    }

    // A folder that is not there: named with its reason.
    fs::path dir = CaseFolder(kSeason);
    // The folder is never created, so writing fails at the first page, the monthly chart, which
    // the report must name.
    const std::string command = std::string(CHARTS_PATH) + " " + (dir / "releases.txt").string() +
                                " " + (dir / "missing").string() + " 2> " +
                                (dir / "report").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(Slurp(dir / "report")
                  .find("missing/monthly-chart.txt: cannot write: No such file or directory"),
              std::string::npos)
        << Slurp(dir / "report");
    ExpectPagesAsCommitted(dir);

    // Good data replaces all six and leaves nothing else behind.
    dir = CaseFolder(kSeason);
    EXPECT_EQ(RunCharts(dir), 0) << Slurp(dir / "report");
    for (const char* page : kChartsPages) {
        const std::string text = Slurp(dir / "pages" / page);
        // The end mark and its line feed are 6 characters. The size is checked first because
        // subtracting 6 from a shorter length would wrap around.
        EXPECT_TRUE(text.size() > 6 && text.compare(text.size() - 6, 6, "<END>\n") == 0)
            << page << ":\n"
            << text;
    }
    // Counts the entries of the folder, so a temporary file left after a good run fails here.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pages"), fs::directory_iterator()), 6);
}

} // namespace

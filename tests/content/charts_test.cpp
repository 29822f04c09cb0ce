// The charts pages read back as a reader sees them: every table ranked in
// order, every release scored by the rules page, and the monthly, yearly and
// all-time numbers, the release stats and the groups of the month and year all
// telling the same story.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const std::string& name) {
  std::ifstream in(std::string(VORTELLA_SOURCE_DIR) + "/content/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Page(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "pages/%02d.txt", n);
  return ReadLines(name);
}

struct Row {
  int pos = 0;
  std::string group;
  int points = 0;
  int releases = 0;
};

// "   12.  Name ..........    123        4     up 3"
std::vector<Row> ChartRows(int page) {
  static const std::regex row(R"(^ +(\d+)\.  (.+?) \.+ +(\d+) +(\d+) +(new|same|up \d+|down \d+)$)");
  std::vector<Row> rows;
  std::smatch m;
  for (const std::string& line : Page(page))
    if (std::regex_match(line, m, row))
      rows.push_back({std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4])});
  return rows;
}

const Row* Find(const std::vector<Row>& chart, const std::string& group) {
  for (const Row& r : chart)
    if (r.group == group) return &r;
  return nullptr;
}

struct Release {
  int year = 0;
  std::string month, kind, title, party, place;
  int points = 0;
};

struct Section {
  std::string group;
  int yearlyRank = 0, alltimeRank = 0, points = 0, releases = 0;
  std::vector<Release> rows;
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The release stats page: a name line per group, then fixed-column rows.
std::vector<Section> ReleaseStats() {
  static const std::regex head(
      R"(^ (.+) · yearly chart (\d+) · alltime chart (\d+) · (\d+) points? from (\d+) releases?$)");
  static const std::regex row(R"(^ \d\d [A-Z][a-z]{2} \d{4}  .*\d$)");
  std::vector<Section> out;
  std::smatch m;
  for (const std::string& line : Page(5)) {
    if (std::regex_match(line, m, head)) {
      out.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), {}});
    } else if (std::regex_match(line, row) && !out.empty()) {
      Release r;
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

std::map<std::string, bool> MajorParties() {
  std::map<std::string, bool> major;
  static const std::regex party(R"(^party \| (.+) \| [0-9-]+ \| (major|minor)$)");
  std::smatch m;
  for (const std::string& line : ReadLines("charts/releases.txt"))
    if (std::regex_match(line, m, party)) major[m[1]] = m[2] == "major";
  return major;
}

// The scoring as the rules page states it.
int RulesScore(const Release& r, const std::map<std::string, bool>& major) {
  static const std::map<std::string, int> kind = {
      {"Demo", 10}, {"Intro", 8}, {"Musicdisk", 6}, {"Graphics", 4}, {"Music", 3}};
  int bonus = 0;
  if (r.place != "online" && r.place != "shown") {
    int place = std::stoi(r.place);
    bonus = place == 1 ? 12 : place == 2 ? 8 : place == 3 ? 5 : place == 4 ? 3 : place == 5 ? 2 : 1;
    if (major.at(r.party)) bonus *= 2;
  }
  return kind.at(r.kind) + bonus;
}

struct ChartCase {
  int page;
  const char* what;
};

class RankedChart : public ::testing::TestWithParam<ChartCase> {};

TEST_P(RankedChart, PlacesRunInOrderOfPointsThenReleasesThenName) {
  std::vector<Row> rows = ChartRows(GetParam().page);
  ASSERT_GT(rows.size(), 10u) << GetParam().what;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].pos, int(i) + 1) << GetParam().what;
    EXPECT_GT(rows[i].releases, 0) << rows[i].group;
    if (i == 0) continue;
    const Row &a = rows[i - 1], &b = rows[i];
    bool ordered = a.points > b.points || (a.points == b.points && a.releases > b.releases) ||
                   (a.points == b.points && a.releases == b.releases && a.group < b.group);
    EXPECT_TRUE(ordered) << GetParam().what << ": " << a.group << " before " << b.group;
  }
}

INSTANTIATE_TEST_SUITE_P(Charts, RankedChart,
                         ::testing::Values(ChartCase{2, "monthly"}, ChartCase{6, "yearly"},
                                           ChartCase{9, "alltime"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ReleaseStats, EveryRowScoresAsTheRulesSay) {
  std::map<std::string, bool> major = MajorParties();
  std::vector<Section> stats = ReleaseStats();
  ASSERT_EQ(stats.size(), 35u);
  for (const Section& s : stats) {
    EXPECT_FALSE(s.rows.empty()) << s.group;
    for (const Release& r : s.rows) {
      if (r.place == "online") EXPECT_EQ(r.party, "-") << r.title;
      else ASSERT_TRUE(major.count(r.party)) << r.party;
      EXPECT_EQ(r.points, RulesScore(r, major)) << s.group << ": " << r.title;
    }
  }
}

TEST(ReleaseStats, SectionsAddUpToTheCharts) {
  std::vector<Row> month = ChartRows(2), year = ChartRows(6), all = ChartRows(9);
  std::vector<Section> stats = ReleaseStats();
  for (size_t i = 0; i < stats.size(); ++i) {
    const Section& s = stats[i];
    int total = 0, inYear = 0, inMonth = 0, yearReleases = 0, monthReleases = 0;
    for (const Release& r : s.rows) {
      total += r.points;
      if (r.year == 2026) inYear += r.points, ++yearReleases;
      if (r.year == 2026 && r.month == "Nov") inMonth += r.points, ++monthReleases;
    }
    EXPECT_EQ(s.yearlyRank, int(i) + 1) << "sections follow the yearly chart";
    ASSERT_EQ(year[i].group, s.group);
    EXPECT_EQ(year[i].points, inYear) << s.group;
    EXPECT_EQ(year[i].releases, yearReleases) << s.group;

    EXPECT_EQ(s.points, total) << s.group;
    EXPECT_EQ(int(s.rows.size()), s.releases) << s.group;
    const Row* a = Find(all, s.group);
    ASSERT_NE(a, nullptr) << s.group;
    EXPECT_EQ(a->pos, s.alltimeRank) << s.group;
    EXPECT_EQ(a->points, total) << s.group;
    EXPECT_EQ(a->releases, s.releases) << s.group;

    const Row* m = Find(month, s.group);
    EXPECT_EQ(m ? m->points : 0, inMonth) << s.group;
    EXPECT_EQ(m ? m->releases : 0, monthReleases) << s.group;
  }
}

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
  static const std::regex period(R"(^ ([A-Z][a-z]+ )?\d{4}( \(.*\))?$)");
  static const std::regex row(R"(^ +(\d)\.  (.+?) \.+ +(\d+) points? from (\d+) releases?$)");
  std::vector<std::pair<std::string, std::vector<Row>>> out;
  std::smatch m;
  for (const std::string& line : Page(page)) {
    if (std::regex_match(line, period)) out.push_back({Trim(line), {}});
    else if (std::regex_match(line, m, row) && !out.empty())
      out.back().second.push_back({std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4])});
  }
  return out;
}

struct WinnerCase {
  int page, chartPage;
  const char* latest;
  const char* what;
};

class GroupOf : public ::testing::TestWithParam<WinnerCase> {};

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
  for (auto& [name, rows] : periods) {
    ASSERT_EQ(rows.size(), 2u) << name;
    EXPECT_GE(rows[0].points, rows[1].points) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(MonthAndYear, GroupOf,
                         ::testing::Values(WinnerCase{4, 2, "November 2026", "month"},
                                           WinnerCase{8, 6, "2026 (January to November)", "year"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// vortella-charts: makes the charts pages of the issue from the releases data.
//
//   vortella-charts DATA OUTDIR        write 02, 04, 05, 06, 08 and 09.txt into OUTDIR
//   vortella-charts --check DATA DIR   exit 1 when a page in DIR differs from what DATA gives
//   vortella-charts --logo TEXT        print TEXT in the large block letters
//   vortella-charts --small TEXT       print TEXT in the small half-block letters
//
// Every table is computed from the one data file, so the monthly, yearly and
// all-time charts, the release stats and the groups of the month and year agree
// with each other and with the scoring described on the rules page.
//
// The whole data file is checked before any page is made; the first problem
// stops the tool with "file:line: reason" and no page is touched. The six
// pages are replaced together or not at all (files/whole_file.h). The
// data file may start with a byte order mark and end its lines in CR LF or
// CR. Before any page is written each is held to what the page
// packer takes (at most 5000 lines of at most 80 characters); a page past
// that is reported at the data line it comes from: the release whose row, or
// the first release of the group whose line, passes the limit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tools/charts/charts.h"

#include "content/format/cp437.h"
#include "content/format/format.h"
#include "tools/common/codepage.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"

namespace {

// ---------------------------------------------------------------------------
// The issue: its chart month and the year it belongs to (MakeChartsPages
// sets them from the issue file).
int gChartYear = 0;
int gChartMonth = 0;
constexpr int kFirstYear = 2023;
constexpr int kStatsGroups = 35; // sections on the release stats page

const char* const kMonthShort[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// ---------------------------------------------------------------------------
// Lines are built as code page 437 bytes and written out as UTF-8.
constexpr char kRule = char(0xC4);  // ─
constexpr char kFull = char(0xDB);  // █
constexpr char kUpper = char(0xDF); // ▀
constexpr char kLower = char(0xDC); // ▄
constexpr char kDot = char(0xFA);   // ·

std::string ToUtf8(const std::string& line) {
    std::string out;
    for (unsigned char c : line)
        AppendUtf8(out, Cp437Char(c));
    return out;
}

// ---------------------------------------------------------------------------
// The block-letter alphabet: 5x5 cells, '#' set.
struct Letter {
    char ch;
    const char* rows[5];
};

const Letter kLetters[] = {
    {'A', {" ### ", "#   #", "#####", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#### ", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#### ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#### ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#  ##", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#####", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "###  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#### ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#### ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", " ### ", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", " # # ", "  #  ", " # # ", "#   #"}},
    {'Y', {"#   #", " # # ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "   # ", "  #  ", " #   ", "#####"}},
    {'0', {" ### ", "#  ##", "# # #", "##  #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "  ## ", " #   ", "#####"}},
    {'3', {"#### ", "    #", " ### ", "    #", "#### "}},
    {'4', {"#   #", "#   #", "#####", "    #", "    #"}},
    {'5', {"#####", "#    ", "#### ", "    #", "#### "}},
    {'6', {" ### ", "#    ", "#### ", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", " ### ", "#   #", " ### "}},
    {'9', {" ### ", "#   #", " ####", "    #", " ### "}},
    {'&', {" ##  ", "#  # ", " ## #", "#  # ", " ## #"}},
    {'!', {"  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'.', {"     ", "     ", "     ", "     ", "  #  "}},
    {'-', {"     ", "     ", " ### ", "     ", "     "}},
};

const Letter* FindLetter(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Letter& l : kLetters)
        if (l.ch == c) return &l;
    return nullptr;
}

// The first character of a UTF-8 text that the block letters cannot show, or
// "" when they show all of it.
std::string NoBlockLetter(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        uint32_t cp = 0;
        if (!DecodeUtf8(text, i, &cp)) return text.substr(at, 1);
        if (cp != ' ' && (cp >= 0x80 || !FindLetter(char(cp)))) return text.substr(at, i - at);
    }
    return "";
}

// One text's letters as a bitmap of rows: letters 5 wide with one blank column
// between them, a space 3 columns wide.
std::vector<std::string> Bitmap(const std::string& text) {
    std::vector<std::string> rows(5);
    bool first = true;
    for (char c : text) {
        if (c == ' ') {
            for (auto& r : rows)
                r += "   ";
            first = true;
            continue;
        }
        const Letter* l = FindLetter(c);
        if (!l) continue; // callers check the text first (NoBlockLetter)
        for (int y = 0; y < 5; ++y) {
            if (!first) rows[y] += ' ';
            rows[y] += l->rows[y];
        }
        first = false;
    }
    return rows;
}

std::string Centre(const std::string& s, int width = 80) {
    int pad = (width - int(s.size())) / 2;
    return std::string(std::max(pad, 0), ' ') + s;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Large letters: one cell per block, shaded from full blocks at the top to
// lighter ones at the foot. Five rows.
constexpr char kMedium = char(0xB2); // ▓
constexpr char kShade = char(0xB1);  // ▒
std::vector<std::string> LargeLogo(const std::string& text) {
    static const char shade[5] = {kFull, kFull, kMedium, kMedium, kShade};
    std::vector<std::string> out = Bitmap(text);
    for (int y = 0; y < 5; ++y) {
        for (char& c : out[y])
            c = c == '#' ? shade[y] : ' ';
        out[y] = TrimRight(Centre(out[y]));
    }
    return out;
}

// Small letters: two cell rows in one text line with half blocks. Three rows.
std::vector<std::string> SmallLogo(const std::string& text) {
    std::vector<std::string> bits = Bitmap(text);
    bits.push_back(std::string(bits[0].size(), ' '));
    std::vector<std::string> out;
    for (int y = 0; y < 6; y += 2) {
        std::string line;
        for (int x = 0; x < int(bits[0].size()); ++x) {
            bool top = bits[y][x] == '#', bottom = bits[y + 1][x] == '#';
            line += top && bottom ? kFull : top ? kUpper : bottom ? kLower : ' ';
        }
        out.push_back(TrimRight(" " + line));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The data.
struct Party {
    std::string name;
    std::string date;
    int day = 0; // DayNumber of the date
    bool major = false;
};

// Days since 1 March of year 0 (proleptic Gregorian): date differences.
int DayNumber(int y, int m, int d) {
    if (m <= 2) --y;
    const int era = y / 400, yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

struct Release {
    int year = 0, month = 0, day = 0;
    std::string group, kind, party, title;
    int place = 0; // 0: not placed in a competition
    int points = 0;
    int line = 0; // where it stands in the data file
};

std::vector<Party> gParties;
std::vector<Release> gReleases;
std::map<std::string, int> gGroupLine; // each group's first release in the data file
std::string gDataPath;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '|')) {
        size_t a = field.find_first_not_of(' '), b = field.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : field.substr(a, b - a + 1));
    }
    return out;
}

const Party* FindParty(const std::string& name) {
    for (const Party& p : gParties)
        if (p.name == name) return &p;
    return nullptr;
}

// The scoring of the rules page.
int KindPoints(const std::string& kind) {
    if (kind == "demo") return 10;
    if (kind == "intro") return 8;
    if (kind == "musicdisk") return 6;
    if (kind == "graphics") return 4;
    if (kind == "music") return 3;
    return -1;
}

int PlacePoints(int place) {
    static const int table[] = {0, 12, 8, 5, 3, 2};
    if (place <= 0) return 0;
    return place <= 5 ? table[place] : 1;
}

int Score(const Release& r) {
    const Party* p = r.party.empty() ? nullptr : FindParty(r.party);
    int bonus = PlacePoints(r.place);
    if (p && p->major) bonus *= 2;
    return KindPoints(r.kind) + bonus;
}

// A control character (a NUL, say) is shown as \xNN, so the message reads whole.
bool Fail(const std::string& file, int line, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, ShownInMessage(why).c_str());
    return false;
}

std::string MonthName(int key) {
    int y = (key - 1) / 12, m = (key - 1) % 12 + 1;
    return std::string(kMonthNames[m]) + " " + std::to_string(y);
}

// Months in one count, year * 12 + month, so that periods are ranges.
int MonthKey(int year, int month) {
    return year * 12 + month;
}
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DaysIn(int year, int month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kMonthDays[month] + (month == 2 && leap ? 1 : 0);
}

// "YYYY-MM-DD", a day of the calendar. Otherwise false, with the reason.
bool ParseDate(const std::string& text, int& year, int& month, int& day, std::string& why) {
    bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-';
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        shape = shape && text[i] >= '0' && text[i] <= '9';
    if (!shape) {
        why = "a date is YYYY-MM-DD, not \"" + text + "\"";
        return false;
    }
    if (!ParseInt(text.substr(0, 4), 0, 9999, &year) ||
        !ParseInt(text.substr(5, 2), 0, 99, &month) || !ParseInt(text.substr(8, 2), 0, 99, &day) ||
        month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) {
        why = text + " is not a day of the calendar";
        return false;
    }
    return true;
}

// UTF-8 to code page 437 bytes, as the pages hold them. Otherwise false, with
// the reason naming the field and the character.
bool FieldToCp437(const char* what, const std::string& text, std::string& out, std::string& why) {
    CodePageFault fault;
    if (Utf8ToCp437(text, &out, &fault)) return true;
    why = std::string(what) + " \"" + text + "\" has \"" + text.substr(fault.at, fault.length) +
          "\", which the pages' code page 437 cannot show";
    return false;
}

// Reads and checks the whole data file; on the first problem reports
// "file:line: reason" and returns false.
bool ReadData(const std::string& path, const std::string& text) {
    gParties.clear();
    gReleases.clear();
    gGroupLine.clear();
    gDataPath = path;
    const int firstMonth = MonthKey(kFirstYear, 1), lastMonth = MonthKey(gChartYear, gChartMonth);
    std::map<std::string, int> partyLine, releaseLine; // by name; by group and title
    std::string why;
    int n = 0;
    for (const std::string& line : SplitLines(text)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = Split(line);
        if (f[0] == "party") {
            if (f.size() != 4 || (f[3] != "major" && f[3] != "minor"))
                return Fail(path, n, "a party line is: party | name | date | major or minor");
            Party p;
            if (!FieldToCp437("the party", f[1], p.name, why)) return Fail(path, n, why);
            if (p.name.empty() || p.name.size() > 18)
                return Fail(path, n, "party names are 1..18 characters");
            int year, month, day;
            if (!ParseDate(f[2], year, month, day, why))
                return Fail(path, n, "the party's date: " + why);
            p.date = f[2];
            p.day = DayNumber(year, month, day);
            p.major = f[3] == "major";
            if (partyLine.count(p.name))
                return Fail(path, n,
                            "the party " + f[1] + " is already listed on line " +
                                std::to_string(partyLine[p.name]));
            partyLine[p.name] = n;
            gParties.push_back(p);
        } else if (f[0] == "release") {
            if (f.size() != 7) return Fail(path, n, "a release line has seven fields");
            Release r;
            if (!ParseDate(f[1], r.year, r.month, r.day, why)) return Fail(path, n, why);
            const int month = MonthKey(r.year, r.month);
            if (month < firstMonth || month > lastMonth)
                return Fail(path, n,
                            f[1] + " is outside the charts' span, " + MonthName(firstMonth) +
                                " to " + MonthName(lastMonth));
            r.group = f[2];
            const std::string badLetter = NoBlockLetter(r.group);
            if (!badLetter.empty())
                return Fail(
                    path, n,
                    "the group name \"" + r.group + "\" has \"" + badLetter +
                        "\", which the block letters cannot show (A-Z, 0-9, & ! . - and space)");
            r.kind = f[3];
            if (KindPoints(r.kind) < 0)
                return Fail(path, n,
                            "unknown kind of release \"" + r.kind +
                                "\" (the kinds: demo, intro, musicdisk, graphics, music, in lower "
                                "case)");
            if (f[4] != "-" && !FieldToCp437("the party", f[4], r.party, why))
                return Fail(path, n, why);
            if (!r.party.empty() && !FindParty(r.party))
                return Fail(path, n,
                            "unknown party \"" + f[4] + "\": a line \"party | " + f[4] +
                                " | YYYY-MM-DD | major or minor\" above lists it");
            if (f[5] != "-") {
                const bool digits =
                    f[5].size() <= 4 && f[5].find_first_not_of("0123456789") == std::string::npos;
                if (!digits || !ParseInt(f[5], 1, 9999, &r.place))
                    return Fail(path, n,
                                "a place is a number from 1 to 9999 (or -), not \"" + f[5] + "\"");
                if (r.party.empty()) return Fail(path, n, "a place needs a party");
            }
            if (!FieldToCp437("the title", f[6], r.title, why)) return Fail(path, n, why);
            if (r.group.empty() || r.group.size() > 13)
                return Fail(path, n,
                            "the group name \"" + r.group + "\" is " +
                                std::to_string(r.group.size()) +
                                " characters; group names are 1..13");
            if (r.title.empty() || r.title.size() > 21)
                return Fail(path, n,
                            "the title \"" + f[6] + "\" is " + std::to_string(r.title.size()) +
                                " characters; titles are 1..21");
            if (const Party* at = r.party.empty() ? nullptr : FindParty(r.party)) {
                const int days = DayNumber(r.year, r.month, r.day) - at->day;
                if (days > 1)
                    return Fail(path, n,
                                f[1] + " is " + std::to_string(days) + " days after " + f[4] +
                                    " (" + at->date +
                                    "): a release at a party is dated by the party, a day "
                                    "later at most");
                if (r.place == 1)
                    for (const Release& o : gReleases)
                        if (o.place == 1 && o.party == r.party && o.kind == r.kind)
                            return Fail(path, n,
                                        "a second first place in the " + r.kind +
                                            " competition of " + f[4] + " (line " +
                                            std::to_string(o.line) + " has the first)");
            }
            const std::string key = r.group + '|' + r.title;
            if (releaseLine.count(key))
                return Fail(path, n,
                            "the same release as on line " + std::to_string(releaseLine[key]) +
                                ": " + r.group + ", " + f[6]);
            releaseLine[key] = n;
            r.points = Score(r);
            r.line = n;
            gGroupLine.emplace(r.group, n);
            gReleases.push_back(r);
        } else {
            return Fail(path, n, "a line is a party, a release, a comment or empty");
        }
    }
    bool inChartMonth = false;
    for (const Release& r : gReleases)
        inChartMonth = inChartMonth || MonthKey(r.year, r.month) == lastMonth;
    if (!inChartMonth)
        return Fail(path, n,
                    "no release is dated in " + MonthName(lastMonth) +
                        ", the chart month: its chart and group of the month need one");
    return true;
}

// ---------------------------------------------------------------------------
// Charts: a period is a range of months (MonthKey).

struct Entry {
    std::string group;
    int points = 0;
    int releases = 0;
};

// Ranked by points, then by number of releases, then by name.
std::vector<Entry> Chart(int from, int to) {
    std::map<std::string, Entry> sums;
    for (const Release& r : gReleases) {
        int k = MonthKey(r.year, r.month);
        if (k < from || k > to) continue;
        Entry& e = sums[r.group];
        e.group = r.group;
        e.points += r.points;
        e.releases += 1;
    }
    std::vector<Entry> out;
    for (auto& [name, e] : sums)
        out.push_back(e);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.releases != b.releases) return a.releases > b.releases;
        return a.group < b.group;
    });
    return out;
}

int RankOf(const std::vector<Entry>& chart, const std::string& group) {
    for (size_t i = 0; i < chart.size(); ++i)
        if (chart[i].group == group) return int(i) + 1;
    return 0;
}

std::string Movement(int now, int before) {
    if (before == 0) return "new";
    if (before == now) return "same";
    char buf[16];
    std::snprintf(buf, sizeof buf, before > now ? "up %d" : "down %d",
                  before > now ? before - now : now - before);
    return buf;
}

std::string Dotted(const std::string& name, int width) {
    std::string s = name + " ";
    while (int(s.size()) < width)
        s += '.';
    return s;
}

// A column-header rule: labels set into a line of rule characters, each at its
// column (right-aligned labels end at their column).
struct Label {
    const char* text;
    int column;
    bool right;
};

std::string HeaderRule(std::initializer_list<Label> labels, int width = 80) {
    std::string line(width, kRule);
    for (const Label& l : labels) {
        int n = int(std::strlen(l.text));
        int at = l.right ? l.column - n + 1 : l.column;
        for (int i = 0; i < n; ++i)
            line[at + i] = l.text[i];
    }
    return line;
}

// The ranked table: "   12.  Name ..........   123        4     up 3"
constexpr int kNameWidth = 42;
std::string ChartRow(int pos, const Entry& e, const std::string& move) {
    char buf[128];
    std::snprintf(buf, sizeof buf, " %4d.  %s %6d %9d     %s", pos,
                  Dotted(e.group, kNameWidth).c_str(), e.points, e.releases, move.c_str());
    return buf;
}

std::string ChartHeader() {
    // Columns follow ChartRow: "." at 5, name from 8, points end at 56,
    // releases end at 66, movement from 72.
    return HeaderRule({{"Pos", 5, true},
                       {"Group", 8, false},
                       {"Points", 56, true},
                       {"Releases", 66, true},
                       {"Move", 72, false}});
}

// The data line the page text now being made comes from (0: none), kept with
// each line so a page the packer could not take names the data behind it.
int gFrom = 0;

struct Page {
    std::vector<std::string> lines;
    std::vector<int> from;
    void push_back(const std::string& line) {
        lines.push_back(line);
        from.push_back(gFrom);
    }
};

void Add(Page& p, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        p.push_back(line);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

Page ChartPage(const char* colour, const char* bar, const std::string& heading,
               const std::vector<std::string>& intro, const std::vector<Entry>& now,
               const std::vector<Entry>& before, const std::string& movedFrom) {
    // A page's first line sits above the view when the page opens, so it holds
    // only a colour tag.
    Page p;
    p.push_back("<WHITE>");
    p.push_back(bar);
    p.push_back("");
    p.push_back(Centre(heading));
    p.push_back("");
    p.push_back(bar);
    p.push_back(colour);
    Add(p, intro);
    p.push_back("");
    p.push_back(ChartHeader());
    p.push_back("<WHITE>");
    for (size_t i = 0; i < now.size(); ++i) {
        gFrom = gGroupLine[now[i].group];
        p.push_back(
            ChartRow(int(i) + 1, now[i], Movement(int(i) + 1, RankOf(before, now[i].group))));
    }
    gFrom = 0;
    p.push_back(colour);
    p.push_back(" Move compares each place with " + movedFrom + ";");
    p.push_back(" \"new\" marks a group that was not in that chart.");
    p.push_back(bar);
    p.push_back("<END>");
    return p;
}

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ---------------------------------------------------------------------------
// The pages.
Page MonthlyChart() {
    int month = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> now = Chart(month, month), before = Chart(month - 1, month - 1);
    return ChartPage(
        "<BLUE>", "<H10>", "MONTHLY CHART " + std::string(1, kDot) + " " + Upper(MonthName(month)),
        {
            " Every release dated in " + MonthName(month) + ", scored by the rules of the",
            " charts (the RULES tab, top left). " + Plural(int(now.size()), "group", "groups") +
                " scored this month.",
        },
        now, before, "the " + MonthName(month - 1) + " chart");
}

Page YearlyChart() {
    int first = MonthKey(gChartYear, 1), last = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> now = Chart(first, last), before = Chart(first, last - 1);
    return ChartPage(
        "<PURPLE>", "<H12>",
        "YEARLY CHART " + std::string(1, kDot) + " " + std::to_string(gChartYear),
        {
            " Every release from January to " + std::string(kMonthNames[gChartMonth]) + " " +
                std::to_string(gChartYear) + ", all months added up.",
            " " + Plural(int(now.size()), "group has", "groups have") + " scored this year.",
        },
        now, before, "the chart as it stood after " + MonthName(last - 1));
}

Page AlltimeChart() {
    int first = MonthKey(kFirstYear, 1), last = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> now = Chart(first, last), before = Chart(first, last - 1);
    return ChartPage("<GREY>", "<H11>",
                     "ALLTIME CHART " + std::string(1, kDot) + " SINCE JANUARY " +
                         std::to_string(kFirstYear),
                     {
                         " Every release scored since the charts began in January " +
                             std::to_string(kFirstYear) + ",",
                         " up to the end of " + MonthName(last) + ". " +
                             Plural(int(now.size()), "group", "groups") + " in all.",
                     },
                     now, before, "the chart at the end of " + MonthName(last - 1));
}

std::string WinnerLine(int pos, const Entry& e) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "    %d.  %s %4d points from %s", pos,
                  Dotted(e.group, 30).c_str(), e.points,
                  Plural(e.releases, "release", "releases").c_str());
    return buf;
}

Page GroupOfTheMonth() {
    int last = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> now = Chart(last, last);
    Page p;
    p.push_back("<BLUE>");
    p.push_back("");
    gFrom = gGroupLine[now[0].group];
    Add(p, LargeLogo(now[0].group));
    gFrom = 0;
    p.push_back("");
    p.push_back("<WHITE>");
    p.push_back(
        Centre("GROUP OF THE MONTH " + std::string(1, kDot) + " " + Upper(MonthName(last))));
    p.push_back("");
    p.push_back(" " + now[0].group + " top the " + MonthName(last) + " chart with " +
                Plural(now[0].points, "point", "points") + " from " +
                Plural(now[0].releases, "release", "releases") + ".");
    p.push_back(" Here are the winners and runners-up of every month this year.");
    p.push_back("<H6>");
    p.push_back("<BLUE>");
    for (int k = last; k >= MonthKey(gChartYear, 1); --k) {
        std::vector<Entry> c = Chart(k, k);
        p.push_back(" " + MonthName(k));
        p.push_back("<WHITE>");
        for (int i = 0; i < 2 && i < int(c.size()); ++i) {
            gFrom = gGroupLine[c[i].group];
            p.push_back(WinnerLine(i + 1, c[i]));
        }
        gFrom = 0;
        p.push_back("<BLUE>");
    }
    p.push_back("<H6>");
    p.push_back("<END>");
    return p;
}

Page GroupOfTheYear() {
    int last = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> now = Chart(MonthKey(gChartYear, 1), last);
    Page p;
    p.push_back("<YELLOW>");
    p.push_back("");
    gFrom = gGroupLine[now[0].group];
    Add(p, LargeLogo(now[0].group));
    gFrom = 0;
    p.push_back("");
    p.push_back("<WHITE>");
    p.push_back(
        Centre("GROUP OF THE YEAR " + std::string(1, kDot) + " " + std::to_string(gChartYear)));
    p.push_back("<H6>");
    for (int y = gChartYear; y >= kFirstYear; --y) {
        std::vector<Entry> c = Chart(MonthKey(y, 1), y == gChartYear ? last : MonthKey(y, 12));
        p.push_back("<YELLOW>");
        p.push_back(
            " " + std::to_string(y) +
            (y == gChartYear ? " (January to " + std::string(kMonthNames[gChartMonth]) + ")" : ""));
        p.push_back("<WHITE>");
        for (int i = 0; i < 2 && i < int(c.size()); ++i) {
            gFrom = gGroupLine[c[i].group];
            p.push_back(WinnerLine(i + 1, c[i]));
        }
        gFrom = 0;
    }
    p.push_back("<H6>");
    p.push_back("<END>");
    return p;
}

std::string PlaceText(const Release& r) {
    if (r.party.empty()) return "online";
    if (r.place == 0) return "shown";
    static const char* suffix[] = {"th", "st", "nd", "rd"};
    int n = r.place;
    int s = (n % 100 >= 11 && n % 100 <= 13) || n % 10 > 3 ? 0 : n % 10;
    return std::to_string(n) + suffix[s];
}

std::string KindText(const std::string& kind) {
    if (kind == "demo") return "Demo";
    if (kind == "intro") return "Intro";
    if (kind == "musicdisk") return "Musicdisk";
    if (kind == "graphics") return "Graphics";
    return "Music";
}

// " 07 Nov 2026  Demo      Salt Lanterns          Lanternmoot 2026     1st     34"
std::string ReleaseRow(const Release& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, " %02d %s %d  %-9s %-21s  %-18s %6s %7d", r.day,
                  kMonthShort[r.month], r.year, KindText(r.kind).c_str(), r.title.c_str(),
                  r.party.empty() ? "-" : r.party.c_str(), PlaceText(r).c_str(), r.points);
    return TrimRight(buf);
}

std::string ReleaseHeader() {
    return HeaderRule({{"Date", 1, false},
                       {"Kind", 14, false},
                       {"Title", 24, false},
                       {"Party", 47, false},
                       {"Place", 71, true},
                       {"Points", 78, true}});
}

Page ReleaseStats() {
    int first = MonthKey(gChartYear, 1), last = MonthKey(gChartYear, gChartMonth);
    std::vector<Entry> year = Chart(first, last);
    std::vector<Entry> all = Chart(MonthKey(kFirstYear, 1), last);
    static const char* const logoColours[] = {"<RED>",    "<GREEN>",  "<BLUE>",
                                              "<YELLOW>", "<PURPLE>", "<CYAN>"};
    Page p;
    p.push_back("<WHITE>");
    p.push_back("");
    p.push_back(
        Centre("GROUP RELEASE STATS " + std::string(1, kDot) + " " + std::to_string(gChartYear)));
    p.push_back("");
    p.push_back(" The " + std::to_string(kStatsGroups) +
                " groups at the top of the yearly chart, in chart order, each with");
    p.push_back(" every release scored since " + std::to_string(kFirstYear) +
                ", newest first. Points are given by the rules");
    p.push_back(" of the charts; a major party doubles the points for a place.");
    p.push_back("");
    int count = std::min(kStatsGroups, int(year.size()));
    for (int i = 0; i < count; ++i) {
        const std::string& g = year[i].group;
        gFrom = gGroupLine[g];
        p.push_back("<H6>");
        p.push_back(logoColours[i % 6]);
        Add(p, SmallLogo(g));
        p.push_back("<WHITE>");
        const Entry& a = all[RankOf(all, g) - 1];
        p.push_back(" " + g + " " + kDot + " yearly chart " + std::to_string(i + 1) + " " + kDot +
                    " alltime chart " + std::to_string(RankOf(all, g)) + " " + kDot + " " +
                    Plural(a.points, "point", "points") + " from " +
                    Plural(a.releases, "release", "releases"));
        p.push_back("<GREY>");
        p.push_back(ReleaseHeader());
        p.push_back("<WHITE>");
        std::vector<const Release*> rows;
        for (const Release& r : gReleases)
            if (r.group == g) rows.push_back(&r);
        std::stable_sort(rows.begin(), rows.end(), [](const Release* a, const Release* b) {
            return std::tie(b->year, b->month, b->day) < std::tie(a->year, a->month, a->day);
        });
        for (const Release* r : rows) {
            gFrom = r->line;
            p.push_back(ReleaseRow(*r));
        }
        gFrom = gGroupLine[g];
        p.push_back("");
    }
    gFrom = 0;
    p.push_back("<END>");
    return p;
}

// ---------------------------------------------------------------------------
// Output.
// The data line behind line `i` of a page: its own, or the nearest before it.
int DataLine(const Page& p, size_t i) {
    while (i > 0 && p.from[i] == 0)
        --i;
    return p.from[i];
}

// A page as UTF-8 text; false, with the data line behind it, when the page
// packer could not take it: a line wider than the view's 80 cells, or more
// lines than a page holds.
bool PageText(const Page& p, const char* file, std::string& out) {
    out.clear();
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const std::string& line = p.lines[i];
        if (line.size() > size_t(kMaxLineChars))
            return Fail(gDataPath, DataLine(p, i),
                        std::string(file) + " would have a line of " + std::to_string(line.size()) +
                            " characters, over the " + std::to_string(kMaxLineChars) +
                            " a page shows: " + ToUtf8(line));
        out += ToUtf8(line) + "\n";
    }
    if (p.lines.size() > size_t(kMaxPageLines))
        return Fail(gDataPath, DataLine(p, size_t(kMaxPageLines) - 1),
                    std::string(file) + " would run to " + std::to_string(p.lines.size()) +
                        " lines, over the " + std::to_string(kMaxPageLines) +
                        " a page holds; its line " + std::to_string(kMaxPageLines) +
                        " comes from here");
    return true;
}

struct Made {
    const char* file;
    Page (*make)();
};
const Made kPages[] = {
    {"monthly-chart.txt", MonthlyChart},       {"group-of-the-month.txt", GroupOfTheMonth},
    {"group-release-stats.txt", ReleaseStats}, {"yearly-stats.txt", YearlyChart},
    {"group-of-the-year.txt", GroupOfTheYear}, {"alltime-stats.txt", AlltimeChart}};
static_assert(sizeof kPages / sizeof kPages[0] == kChartsPages);

} // namespace

const char* ChartsPageFile(int i) {
    return kPages[i].file;
}

bool MakeChartsPages(const std::string& name, const std::string& data, int chartYear,
                     int chartMonth, std::string (&texts)[kChartsPages]) {
    gChartYear = chartYear;
    gChartMonth = chartMonth;
    if (!ReadData(name, data)) return false;
    for (int i = 0; i < kChartsPages; ++i)
        if (!PageText(kPages[i].make(), kPages[i].file, texts[i])) return false;
    return true;
}

bool BlockLetterText(const std::string& text, bool large, std::string* out) {
    const std::string bad = NoBlockLetter(text);
    if (!bad.empty()) {
        std::fprintf(stderr, "vortella-charts: no block letter for \"%s\"\n", bad.c_str());
        return false;
    }
    gDataPath = "vortella-charts";
    Page rows;
    Add(rows, large ? LargeLogo(text) : SmallLogo(text));
    return PageText(rows, "the text", *out);
}

// The issue file (magazine.txt in an issue's folder): what the issue is and
// what it holds, in one place an editor reads.
//
//   issue = VORTELLA 12       the title the status panel shows
//   number = 12               the issue's number, 1..9999
//   month = 2026-12           the issue's month, YYYY-MM
//   charts = 2026-11          the last month the charts count, YYYY-MM
//   page NAME = TITLE         a page: pages/NAME.txt, its title; the pages in
//                             the order of these lines (menu order, Tab order)
//   tune NAME                 a tune: music/NAME.score, its title and composer
//                             the score's own; the tunes in this order
//   unlisted NAME             page NAME is left out of the contents of the
//                             issue's text forms and of the browser's text
//                             view (a page reached by a hidden spot); its
//                             text stays in them
//
// Lines starting with '#' and empty lines are skipped. NAME is 1..32 of
// a-z, 0-9 and '-'. The title and the texts of the issue (pages, ticker,
// intro) may use the values as {issue}, {month}, {MONTH}, {year},
// {chartmonth}, {CHARTMONTH} and {chartyear} (IssueValue).
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct IssuePage {
    std::string name, title; // title as written (UTF-8)
    int line = 0;
    bool listed = true; // in the contents of the text forms
};
struct IssueTune {
    std::string name;
    int line = 0;
};
struct IssueFile {
    std::string title; // "issue = ..." as written (UTF-8)
    int titleLine = 0;
    int number = 0;     // 1..9999
    int year = 0;       // the issue's month
    int month = 0;      // 1..12
    int chartYear = 0;  // the charts' last month
    int chartMonth = 0; // 1..12
    std::vector<IssuePage> pages;
    std::vector<IssueTune> tunes;
    int lines = 0; // the file's last line, for what it lacks
};

// Reads the issue file's text (from `path`, named in the reports). Every
// fault is reported on stderr as "path:line: reason"; false after any. The
// counts are checked against the format's room (kMaxPages pages, kMaxTunes
// tunes), names and keys given twice are refused with both lines.
bool ReadIssueFile(const std::string& path, std::string_view text, IssueFile* issue);
// A month as the issue file writes it, "YYYY-MM" (the year 1980..2999).
bool ParseIssueMonth(std::string_view value, int* year, int* month);
// ReadIssueFile on the file at `path` (at most kMaxTextFile bytes).
bool LoadIssueFile(const std::string& path, IssueFile* issue);

// The value of a {word} the issue's texts may use ("month": "December"),
// false for a word that is none of them.
bool IssueValue(const IssueFile& issue, std::string_view word, std::string* value);
// The words IssueValue knows, for a message: "{issue}, {month}, ...".
std::string IssueValueWords();
// Whether a {word} (two letters or more in braces) starts at text[i]; then
// *end is the place of its closing brace.
bool IssueWordAt(std::string_view text, size_t i, size_t* end);
// Every {word} of `text` replaced by its value; false at the first word that
// is no value (any word of two letters or more in braces; a single letter,
// such as the ticker's colour codes {W}, is left as it is), with it in *bad.
bool ExpandIssueValues(const IssueFile& issue, std::string_view text, std::string* out,
                       std::string* bad);

extern const char* const kMonthNames[13]; // [1] "January" ... [12] "December"

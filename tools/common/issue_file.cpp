/*
 * Parses the line-based issue file into an IssueFile and fills the {word} places of a text from
 * it. LoadIssueFile fetches the text and hands it to ReadIssueFile, which goes on after a fault so
 * that one run can report several, and checks the file as a whole once the lines are through.
 * ExpandIssueValues finds each word with IssueWordAt and looks it up with IssueValue, so it needs
 * an IssueFile that has been read before.
 */
#include "tools/common/issue_file.h"

#include <cstdio>

#include "content/format/format.h"
#include "tools/common/text.h"

// Slot 0 only holds the place, so that a month 1..12 is its own index; IssueValue tests that range
// before it reads the table.
const char* const kMonthNames[13] = {"",        "January",  "February", "March",  "April",
                                     "May",     "June",     "July",     "August", "September",
                                     "October", "November", "December"};

namespace {

// Returns false in every case, so a caller can print and clear its result in one statement. The
// reason may quote text from the file, hence ShownInMessage.
bool Report(const std::string& path, int line, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, ShownInMessage(why).c_str());
    return false;
}

// Names become part of file names (pages/NAME.txt, music/NAME.score); dots, slashes, spaces and
// capitals are refused. An empty name fails too, which is what a bare "tune" line gives.
bool IsName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

bool ReadIssueFile(const std::string& path, std::string_view text, IssueFile* issue) {
    *issue = IssueFile{};
    const std::vector<std::string> lines = SplitLines(text);
    issue->lines = static_cast<int>(lines.size());
    bool ok = true;
    // The line that first gave each key, 0 while it has not been seen; the index is the key's
    // place in kKeys.
    int keyLine[4] = {}; // issue, number, month, charts
    static const char* const kKeys[4] = {"issue", "number", "month", "charts"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        // The first " = ", spaces included, splits the line, so a value may hold another: "issue =
        // A = B" has the value "A = B". Without one, key becomes the whole line.
        const size_t eq = line.find(" = ");
        const std::string key = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 3);
        // "page news = News" gives the word "page" and the name "news". Further spaces stay in the
        // name, where IsName refuses them.
        const size_t space = key.find(' ');
        const std::string word = key.substr(0, space);
        const std::string name = space == std::string::npos ? "" : key.substr(space + 1);
        // Tested before the general demand for " = ", as this form has no value. Only pages read
        // so far are searched, so the page line must come first. With a " = " the line falls
        // through and ends as an unknown key.
        if (word == "unlisted" && eq == std::string::npos) {
            bool found = false;
            for (IssuePage& p : issue->pages)
                if (p.name == name) {
                    found = true;
                    if (!p.listed)
                        ok = Report(path, lineNo, "page " + name + " is unlisted already");
                    p.listed = false;
                }
            if (!found)
                ok = Report(path, lineNo,
                            "unlisted " + name + ": no page of that name above (\"page " + name +
                                " = TITLE\")");
            continue;
        }
        if (word == "tune") {
            if (eq != std::string::npos) {
                ok = Report(path, lineNo,
                            "a tune is \"tune NAME\" (music/NAME.score); its title and composer "
                            "are the score's own");
            } else if (!IsName(name)) {
                ok = Report(path, lineNo,
                            "a tune's name is 1..32 of a-z, 0-9 and '-', not \"" + name + "\"");
            } else {
                // A repeated tune is reported but still added, so a third one is reported against
                // both earlier lines.
                for (const IssueTune& t : issue->tunes)
                    if (t.name == name)
                        ok = Report(path, lineNo,
                                    "tune " + name + " again (line " + std::to_string(t.line) +
                                        " lists it)");
                issue->tunes.push_back({name, lineNo});
            }
            continue;
        }
        if (eq == std::string::npos) {
            ok = Report(path, lineNo, "expected \"key = value\", not \"" + line + "\"");
            continue;
        }
        if (word == "page") {
            if (!IsName(name)) {
                ok = Report(path, lineNo,
                            "a page is \"page NAME = TITLE\" (pages/NAME.txt), NAME 1..32 of a-z, "
                            "0-9 and '-', not \"" +
                                name + "\"");
                continue;
            }
            for (const IssuePage& p : issue->pages)
                if (p.name == name)
                    ok = Report(path, lineNo,
                                "page " + name + " again (line " + std::to_string(p.line) +
                                    " lists it)");
            // listed keeps its default, true, until an unlisted line clears it.
            issue->pages.push_back({name, value, lineNo});
            continue;
        }
        // Compares the whole key, not just its first word, so "issue x = 1" is an unknown key.
        int k = 0;
        while (k < 4 && key != kKeys[k])
            ++k;
        if (k == 4) {
            ok = Report(path, lineNo,
                        "unknown key \"" + key +
                            "\" (the keys: issue, number, month, charts, page NAME, tune NAME, "
                            "unlisted NAME)");
            continue;
        }
        // The first line of a key stands; the value of a repeat is not even parsed.
        if (keyLine[k]) {
            ok = Report(path, lineNo,
                        std::string(kKeys[k]) + " again (line " + std::to_string(keyLine[k]) +
                            " gives it)");
            continue;
        }
        // Set before the value is checked, so a bad value is not reported a second time as a
        // missing line.
        keyLine[k] = lineNo;
        if (k == 0) {
            issue->title = value;
            issue->titleLine = lineNo;
        } else if (k == 1) {
            if (!ParseInt(value, 1, 9999, &issue->number))
                ok =
                    Report(path, lineNo, "number is a whole number 1..9999, not \"" + value + "\"");
        } else if (!ParseIssueMonth(value, k == 2 ? &issue->year : &issue->chartYear,
                                    k == 2 ? &issue->month : &issue->chartMonth)) {
            ok = Report(path, lineNo,
                        std::string(kKeys[k]) + " is a month as YYYY-MM (2026-12), not \"" + value +
                            "\"");
        }
    }
    // Something absent has no line of its own, so it is reported at the end of the file.
    const int last = issue->lines;
    for (int k = 0; k < 4; ++k)
        if (!keyLine[k]) ok = Report(path, last, std::string("no \"") + kKeys[k] + " = ...\" line");
    if (issue->pages.empty()) ok = Report(path, last, "no page (\"page NAME = TITLE\")");
    // Counting from 0, entry kMaxPages is the first page too many, and the size test makes sure it
    // exists.
    if (static_cast<int>(issue->pages.size()) > kMaxPages)
        ok = Report(path, issue->pages[kMaxPages].line,
                    "page " + std::to_string(kMaxPages + 1) + ": an issue holds at most " +
                        std::to_string(kMaxPages) + " pages");
    if (issue->tunes.empty()) ok = Report(path, last, "no tune (\"tune NAME\")");
    if (static_cast<int>(issue->tunes.size()) > kMaxTunes)
        ok = Report(path, issue->tunes[kMaxTunes].line,
                    "tune " + std::to_string(kMaxTunes + 1) + ": an issue holds at most " +
                        std::to_string(kMaxTunes) + " tunes");
    // Both months become one count of months: 2026-12 is 24324 and 2027-01 is 24325. Equal months
    // pass. A year still at 0 was never read, and the comparison is skipped.
    if (keyLine[2] && keyLine[3] && issue->year && issue->chartYear &&
        issue->chartYear * 12 + issue->chartMonth > issue->year * 12 + issue->month)
        ok = Report(path, keyLine[3], "the charts' month is after the issue's month");
    return ok;
}

// The length is tested first, so the indexing after it stays inside the value. The tests at 0 and
// 5 demand a digit at the start of each number; the ranges then decide, so 2026-13 has the right
// shape but fails on 1..12.
bool ParseIssueMonth(std::string_view value, int* year, int* month) {
    return value.size() == 7 && value[4] == '-' && value[0] >= '0' && value[0] <= '9' &&
           value[5] >= '0' && value[5] <= '1' && ParseInt(value.substr(0, 4), 1980, 2999, year) &&
           ParseInt(value.substr(5), 1, 12, month);
}

bool LoadIssueFile(const std::string& path, IssueFile* issue) {
    std::string text, why;
    if (!ReadTextFile(path, &text, &why)) return Report(path, 0, "cannot be read: " + why);
    return ReadIssueFile(path, text, issue);
}

// A capital form takes the same branch as its small one and is turned to capitals at the end. A
// new word needs a branch here and a place in IssueValueWords.
bool IssueValue(const IssueFile& issue, std::string_view word, std::string* value) {
    if (word == "issue")
        *value = std::to_string(issue.number);
    else if (word == "month" || word == "MONTH")
        *value = issue.month >= 1 && issue.month <= 12 ? kMonthNames[issue.month] : "";
    else if (word == "year")
        *value = std::to_string(issue.year);
    else if (word == "chartmonth" || word == "CHARTMONTH")
        *value =
            issue.chartMonth >= 1 && issue.chartMonth <= 12 ? kMonthNames[issue.chartMonth] : "";
    else if (word == "chartyear")
        *value = std::to_string(issue.chartYear);
    else
        return false;
    if (word == "MONTH" || word == "CHARTMONTH") *value = Upper(*value);
    return true;
}

std::string IssueValueWords() {
    return "{issue}, {month}, {MONTH}, {year}, {chartmonth}, {CHARTMONTH}, {chartyear}";
}

bool IssueWordAt(std::string_view text, size_t i, size_t* end) {
    if (i >= text.size() || text[i] != '{') return false;
    size_t j = i + 1;
    while (j < text.size() &&
           ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')))
        ++j;
    // j - i - 1 is the number of letters. "{month}" at 0 stops at j = 6 with 5 letters, and *end
    // is 6; "{W}" has 1 and is no word.
    if (j >= text.size() || text[j] != '}' || j - i - 1 < 2) return false;
    *end = j;
    return true;
}

// *out is cleared first, so text must not be a view into it. On false it holds what was expanded
// before the bad word.
bool ExpandIssueValues(const IssueFile& issue, std::string_view text, std::string* out,
                       std::string* bad) {
    out->clear();
    for (size_t i = 0; i < text.size();) {
        size_t end = 0;
        if (IssueWordAt(text, i, &end)) {
            std::string value;
            const std::string_view word = text.substr(i + 1, end - i - 1);
            if (!IssueValue(issue, word, &value)) {
                *bad = std::string(word);
                return false;
            }
            *out += value;
            // Goes on after the closing brace; the inserted value is not searched for words
            // itself.
            i = end + 1;
            continue;
        }
        *out += text[i++];
    }
    return true;
}

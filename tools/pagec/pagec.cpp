// The page packer: checks the magazine's pages, ticker pieces and titles and
// packs them into one blob the reader unpacks at start-up (the command line
// is in pagec_main.cpp).
//
// Every text is UTF-8 with the code page 437 characters written as their
// Unicode forms; the blob holds single bytes. Problems are reported as
// "file:line: reason"; errors fail the run, warnings only print. A text may
// start with a byte order mark and end its lines in CR LF; bytes that are not
// UTF-8 in its shortest form (an overlong C0 A0, a lone C3) are an error.
//
// The blob is a run of lines, each ended by a line feed: the number of pages
// N (pagec_main.cpp writes it), the N pages (each up to and including its
// "<END>" line), the ticker content as one line, the issue title, the N page
// titles, the T tune titles, the T composers (T the tunes the issue lists,
// their titles and composers the scores' own). No
// converted byte is below 32, so a line feed always ends a line. The blob
// appears under its name whole or not at all. The same converted texts can
// be kept for the issue as HTML and as plain text (issue_text.h).
#include "tools/pagec/pagec.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/format/cp437.h"
#include "content/format/format.h"
#include "tools/common/codepage.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"
#include "tools/pagec/issue_text.h"

namespace {

int errors = 0;
// Where the packers keep what they pack, when asked; the pages in the order packed.
IssueContent* kept = nullptr;
int keptPages = 0;

void Report(const std::string& file, int line, const std::string& reason, bool warning) {
    std::fprintf(stderr, "%s:%d: %s%s\n", file.c_str(), line, warning ? "warning: " : "",
                 reason.c_str());
    if (!warning) ++errors;
}

// UTF-8 to code page 437 bytes; reports the first character without a form.
bool Convert(const std::string& file, int lineNo, const std::string& text, std::string& out) {
    CodePageFault fault;
    if (Utf8ToCp437(text, &out, &fault)) return true;
    Report(file, lineNo, CodePageReason(fault.ch), false);
    return false;
}

// A line that reads like a tag: after trimming blanks, "<" then letters and
// digits then ">". Unless it is a known tag exactly as written, the reader
// shows it as text; an author may mean that, but it is most often a slip.
// So does a tag with its ">" missing ("<GREY") or a blank inside ("<H 13>").
bool LooksLikeTag(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    if (a == std::string::npos || b - a < 1 || s[a] != '<') return false;
    const bool closed = s[b] == '>';
    const size_t last = closed ? b : b + 1;
    if (last - a < 2 ||
        !((s[a + 1] >= 'A' && s[a + 1] <= 'Z') || (s[a + 1] >= 'a' && s[a + 1] <= 'z')))
        return false;
    bool blank = false;
    for (size_t i = a + 1; i < last; ++i) {
        const char c = s[i];
        blank = blank || c == ' ';
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == ' '))
            return false;
    }
    // An open tag or one with a blank: short, as a tag is (not a line of text
    // that happens to start with "<").
    return (closed && !blank) || last - a <= 8;
}

// The values of the issue the texts are packed for; null: none (a file
// checked alone), when a {word} is only checked to be one of them.
const IssueFile* values = nullptr;

// A line of an issue's text with its {word}s replaced by the issue's values;
// false (reported) at a word that is none of them.
bool Expand(const std::string& file, int lineNo, const std::string& text, std::string& out) {
    static const IssueFile kAny = [] {
        IssueFile any;
        any.number = 1;
        any.year = any.chartYear = 2000;
        any.month = any.chartMonth = 1;
        return any;
    }();
    std::string bad;
    if (ExpandIssueValues(values ? *values : kAny, text, &out, &bad)) return true;
    Report(file, lineNo,
           "{" + bad + "} is no value of the issue (they are " + IssueValueWords() + ")", false);
    return false;
}

} // namespace

void KeepForIssueText(IssueContent* issue) {
    kept = issue;
    keptPages = 0;
}

// One page file: its lines up to and including "<END>", converted.
bool PackPage(const std::string& path, const std::string& text, std::string& packed) {
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<std::string>* page =
        kept && keptPages < kMaxPages ? &kept->pages[++keptPages] : nullptr;
    if (page) kept->pageCount = keptPages;
    const int before = errors;
    int end = 0;
    std::string out;
    for (size_t i = 0; i < lines.size() && end == 0; ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string text;
        if (!Expand(path, lineNo, lines[i], text) || !Convert(path, lineNo, text, out)) continue;
        if (text == kEndTag) {
            end = lineNo;
            if (lineNo > kMaxPageLines) {
                Report(path, lineNo, "\"<END>\" is beyond line 5000, the page table's limit",
                       false);
            }
        } else if (LooksLikeTag(text) && !IsTag(text)) {
            Report(path, lineNo,
                   "\"" + text +
                       "\" looks like a tag but is not one, so it is shown as text"
                       " (tags are upper case, alone on their line)",
                   true);
        } else if (out.size() > kMaxLineChars) {
            Report(path, lineNo,
                   "line is " + std::to_string(out.size()) +
                       " characters, longer than the 80 the view shows",
                   true);
        }
        packed += out;
        packed += '\n';
        if (page && end == 0) page->push_back(out);
    }
    if (end == 0) Report(path, static_cast<int>(lines.size()), "page has no \"<END>\" line", false);
    // Text after the "<END>" is never shown: a stray "<END>" cuts the page
    // (said as a warning: a note after the end is the author's to keep).
    for (size_t i = static_cast<size_t>(end); end > 0 && i < lines.size(); ++i)
        if (lines[i].find_first_not_of(' ') != std::string::npos) {
            Report(path, static_cast<int>(i) + 1,
                   "text after the \"<END>\" of line " + std::to_string(end) + ": the " +
                       std::to_string(lines.size() - i) +
                       " lines from here are not shown (an \"<END>\" ends the page)",
                   true);
            break;
        }
    return errors == before;
}

bool PackTicker(const std::string& path, const std::string& text, std::string& packed) {
    const std::vector<std::string> lines = SplitLines(text);
    const int before = errors;
    std::string out, all;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string text;
        if (!Expand(path, lineNo, lines[i], text) || !Convert(path, lineNo, text, out)) continue;
        if (out.empty()) {
            Report(path, lineNo, "empty ticker piece", true);
            continue;
        }
        if (kept) kept->tickerPieces.push_back(out);
        if (static_cast<int>(out.size()) < kTickerPieceMin ||
            static_cast<int>(out.size()) > kTickerPieceMax)
            Report(path, lineNo,
                   "ticker piece is " + std::to_string(out.size()) + " characters, outside 64..81",
                   true);
        all += out;
    }
    if (static_cast<int>(all.size()) > kTickerMax)
        Report(path, static_cast<int>(lines.size()),
               "ticker is " + std::to_string(all.size()) + " characters, over the 6000 it can hold",
               false);
    packed += all;
    packed += '\n';
    return errors == before;
}

namespace {

// A score's "title ..." and "composer ..." lines (the first of each).
bool ScoreNames(const std::string& score, int line, const std::string& magazine, std::string* title,
                int* titleLine, std::string* composer, int* composerLine) {
    std::string text, why;
    if (!ReadTextFile(score, &text, &why)) {
        Report(magazine, line, score + " cannot be read: " + why, false);
        return false;
    }
    const std::vector<std::string> lines = SplitLines(text);
    *titleLine = *composerLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!*titleLine && lines[i].rfind("title ", 0) == 0) {
            *title = lines[i].substr(6);
            *titleLine = static_cast<int>(i) + 1;
        } else if (!*composerLine && lines[i].rfind("composer ", 0) == 0) {
            *composer = lines[i].substr(9);
            *composerLine = static_cast<int>(i) + 1;
        }
    }
    if (!*titleLine) Report(score, static_cast<int>(lines.size()), "no \"title\" line", false);
    if (!*composerLine)
        Report(score, static_cast<int>(lines.size()), "no \"composer\" line", false);
    return *titleLine && *composerLine;
}

} // namespace

void UseIssueValues(const IssueFile* issue) {
    values = issue;
}

bool PackMagazine(const std::string& path, const std::string& text, std::string& packed,
                  int pageCount, const std::string& musicDir) {
    static IssueFile issue;
    const int before = errors;
    if (!ReadIssueFile(path, text, &issue)) ++errors;
    std::string title, pages[kMaxPages + 1], tunes[kMaxTunes + 1], composers[kMaxTunes + 1];
    std::string written;
    if (!Expand(path, issue.titleLine, issue.title, written)) written.clear();
    if (Convert(path, issue.titleLine, written, title) &&
        static_cast<int>(title.size()) > kIssueTitleMax)
        Report(path, issue.titleLine, "issue title over 24 characters", false);
    const int listed = static_cast<int>(issue.pages.size());
    if (pageCount > 0 && listed != pageCount && listed <= kMaxPages)
        Report(path, issue.lines,
               "the page list names " + std::to_string(listed) + " pages, but " +
                   std::to_string(pageCount) + " are packed",
               false);
    if (pageCount <= 0 || pageCount > listed) pageCount = listed > kMaxPages ? kMaxPages : listed;
    for (int p = 1; p <= pageCount; ++p) {
        const IssuePage& page = issue.pages[p - 1];
        if (Convert(path, page.line, page.title, pages[p]) &&
            static_cast<int>(pages[p].size()) > kPageTitleMax)
            Report(path, page.line, "page title over 27 characters", true);
    }
    const int tuneCount = static_cast<int>(issue.tunes.size()) > kMaxTunes
                              ? kMaxTunes
                              : static_cast<int>(issue.tunes.size());
    for (int t = 1; t <= tuneCount && !musicDir.empty(); ++t) {
        const IssueTune& tune = issue.tunes[t - 1];
        const std::string score = musicDir + "/" + tune.name + ".score";
        std::string name, composer;
        int nameLine = 0, composerLine = 0;
        if (!ScoreNames(score, tune.line, path, &name, &nameLine, &composer, &composerLine))
            continue;
        if (Convert(score, nameLine, name, tunes[t]) &&
            static_cast<int>(tunes[t].size()) > kTuneTitleMax)
            Report(score, nameLine, "tune title over 22 characters", false);
        if (Convert(score, composerLine, composer, composers[t]) &&
            static_cast<int>(composers[t].size()) > kComposerMax)
            Report(score, composerLine, "composer over 7 characters", false);
    }
    packed += title + '\n';
    for (int p = 1; p <= pageCount; ++p)
        packed += pages[p] + '\n';
    for (int t = 1; t <= tuneCount; ++t)
        packed += tunes[t] + '\n';
    for (int t = 1; t <= tuneCount; ++t)
        packed += composers[t] + '\n';
    if (kept) {
        kept->issue = title;
        for (int p = 1; p <= pageCount; ++p) {
            kept->pageTitles[p] = pages[p];
            kept->unlisted[p] = !issue.pages[static_cast<size_t>(p) - 1].listed;
        }
        kept->tuneCount = tuneCount;
        for (int t = 1; t <= tuneCount; ++t) {
            kept->tuneTitles[t] = tunes[t];
            kept->composers[t] = composers[t];
        }
    }
    return errors == before;
}

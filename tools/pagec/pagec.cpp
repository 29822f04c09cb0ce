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
// titles, the 4 tune titles, the 4 composers. No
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
bool LooksLikeTag(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    if (a == std::string::npos || b - a < 2 || s[a] != '<' || s[b] != '>') return false;
    for (size_t i = a + 1; i < b; ++i) {
        const char c = s[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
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
        const std::string& text = lines[i];
        if (!Convert(path, lineNo, text, out)) continue;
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
    return errors == before;
}

bool PackTicker(const std::string& path, const std::string& text, std::string& packed) {
    const std::vector<std::string> lines = SplitLines(text);
    const int before = errors;
    std::string out, all;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (!Convert(path, lineNo, lines[i], out)) continue;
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

// "issue = ...", "page N = ...", "tune N = ...", "composer N = ..."; lines
// starting with '#' and empty lines are skipped.
bool PackMagazine(const std::string& path, const std::string& text, std::string& packed,
                  int pageCount) {
    const std::vector<std::string> lines = SplitLines(text);
    const int before = errors;
    std::string issue, pages[kMaxPages + 1], tunes[5], composers[5];
    bool haveIssue = false, havePage[kMaxPages + 1] = {}, haveTune[5] = {}, haveComposer[5] = {};
    const int mostPages = pageCount > 0 ? pageCount : kMaxPages;
    int titledPages = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string& text = lines[i];
        if (text.empty() || text[0] == '#') continue;
        const size_t eq = text.find(" = ");
        if (eq == std::string::npos) {
            Report(path, lineNo, "expected \"key = value\"", false);
            continue;
        }
        const std::string key = text.substr(0, eq);
        std::string value;
        if (!Convert(path, lineNo, text.substr(eq + 3), value)) continue;
        // "page N", "tune N", "composer N": the word, one space, the number.
        const size_t space = key.find(' ');
        const std::string w = key.substr(0, space);
        const std::string number = space == std::string::npos ? "" : key.substr(space + 1);
        const int most = w == "page" ? kMaxPages : 4;
        int n = 0;
        if (key == "issue") {
            if (static_cast<int>(value.size()) > kIssueTitleMax)
                Report(path, lineNo, "issue title over 24 characters", false);
            issue = value;
            haveIssue = true;
        } else if ((w != "page" && w != "tune" && w != "composer") || number.empty()) {
            Report(path, lineNo, "unknown key \"" + key + "\"", false);
        } else if (!ParseInt(number, 1, most, &n)) {
            Report(path, lineNo,
                   w + " wants a number 1.." + std::to_string(most) + ", not \"" + number + "\"",
                   false);
        } else if (w == "page" && n > mostPages) {
            Report(path, lineNo,
                   "a title for page " + std::to_string(n) + ", but the issue has " +
                       std::to_string(pageCount) + " pages",
                   false);
        } else if (w == "page") {
            if (static_cast<int>(value.size()) > kPageTitleMax)
                Report(path, lineNo, "page title over 27 characters", true);
            pages[n] = value;
            havePage[n] = true;
            titledPages = n > titledPages ? n : titledPages;
        } else if (w == "tune") {
            if (static_cast<int>(value.size()) > kTuneTitleMax)
                Report(path, lineNo, "tune title over 22 characters", false);
            tunes[n] = value;
            haveTune[n] = true;
        } else {
            if (static_cast<int>(value.size()) > kComposerMax)
                Report(path, lineNo, "composer over 7 characters", false);
            composers[n] = value;
            haveComposer[n] = true;
        }
    }
    const int last = static_cast<int>(lines.size());
    if (!haveIssue) Report(path, last, "no \"issue\" title", false);
    if (pageCount <= 0) pageCount = titledPages;
    for (int p = 1; p <= pageCount; ++p)
        if (!havePage[p]) Report(path, last, "no title for page " + std::to_string(p), false);
    for (int t = 1; t <= 4; ++t) {
        if (!haveTune[t]) Report(path, last, "no title for tune " + std::to_string(t), false);
        if (!haveComposer[t])
            Report(path, last, "no composer for tune " + std::to_string(t), false);
    }
    packed += issue + '\n';
    for (int p = 1; p <= pageCount; ++p)
        packed += pages[p] + '\n';
    for (int t = 1; t <= 4; ++t)
        packed += tunes[t] + '\n';
    for (int t = 1; t <= 4; ++t)
        packed += composers[t] + '\n';
    if (kept) {
        kept->issue = issue;
        for (int p = 1; p <= pageCount; ++p)
            kept->pageTitles[p] = pages[p];
        for (int t = 1; t <= 4; ++t) {
            kept->tuneTitles[t] = tunes[t];
            kept->composers[t] = composers[t];
        }
    }
    return errors == before;
}

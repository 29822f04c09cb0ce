// The issue as text: the packed pages, ticker pieces and titles written as
// one accessible HTML file and one plain UTF-8 file, for readers who cannot
// use the picture, for search and for archives. Written by vortella-pagec
// from the very bytes it packs, so the texts exist once.
#pragma once
#include <string>
#include <vector>

#include "content/format/format.h"

// What the packer read, every text in code page 437 bytes.
struct IssueContent {
    std::string issue;
    int pageCount = 0;
    std::string pageTitles[kMaxPages + 1];
    bool unlisted[kMaxPages + 1] = {};             // left out of the contents
    std::vector<std::string> pages[kMaxPages + 1]; // lines 1.. up to, not with, "<END>"
    std::vector<std::string> tickerPieces;
    int tuneCount = 0;
    std::string tuneTitles[kMaxTunes + 1];
    std::string composers[kMaxTunes + 1];
    // The magazine's own page beside the HTML (the browser edition's
    // "index.html"), which the contents link to, each page at its #page-N;
    // empty where there is none.
    std::string magazinePage;
};

// The whole issue as an HTML document: a list of the pages, each page a
// section with the anchor "page-N" (its heading lines as headings, prose as
// paragraphs, tables and pictures as preformatted text, rules as rules, each
// in its colour), then the ticker's pieces and the tunes.
std::string IssueHtml(const IssueContent& issue);
// The same as plain text: every page line as it is shown, rules as lines.
std::string IssueText(const IssueContent& issue);

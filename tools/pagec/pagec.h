// The page packer's checks as a library: the tool (pagec_main.cpp) and the
// fuzz harness (tests/fuzz) call them. Each takes one file's text, named
// `name` in its reports ("name:line: reason" on stderr, warnings marked),
// appends the file's packed form to `packed` and returns false after an
// error (warnings do not count).
#pragma once
#include <string>

bool PackPage(const std::string& name, const std::string& text, std::string& packed);
bool PackTicker(const std::string& name, const std::string& text, std::string& packed);
// The titles of the issue file (tools/common/issue_file.h) for an issue of
// pageCount pages; 0: for as many pages as it lists (a check of the file
// alone). The tunes' titles and composers are read from their scores in
// musicDir (NAME.score); none when it is empty (a check of the file alone).
bool PackMagazine(const std::string& name, const std::string& text, std::string& packed,
                  int pageCount = 0, const std::string& musicDir = "");

struct IssueFile;
// The issue whose values ({issue}, {month}, ...) the pages and the ticker
// are packed with from now on; nullptr: none (a {word} is only checked).
void UseIssueValues(const IssueFile* issue);

struct IssueContent;
// From now on the packers also keep what they pack in *issue (nullptr: no
// more): the pages in the order they are packed, the ticker's pieces, the
// titles. For the issue's text forms (issue_text.h).
void KeepForIssueText(IssueContent* issue);

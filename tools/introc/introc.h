// The intro text packer as a library: the tool (introc_main.cpp) and the fuzz
// harness (tests/fuzz) call it.
#pragma once
#include <string>

// Checks the texts file `source` (named `name` in the reports, which go to
// stderr as "name:line: text: reason") and, when it has no fault, sets
// `packed` to the twelve texts in the program's order, each ended by a line
// feed. Returns the number of faults (0: packed). A quoted piece may write
// the issue's values, {issue}, {month} and the like (tools/common/issue_file.h),
// taken from `values`; with none, such a word is a fault.
struct IssueFile;
int PackIntroTexts(const std::string& name, const std::string& source, std::string* packed,
                   const IssueFile* values = nullptr);

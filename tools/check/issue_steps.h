// The steps that make an issue folder's content: each content tool run on
// the files it reads, into a work folder, with what it said. The check
// (vortella-check) runs them all and lists every mistake at once; the live
// preview (tools/preview) runs those whose files changed and loads what they
// made. The steps are the build's own (content/*/blobs.cmake), run by the
// same tools, so what they pass the build passes.
#pragma once
#include <string>
#include <vector>

struct IssueStep {
    std::string name;               // "pages", "art", "intro texts", "tune 2 (name)", ...
    std::vector<std::string> reads; // the files it reads, relative to the folder ("pages/"
                                    // for every file under pages/)
    std::vector<std::string> argv;  // the tool and its arguments
    std::vector<std::string> makes; // the files it writes into the work folder (names)
    int tune = 0;                   // 1..: the tune it composes; 0 for other steps
};

// Readies a run of the steps: `folder` without its trailing slashes, and an
// issue folder (it has magazine.txt); `work` made when missing (with its
// art/ folder), or, when empty, a temporary folder made for the run (*keep
// false: the caller removes it). False, with the reason on stderr (`tool`
// names the caller), when either fails.
bool PrepareIssueRun(const char* tool, std::string* folder, std::string* work, bool* keep);

// The steps for the issue in `folder`, writing into `work` (both without a
// trailing slash). The tunes are those the issue file's "tune NAME" lines
// list, in their order (the file's other faults are the page packer's to
// report); charts data is checked only where the folder has it.
std::vector<IssueStep> IssueSteps(const std::string& folder, const std::string& work);

// Runs one step and waits for it; true when the tool ended with 0. What the
// tool wrote on its standard error goes into *said (its standard output,
// where the tools say what they made, is dropped), the assembler's reports
// rewritten as file:line: reason.
bool RunIssueStep(const IssueStep& step, std::string* said);

// Whether a step reads the file `rel` (relative to the folder).
bool StepReads(const IssueStep& step, const std::string& rel);

// The lines of what the tools said that are mistakes and warnings: a line
// with "warning" after its file:line is a warning.
int CountWarnings(const std::string& said);

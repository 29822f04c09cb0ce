// vortella-check: every content step of an issue folder run with the
// content tools, and every mistake listed at once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/check/issue_steps.h"

namespace {

constexpr const char* kHelp =
    "Usage: vortella-check FOLDER [--work DIR]\n"
    "Checks the issue in FOLDER (magazine.txt, pages/, music/, ...) as the build\n"
    "makes it: every page, the ticker, the hotspots, the art, the intro texts, the\n"
    "charts against their data, every score and the intro tune, each with the\n"
    "tool the build runs. It keeps going past a failing step and lists every\n"
    "mistake and warning as file:line: reason. What the steps make goes into a\n"
    "temporary folder, removed at the end, or into DIR (made when missing, kept).\n"
    "Exit code 0 when nothing is wrong (warnings do not count), 1 when something\n"
    "is, 2 when the check cannot run.\n";

} // namespace

// Exit codes keep two kinds of failure apart: 2 when the arguments or the folders stop the run
// before any step, 1 when a step failed.
int main(int argc, char** argv) {
    std::string folder, work;
    // The folder is taken only while none is set, so a second folder, an empty argument or a
    // closing "--work" without its DIR falls to the last branch and ends with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (folder.empty() && !a.empty() && a[0] != '-') {
            folder = a;
        } else {
            std::fprintf(stderr, "vortella-check: unknown argument '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    bool keep = false;
    // This call may change both strings, stripping the folder's trailing slashes and filling an
    // empty `work`, so it has to come before IssueSteps builds paths from them.
    if (!PrepareIssueRun("vortella-check", &folder, &work, &keep)) return 2;
    std::error_code error;

    int failed = 0, warnings = 0;
    std::string failedNames;
    // A failed step can be passed over because no step's arguments name a file that an earlier
    // step makes.
    for (const IssueStep& step : IssueSteps(folder, work)) {
        std::string said;
        const bool ok = RunIssueStep(step, &said);
        std::fputs(said.c_str(), stderr);
        warnings += CountWarnings(said);
        if (!ok) {
            // `failed` still holds the count before this step, so the first name gets no comma:
            // "pages", then "pages, art".
            failedNames += (failed ? ", " : "") + step.name;
            ++failed;
        }
    }
    // An error in removing the temporary folder is dropped and leaves the exit code alone.
    if (!keep) std::filesystem::remove_all(work, error);
    const std::string warned =
        warnings ? ", " + std::to_string(warnings) + " warning" + (warnings == 1 ? "" : "s") : "";
    if (failed) {
        std::fprintf(stderr, "vortella-check: %s: mistakes in %s%s\n", folder.c_str(),
                     failedNames.c_str(), warned.c_str());
        return 1;
    }
    std::printf("vortella-check: %s: checks clean%s\n", folder.c_str(), warned.c_str());
    return 0;
}

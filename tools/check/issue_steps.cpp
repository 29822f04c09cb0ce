/*
 * Turns an issue folder into a list of tool runs and carries them out one at a time as child
 * processes. PrepareIssueRun comes first, since the paths IssueSteps builds need a folder without
 * trailing slashes and a work folder that exists. Each IssueStep then holds all that RunIssueStep
 * needs, and nothing is kept between runs. The child's standard error comes back through a pipe,
 * is rewritten line by line into one report form, and CountWarnings relies on that form. StepReads
 * works on the same step data, to tell whether a changed file concerns a step.
 */
#include "tools/check/issue_steps.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "tools/common/text.h"

extern char** environ;

namespace {

// The tunes the issue file lists, as the build reads them: "tune NAME" lines
// in order (a file that cannot be read lists none; the page packer names it).
std::vector<std::string> ListedTunes(const std::string& folder) {
    std::vector<std::string> names;
    std::string text;
    if (!ReadTextFile(folder + "/magazine.txt", &text)) return names;
    for (const std::string& line : SplitLines(text)) {
        if (line.rfind("tune ", 0) != 0) continue;
        const std::string name = line.substr(5);
        bool plain = !name.empty();
        // The name becomes part of a path, music/NAME.score, so one character outside a-z, 0-9 and
        // '-', such as a slash, a dot or a space, drops the whole line.
        for (char c : name)
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
        if (plain) names.push_back(name);
    }
    return names;
}

// The assembler's "Error - File F, line N (Zone Z): reason" as "F:N: reason"
// ("F:N: warning: reason" for its warnings); any other line as it is.
std::string AssemblerLine(const std::string& line) {
    const bool warning = line.rfind("Warning - File ", 0) == 0;
    const char* lead = warning ? "Warning - File " : "Error - File ";
    if (!warning && line.rfind(lead, 0) != 0) return line;
    const size_t fileStart = std::strlen(lead);
    const size_t comma = line.find(", line ", fileStart);
    if (comma == std::string::npos) return line;
    const size_t numberStart = comma + 7;
    size_t numberEnd = numberStart;
    while (numberEnd < line.size() && line[numberEnd] >= '0' && line[numberEnd] <= '9')
        ++numberEnd;
    const size_t colon = line.find("): ", numberEnd);
    if (numberEnd == numberStart || colon == std::string::npos) return line;
    return line.substr(fileStart, comma - fileStart) + ":" +
           line.substr(numberStart, numberEnd - numberStart) + ": " + (warning ? "warning: " : "") +
           line.substr(colon + 3);
}

} // namespace

bool PrepareIssueRun(const char* tool, std::string* folder, std::string* work, bool* keep) {
    // The size test keeps a plain "/" from becoming an empty path.
    while (folder->size() > 1 && folder->back() == '/')
        folder->pop_back();
    std::error_code error;
    if (!std::filesystem::is_regular_file(*folder + "/magazine.txt", error)) {
        std::fprintf(stderr, "%s: not an issue folder (it has no magazine.txt)\n", folder->c_str());
        return false;
    }
    *keep = !work->empty();
    if (!*keep) {
        // mkdtemp writes the final name over the six X's in place, so it needs a writable string,
        // and *work is set only once the folder exists.
        std::string name = std::string("/tmp/") + tool + "-XXXXXX";
        if (!mkdtemp(name.data())) {
            std::fprintf(stderr, "%s: cannot make a temporary folder: %s\n", tool,
                         std::strerror(errno));
            return false;
        }
        *work = name;
    }
    // Making art/ also makes the work folder above it, and folders already there are no error, so
    // a kept DIR can be used again.
    std::filesystem::create_directories(*work + "/art", error);
    if (error) {
        std::fprintf(stderr, "%s: cannot make the folder: %s\n", work->c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

std::vector<IssueStep> IssueSteps(const std::string& folder, const std::string& work) {
    const std::string f = folder + "/", w = work + "/";
    std::vector<IssueStep> steps;
    steps.push_back(
        {"pages",
         {"magazine.txt", "ticker.txt", "records.txt", "pages/", "music/"},
         {VORTELLA_TOOL_PAGEC, "--out", w + "pages.bin", "--magazine", f + "magazine.txt",
          "--ticker", f + "ticker.txt", "--records", f + "records.txt", "--records-out",
          w + "records.bin", "--html", w + "issue.html", "--text", w + "issue.txt", "--pages",
          f + "pages", "--music", f + "music"},
         {"pages.bin", "records.bin", "issue.html", "issue.txt"}});
    // This step only compares pages, so it makes nothing, and its missing data file is no mistake.
    if (access((f + "releases.txt").c_str(), F_OK) == 0)
        steps.push_back({"charts",
                         {"releases.txt", "magazine.txt", "pages/"},
                         {VORTELLA_TOOL_CHARTS, "--check", f + "releases.txt", f + "pages"},
                         {}});
    steps.push_back(
        {"art",
         {"records.txt", "magazine.txt"},
         {VORTELLA_TOOL_ARTGEN, w + "art", f + "records.txt", f + "magazine.txt"},
         {"art/background.bmp", "art/font_sheet.bin", "art/font_palette.bin", "art/intro_font.bin",
          "art/intro_font_palette.bin", "art/logo.bin", "art/logo_palette.bin"}});
    steps.push_back({"intro texts",
                     {"intro.txt", "magazine.txt"},
                     {VORTELLA_TOOL_INTROC, f + "intro.txt", w + "intro_texts.bin"},
                     {"intro_texts.bin"}});
    const std::vector<std::string> tunes = ListedTunes(folder);
    // Numbers start at 1, as 0 in `tune` means another kind of step. Modules are named by
    // position, so a tune listed twice gives two steps with separate files, such as tune1.xm and
    // tune2.xm.
    for (size_t n = 1; n <= tunes.size(); ++n) {
        const std::string score = "music/" + tunes[n - 1] + ".score";
        const std::string module = "tune" + std::to_string(n) + ".xm";
        IssueStep step{"tune " + std::to_string(n) + " (" + tunes[n - 1] + ")",
                       {score},
                       {VORTELLA_TOOL_XMCOMPOSE, f + score, w + module},
                       {module}};
        step.tune = static_cast<int>(n);
        steps.push_back(step);
    }
    steps.push_back(
        {"intro tune",
         {"music/intro_sid.asm"},
         {VORTELLA_TOOL_ACME, "-f", "plain", "-o", w + "intro.sid", f + "music/intro_sid.asm"},
         {"intro.sid"}});
    return steps;
}

bool StepReads(const IssueStep& step, const std::string& rel) {
    for (const std::string& r : step.reads) {
        if (r == rel) return true;
        // An entry ending in a slash stands for the whole tree: "pages/" matches "pages/a.txt",
        // while "records.txt" matches only itself.
        if (!r.empty() && r.back() == '/' && rel.rfind(r, 0) == 0) return true;
    }
    return false;
}

bool RunIssueStep(const IssueStep& step, std::string* said) {
    said->clear();
    int pipeEnds[2];
    // Close-on-exec keeps the child from inheriting the pipe's own two descriptors; the copy made
    // by dup2 as descriptor 2 stays open in it.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        *said = step.name + ": cannot start " + step.argv[0] + ": " + std::strerror(errno) + "\n";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    std::vector<char*> args;
    // These pointers lead into step.argv, which must stay unchanged until the spawn returns.
    for (const std::string& a : step.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, or read would never see the end of the
    // pipe.
    close(pipeEnds[1]);
    // posix_spawn returns its error number, so the message uses `started` and not errno.
    if (started != 0) {
        close(pipeEnds[0]);
        *said = step.name + ": cannot start " + step.argv[0] + ": " + std::strerror(started) + "\n";
        return false;
    }
    // The pipe is emptied before waiting: a tool that fills it would block, and waitpid would then
    // never return.
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            out.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        said->append(AssemblerLine(line)).append("\n");
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A tool that fails without a word still gets a line naming the step, so a failure is never
    // silent.
    if (!ok && said->empty())
        said->append(step.name + ": " + step.argv[0] +
                     (WIFSIGNALED(status)
                          ? " ended by signal " + std::to_string(WTERMSIG(status))
                          : " failed with exit code " + std::to_string(WEXITSTATUS(status))) +
                     "\n");
    return ok;
}

int CountWarnings(const std::string& said) {
    int warnings = 0;
    std::istringstream lines(said);
    // Counts lines, not words: "a.asm:12: warning: x" adds one, however often the word recurs in
    // it.
    for (std::string line; std::getline(lines, line);)
        if (line.find(": warning") != std::string::npos) ++warnings;
    return warnings;
}

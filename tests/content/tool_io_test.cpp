// How the content tools read their inputs (tools/common/text.h) and write
// their outputs (files/whole_file.h): lines by every line end, inputs with
// a bound, outputs whole or not at all with the system's reason.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "tools/common/text.h"

namespace {

namespace fs = std::filesystem;

struct LinesCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

const LinesCase kLines[] = {
    {"LF", "a\nb\n", {"a", "b"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"CR alone", "a\rb\r", {"a", "b"}},
    {"CR alone, no end on the last", "a\rb", {"a", "b"}},
    {"the three mixed", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
    {"an empty line between CRs", "a\r\rb\r", {"a", "", "b"}},
    {"CR then LF is one end, LF then CR two", "a\n\rb", {"a", "", "b"}},
    {"a byte order mark",
     "\xEF\xBB\xBF"
     "a\rb",
     {"a", "b"}},
    {"empty", "", {}},
};

TEST(ToolLines, EndAtLfCrLfAndALoneCr) {
    for (const LinesCase& c : kLines)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.what;
}

// An author's text in a message: what a terminal would take as a command,
// or could not show, is written as \xNN; characters, accented or not, as
// they are.
TEST(ToolMessages, ShowControlsAndBrokenBytesAsHex) {
    const struct {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"plain and accented", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"a tab and an escape", "a\tb\x1B[2J", "a\\x09b\\x1B[2J"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"a lead byte at the end", "Caf\xC3", "Caf\\xC3"},
        {"a stray continuation byte",
         "a\xA9"
         "b",
         "a\\xA9b"},
        {"an overlong blank",
         "a\xC0\xA0"
         "b",
         "a\\xC0\\xA0b"},
        {"a lead byte before a character",
         "\xC3"
         "A",
         "\\xC3"
         "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownInMessage(c.text), c.shown) << c.what;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path CaseFolder(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("tool_io_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(ToolInputs, AreBoundedAndTheReasonGiven) {
    const fs::path dir = CaseFolder("inputs");
    std::string text, why;
    // A device with no end: refused at the bound, which the reason names.
    EXPECT_FALSE(ReadTextFile("/dev/zero", &text, &why));
    EXPECT_NE(why.find("over 4 MB (4194304 bytes)"), std::string::npos) << why;
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadTextFile((dir / "none.txt").string(), &text, &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
    EXPECT_FALSE(ReadTextFile(dir.string(), &text, &why)) << "a folder";
    EXPECT_EQ(why, std::strerror(EISDIR));
    // The bound itself is taken, one byte more is not.
    std::ofstream(dir / "at.bin", std::ios::binary) << std::string(100, 'x');
    EXPECT_TRUE(ReadFileAtMost((dir / "at.bin").string(), 100, &text, &why));
    EXPECT_EQ(text.size(), 100u);
    EXPECT_FALSE(ReadFileAtMost((dir / "at.bin").string(), 99, &text, &why));
}

// Runs `write` in a child process under a file-size limit of `limit` bytes
// (0: none) and as user `uid` (-1: as it is); the child's exit code is the
// errno of a failed write, 0 when the write succeeded.
template <class Write> int InChild(long limit, int uid, Write write) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (limit > 0) {
            rlimit r{};
            r.rlim_cur = r.rlim_max = static_cast<rlim_t>(limit);
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (uid >= 0 &&
            (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0))
            _exit(125);
        _exit(write() ? 0 : errno);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct WriteFault {
    const char* what;
    long limit;        // a file-size limit (bytes), 0 for none
    const char* under; // the output's name under the case folder
    int error;         // the reason the write must fail with
};

// Every write fails with the system's reason, keeps the old output and leaves
// no temporary file.
const WriteFault kWriteFaults[] = {
    {"a file-size limit (a full disk)", 4096, "out.bin", EFBIG},
    {"a missing folder", 0, "missing/out.bin", ENOENT},
    {"a folder where the file goes", 0, "taken", EISDIR},
    {"a read-only folder", 0, "read-only/out.bin", EACCES},
};

TEST(ToolOutputs, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const std::string bytes(64 * 1024, 'n');
    for (const WriteFault& f : kWriteFaults) {
        const fs::path dir = CaseFolder("fault");
        fs::create_directory(dir / "taken");
        fs::create_directory(dir / "read-only");
        std::ofstream(dir / "out.bin") << "old";
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
        // The superuser writes into any folder: the read-only case runs as
        // nobody then.
        const int uid = f.error == EACCES && geteuid() == 0 ? 65534 : -1;
        const std::string path = (dir / f.under).string();
        const int got = InChild(
            f.limit, uid, [&] { return WriteWholeFile(path.c_str(), bytes.data(), bytes.size()); });
        EXPECT_EQ(got, f.error) << f.what << ": " << std::strerror(got);
        EXPECT_EQ(Slurp(dir / "out.bin"), "old") << f.what;
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 1) << f.what << ": a temporary file was left";
        EXPECT_EQ(WholeFileMessage(path, f.error),
                  path + ": cannot write: " + std::strerror(f.error));
    }
}

TEST(ToolOutputs, ASetIsReplacedWholeOrNotAtAll) {
    const fs::path dir = CaseFolder("set");
    for (const char* name : {"a", "b", "c"})
        std::ofstream(dir / name) << "old " << name;
    const std::string big(64 * 1024, 'c');
    const std::vector<WholeOutput> set = {{(dir / "a").string(), "new a"},
                                          {(dir / "b").string(), "new b"},
                                          {(dir / "c").string(), big}};
    // The third fails under the limit: the first two stay as they were.
    int failed = -1;
    const int got = InChild(16 * 1024, -1, [&] {
        const int ok = WriteWholeFiles(set.data(), 3, &failed);
        const int error = errno;
        if (!ok && failed != 2) _exit(124); // the wrong one named
        errno = error;
        return ok != 0;
    });
    EXPECT_EQ(got, EFBIG);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(Slurp(dir / name), std::string("old ") + name);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    // Without the limit all three are replaced.
    ASSERT_TRUE(WriteWholeFiles(set.data(), 3, &failed));
    EXPECT_EQ(Slurp(dir / "a"), "new a");
    EXPECT_EQ(Slurp(dir / "c"), big);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST(ToolOutputs, TakeTheModeAPlainFileWould) {
    const fs::path dir = CaseFolder("mode");
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteWholeFile((dir / "out").c_str(), "x", 1));
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat((dir / "out").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

} // namespace

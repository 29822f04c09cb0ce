// The art generator's menu entries and tabs: a title or label is drawn in the
// characters of the reader's font, the ones the status panel shows, and one
// with a character the font lacks stops the run at its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

const std::string kMagazine = ReadAll(std::string(VORTELLA_ISSUE_DIR) + "/magazine.txt");
const std::string kRecords = ReadAll(std::string(VORTELLA_ISSUE_DIR) + "/records.txt");

struct ArtRun {
    int rc = 0;
    std::string messages, background; // background.bmp, empty when not written
};

// The generator on this magazine and record list, in a folder of the test's own.
ArtRun Generate(const std::string& name, const std::string& magazine,
                const std::string& records = kRecords) {
    const std::string dir = ::testing::TempDir() + "artgen_" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/magazine.txt", std::ios::binary) << magazine;
    std::ofstream(dir + "/records.txt", std::ios::binary) << records;
    ArtRun r;
    r.rc = std::system((std::string(ARTGEN_PATH) + " " + dir + " " + dir + "/records.txt " + dir +
                        "/magazine.txt 2>" + dir + "/err")
                           .c_str());
    r.messages = ReadAll(dir + "/err");
    r.background = ReadAll(dir + "/background.bmp");
    return r;
}

std::string WithPage3(const std::string& title) {
    return Replace(kMagazine, "page monthly-overview = Monthly Overview.",
                   "page monthly-overview = " + title);
}

// The columns where two 800x600 pictures differ within the rows of page 3's
// entry (y 97..114).
std::set<int> ColumnsDiffering(const std::string& a, const std::string& b) {
    std::set<int> columns;
    for (int y = 97; y <= 114; ++y)
        for (int x = 0; x < 800; ++x) {
            const size_t at = 54 + 2400 * static_cast<size_t>(599 - y) + 3 * x;
            if (a.compare(at, 3, b, at, 3) != 0) columns.insert(x);
        }
    return columns;
}

TEST(ArtMenuText, AnAccentedLetterIsDrawnAsOneLetter) {
    const ArtRun caf = Generate("caf", WithPage3("Caf")),
                 cafe = Generate("cafe", WithPage3("Cafe")),
                 accented = Generate("accented", WithPage3("Caf\xC3\xA9"));
    ASSERT_EQ(caf.rc, 0) << caf.messages;
    ASSERT_EQ(cafe.rc, 0) << cafe.messages;
    ASSERT_EQ(accented.rc, 0) << accented.messages;
    ASSERT_EQ(accented.background.size(), 1440054u);
    // The "e" alone covers these columns; its accented form no others (its
    // UTF-8 bytes drawn one by one would add a second glyph to the right).
    const std::set<int> letter = ColumnsDiffering(caf.background, cafe.background);
    const std::set<int> accent = ColumnsDiffering(cafe.background, accented.background);
    ASSERT_FALSE(letter.empty());
    ASSERT_FALSE(accent.empty()) << "the accent is drawn";
    EXPECT_LE(*accent.rbegin(), *letter.rbegin() + 1);
    EXPECT_GE(*accent.begin(), *letter.begin() - 1);
}

TEST(ArtMenuText, RefusesACharacterTheFontLacksAtItsLine) {
    const struct {
        const char* what;
        std::string magazine, records, message;
    } cases[] = {
        {"a euro sign in a title", WithPage3("Price \xE2\x82\xAC"), kRecords,
         "magazine.txt:20: the title \"Price \xE2\x82\xAC\": character U+20AC has no code page 437 "
         "form\n"},
        {"a tab in a title", WithPage3("Tab\tbed"), kRecords,
         "magazine.txt:20: the title \"Tab\\x09bed\": a tab has no code page 437 form (use "
         "spaces)\n"},
        {"an escape in a title", WithPage3("Esc\x1B[2Jape"), kRecords,
         "magazine.txt:20: the title \"Esc\\x1B[2Jape\": character U+001B has no code page 437 "
         "form\n"},
        {"a byte that is not UTF-8", WithPage3("Caf\xC3"), kRecords,
         "magazine.txt:20: the title \"Caf\\xC3\": not valid UTF-8\n"},
        {"a euro sign in a tab's label", kMagazine,
         Replace(kRecords, "tab HELP", "tab H\xE2\x82\xACLP"),
         "records.txt:127: the tab's label \"H\xE2\x82\xACLP\": character U+20AC has no code page "
         "437 form\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const ArtRun r = Generate("bad" + std::to_string(++n), c.magazine, c.records);
        EXPECT_NE(r.rc, 0) << c.what;
        const size_t slash = r.messages.rfind('/', r.messages.find(':'));
        EXPECT_EQ(r.messages.substr(slash + 1), c.message) << c.what;
        EXPECT_TRUE(r.background.empty()) << c.what << ": no picture";
    }
}

} // namespace

// The build's check of the intro texts: each fault names its text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds 16 lines, and the line numbers in the expected messages rest on this layout: the normal
// set is on 1..5 with its scroller on 6..8, the alternate set on 9..13 with its scroller on
// 14..16.
std::string ValidTexts() {
    std::string s;
    for (const char* set : {"normal", "alternate"}) {
        for (int n = 1; n <= 5; ++n)
            s += std::string(set) + " line" + std::to_string(n) + " \"LINE " + std::to_string(n) +
                 "\"\n";
        s += std::string(set) + " scroller spaces:61\n    \"HELLO\"\n    spaces:2\n";
    }
    return s;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Runs the checker; its exit code, and its messages into `messages`. With
// `magazine`, an issue file of that text lies beside the texts.
int Check(const std::string& texts, std::string& messages, std::string& packed,
          const std::string& magazine = "") {
    // Each test runs in a process of its own, maybe beside the others: a folder of its own.
    const std::string dir =
        ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears the folder on each call, so an issue file from an earlier case cannot supply values
    // to one that gives none.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string in = dir + "/intro.txt", out = dir + ".bin", err = dir + ".err";
    // The output lies beside the folder, not in it, so it is removed separately. One left by an
    // earlier case would look like the result of this run.
    std::remove(out.c_str());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checker starts. Binary mode keeps the line ends as given.
    std::ofstream(in, std::ios::binary) << texts;
    if (!magazine.empty()) std::ofstream(dir + "/magazine.txt", std::ios::binary) << magazine;
    // What std::system returns for a failed command depends on the platform, so the tests only
    // compare it with zero.
    const int rc =
        std::system((std::string(INTROC_PATH) + " " + in + " " + out + " 2>" + err).c_str());
    std::stringstream m, p;
    m << std::ifstream(err).rdbuf();
    messages = m.str();
    std::ifstream o(out, std::ios::binary);
    // Without an output file `packed` stays empty, and the tests of refused texts rely on that.
    if (o) p << o.rdbuf();
    packed = p.str();
    return rc;
}

TEST(IntroTextCheck, PacksTwelveTextsInOrderAndUpperCasesNothing) {
    std::string messages, packed;
    // The small letters go into the normal set, where they are accepted and must come out as
    // written.
    ASSERT_EQ(Check(Replace(ValidTexts(), "\"LINE 2\"", "\"Line two\""), messages, packed), 0)
        << messages;
    const std::string lead(61, ' ');
    // Each text ends in a line feed, and a scroller is its pieces joined: 61 blanks, HELLO, then
    // the 2 blanks of its last piece.
    EXPECT_EQ(packed, "LINE 1\nLine two\nLINE 3\nLINE 4\nLINE 5\n" + lead +
                          "HELLO  \n"
                          "LINE 1\nLINE 2\nLINE 3\nLINE 4\nLINE 5\n" +
                          lead + "HELLO  \n");
}

// TEXT in quotes, as a piece is written (appended, not with operator+,
// which g++ 12 wrongly warns of here).
std::string Quoted(const std::string& text) {
    return std::string(1, '"').append(text).append(1, '"');
}

// The issue file beside the texts gives the values a piece may write; each
// is checked as the text it makes (its length, its characters).
TEST(IntroTextCheck, WritesTheIssuesValues) {
    // {issue} takes its value from number, so it gives 7 and not X. The charts have a month of
    // their own, which is why {CHARTMONTH} gives February while {MONTH} gives March.
    const std::string magazine = "issue = X\nnumber = 7\nmonth = 2031-03\ncharts = 2031-02\n"
                                 "page a = A\ntune t\n";
    // The spelling of the name sets the case of the value: {MONTH} gives MARCH, {month} gives
    // March. The length counts after the value is put in: 40 letters, a blank and MARCH are 46
    // characters or 736 pixels, and 43 would fit.
    const struct {
        const char* what;
        std::string line1;
        int rc;
        const char* result; // the first packed line, or what the report says
    } cases[] = {
        {"month and year", "\"{MONTH} {year} NO {issue}\"", 0, "MARCH 2031 NO 7\n"},
        {"the charts' month", "\"{CHARTMONTH}\"", 0, "FEBRUARY\n"},
        {"a word that is no value", "\"{colour}\"", 1,
         ":1: normal line 1: {colour} is no value of the issue (they are {issue}, {month}"},
        {"a value in lower case in the font's upper case only", "\"{month}\"", 0, "March\n"},
        {"a value over the line's length", Quoted(std::string(40, 'A').append(" {MONTH}")), 1,
         ":1: normal line 1: 46 characters are 736 pixels wide, over the 700 of the green band "
         "it lies on: 3 too many"},
    };
    for (const auto& c : cases) {
        std::string messages, packed;
        const int rc =
            Check(Replace(ValidTexts(), "\"LINE 1\"", c.line1), messages, packed, magazine);
        EXPECT_EQ(rc != 0, c.rc != 0) << c.what << ": " << messages;
        // An accepted case is looked for in the packed texts, a refused one in the messages.
        const std::string& seen = c.rc == 0 ? packed : messages;
        EXPECT_NE(seen.find(c.result), std::string::npos) << c.what << ": " << seen;
    }
}

TEST(IntroTextCheck, RefusesFaultsNamingTheText) {
    const struct {
        const char* what;
        std::string texts;
        // A part of the message is enough. Where a case gives a line number, it is that of the
        // changed file: with one line taken out, the missing text is reported at 15, the last line
        // left.
        const char* message;
    } cases[] = {
        {"code 123", Replace(ValidTexts(), "\"LINE 1\"", "\"LI{E\""),
         ":1: normal line 1: column 17: \"{\" is not in the intro font (it has codes 32..93"},
        {"lower case in the alternate set",
         Replace(ValidTexts(), "alternate line2 \"LINE 2\"", "alternate line2 \"Line\""),
         ":10: alternate line 2: column 19: \"i\" is not in the intro font (it has codes 32..93: "
         "blank, digits, punctuation, A..Z) (the alternate set is written in upper case)"},
        {"a letter with an accent",
         Replace(ValidTexts(), "\"LINE 1\"",
                 "\"LI\xC3\xA9"
                 "E\""),
         ":1: normal line 1: column 17: \"\xC3\xA9\" (U+00E9) is not in the intro font"},
        {"bytes that are not UTF-8", Replace(ValidTexts(), "\"LINE 1\"", "\"LI\xC3\""),
         ":1: normal line 1: column 17: the byte \\xC3 is not valid UTF-8"},
        {"a tab in a piece", Replace(ValidTexts(), "\"LINE 1\"", "\"LI\tE\""),
         ":1: normal line 1: column 17: a tab is not in the intro font"},
        {"a character on a piece's own line",
         Replace(ValidTexts(), "    \"HELLO\"", "    \"HEL~LO\""),
         ":7: normal scroller: column 9: \"~\" is not in the intro font"},
        {"an underscore, a blank cell", Replace(ValidTexts(), "\"LINE 5\"", "\"A_B\""),
         ":5: normal line 5: column 16: \"_\" has a blank cell in the intro font"},
        {"a caret, a blank cell",
         Replace(ValidTexts(), "alternate scroller spaces:61\n    \"HELLO\"",
                 "alternate scroller spaces:61\n    \"HE^LLO\""),
         ":15: alternate scroller: column 8: \"^\" has a blank cell in the intro font"},
        {"45 characters over two lines",
         Replace(ValidTexts(), "\"LINE 3\"\n",
                 Quoted(std::string(40, 'A')).append("\n    \"BBBBB\"\n")),
         ":4: normal line 3: 45 characters are 720 pixels wide, over the 700 of the red bar it "
         "lies on: 2 too many (character 44 is at column 9)"},
        {"a short lead-in",
         Replace(ValidTexts(), "alternate scroller spaces:61", "alternate scroller spaces:60"),
         "alternate scroller: without its 61-blank lead-in"},
        {"no lead-in", Replace(ValidTexts(), "normal scroller spaces:61", "normal scroller"),
         "normal scroller: without its 61-blank lead-in"},
        {"a missing line", Replace(ValidTexts(), "normal line5 \"LINE 5\"\n", ""),
         ":15: normal line 5: missing"},
        {"an unknown text", ValidTexts() + "normal line6 \"X\"\n", "'normal line6' is no text"},
        {"an issue's value with no issue file beside",
         Replace(ValidTexts(), "\"LINE 1\"", "\"{MONTH}\""),
         ":1: normal line 1: {MONTH} needs the issue file (magazine.txt beside this file)"},
        {"a scroller of 20000 characters",
         Replace(ValidTexts(), "    spaces:2\n", "    spaces:2\n" + Repeat("    spaces:9999\n", 2)),
         "normal scroller: over 10000 characters"},
    };
    for (const auto& c : cases) {
        std::string messages, packed;
        // No issue text is passed, so no case has an issue file, and the one that writes {MONTH}
        // fails for that reason.
        EXPECT_NE(Check(c.texts, messages, packed), 0) << c.what;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
        EXPECT_TRUE(packed.empty()) << c.what << ": nothing is written";
    }
}

// A line must fit what it is drawn on, 16 pixels a character: the green
// band under the title and the red and the blue bar (lines 3 and 4) are 700
// pixels wide, the screen under lines 2 and 5 is 800.
TEST(IntroTextCheck, ALineFitsTheBarItLiesOn) {
    // At 16 pixels a character, 43 take 688 of the bar's 700 and 44 take 704. On the 800-pixel
    // screen 50 fit exactly and 51 take 816. The column in the message is that of the first
    // character too many: 13 for the name, 1 for the quote and 44 give 58.
    const struct {
        const char* text;    // as the texts file names it
        int length;          // of its line of A's
        const char* message; // what the refusal says; "" when it packs
    } cases[] = {
        {"normal line3", 43, ""},
        {"normal line3", 44,
         ":3: normal line 3: 44 characters are 704 pixels wide, over the 700 of the red bar it "
         "lies on: 1 too many (character 44 is at column 58)"},
        {"normal line4", 45,
         ":4: normal line 4: 45 characters are 720 pixels wide, over the 700 of the blue bar it "
         "lies on: 2 too many"},
        {"normal line1", 48,
         ":1: normal line 1: 48 characters are 768 pixels wide, over the 700 of the green band "
         "it lies on: 5 too many"},
        {"normal line2", 48, ""},
        {"alternate line3", 48,
         "alternate line 3: 48 characters are 768 pixels wide, over the "
         "700 of the red bar it lies on: 5 too many"},
        {"normal line5", 50, ""},
        {"alternate line2", 50, ""},
        {"alternate line4", 50,
         "alternate line 4: 50 characters are 800 pixels wide, over the "
         "700 of the blue bar it lies on: 7 too many"},
        {"normal line2", 51,
         ":2: normal line 2: 51 characters are 816 pixels wide, over the 800 of the screen it "
         "lies on: 1 too many (character 51 is at column 65)"},
    };
    for (const auto& c : cases) {
        const std::string name = c.text;
        const std::string was = std::string(name).append(" \"LINE ").append(1, name.back());
        const std::string texts =
            Replace(ValidTexts(), was + "\"",
                    std::string(name).append(" ").append(Quoted(std::string(c.length, 'A'))));
        std::string messages, packed;
        const int rc = Check(texts, messages, packed);
        // An empty message marks a length that must pack.
        if (*c.message == 0) {
            EXPECT_EQ(rc, 0) << name << " " << c.length << ": " << messages;
            EXPECT_NE(packed.find(std::string(c.length, 'A') + "\n"), std::string::npos);
        } else {
            EXPECT_NE(rc, 0) << name << " " << c.length;
            EXPECT_NE(messages.find(c.message), std::string::npos)
                << name << " " << c.length << ": " << messages;
            EXPECT_TRUE(packed.empty());
        }
    }
}

// The longest lines the bars and the screen take, and every character the
// font draws.
TEST(IntroTextCheck, PacksTheLongestLinesAndEveryGlyph) {
    std::string glyphs;
    for (char c = ' '; c <= ']'; ++c)
        if (c != '"') glyphs += c;
    const std::string texts =
        Replace(Replace(Replace(ValidTexts(), "\"LINE 4\"", Quoted(std::string(43, 'A'))),
                        "\"LINE 2\"", Quoted(std::string(50, 'B'))),
                "    \"HELLO\"", "    " + Quoted(glyphs));
    std::string messages, packed;
    ASSERT_EQ(Check(texts, messages, packed), 0) << messages;
    EXPECT_NE(packed.find(std::string(43, 'A') + "\n"), std::string::npos);
    EXPECT_NE(packed.find(std::string(50, 'B') + "\n"), std::string::npos);
    // The two blanks after the glyphs come from the spaces:2 piece that follows them in the
    // scroller.
    EXPECT_NE(packed.find(glyphs + "  \n"), std::string::npos);
}

// Written on Windows, or by an editor that marks UTF-8: a byte order mark
// and CR LF line ends pack the same texts.
TEST(IntroTextCheck, TakesAByteOrderMarkAndCrLf) {
    // These three bytes are the UTF-8 byte order mark, placed before the first text's name.
    std::string plain, crlf = "\xEF\xBB\xBF", messages, packed, packedCrlf;
    for (char c : ValidTexts())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The two results go to separate strings, as a second call with the same one would overwrite
    // the first.
    ASSERT_EQ(Check(ValidTexts(), messages, packed), 0) << messages;
    ASSERT_EQ(Check(crlf, messages, packedCrlf), 0) << messages;
    EXPECT_EQ(packedCrlf, packed);
}

// Texts that cannot be written whole (a file-size limit of 512 bytes) fail
// the run and leave nothing under the output's name.
TEST(IntroTextCheck, AFailedWriteLeavesNothing) {
    // This test builds its own command instead of calling Check, because the checker has to run
    // under a file-size limit.
    const std::string dir = ::testing::TempDir() + "introc_limited";
    const std::string in = dir + ".txt", out = dir + ".bin";
    std::remove(out.c_str());
    // The unchanged texts pack to 208 bytes; 900 more blanks make 1108, which the limit cannot
    // hold. The input itself stays small and is written before the limit applies.
    std::ofstream(in, std::ios::binary)
        << Replace(ValidTexts(), "    spaces:2\n", "    spaces:2\n    spaces:900\n");
    // The limit is set inside a shell of its own, so it binds that shell and the checker it starts
    // but not the test process.
    const std::string command =
        "sh -c 'ulimit -f 1; " + std::string(INTROC_PATH) + " " + in + " " + out + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::ifstream(out).good());
    // A search with rfind from position 0 matches only at the start of a name. The loop thus also
    // rules out a leftover partial file named after the output with .part added.
    for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir()))
        EXPECT_NE(entry.path().filename().string().rfind("introc_limited.bin.part", 0), 0u)
            << entry.path();
}

} // namespace

// The page store, the colour pass, LoadPage, the titles, the ticker text and
// the hotspot records, read from the fixture pages.
#include <string>

#include "reader/mouse.h"
#include "reader/tunes.h"
#include "reader_fixture.h"

namespace {

using Content = Reader;

struct LineCase {
    int page, line;
    const char* text; // after the colour pass
    int colour;
};

TEST_F(Content, ColourPassTurnsTagsIntoLineColours) {
    const LineCase cases[] = {
        {kTags, 1, " white before any colour tag", 1},
        {kTags, 2, "", 2}, // "<RED>" is emptied and colours its own line
        {kTags, 3, " red text", 2},
        {kTags, 4, "", 3}, // two tags in a row: two empty lines, the second one's colour wins
        {kTags, 5, "", 4},
        {kTags, 6, " blue after two tags in a row", 4},
        {kTags, 8, " grey \xB0\xB1\xB2\xDB \xC9\xCD\xBB \xFA\xF8\x82", 5},
        {kTags, 12, " cyan, with a <RED> inside the line", 8},
        {kTags, 14, "<H1>", 1}, // rule tags stay as they are
        {kTags, 26, "<H13>", 1},
        {kTags, 28, "<END>", 0}, // the end line and what follows have no colour
        {kTags, 29, "", 0},
        {kColourFirst, 1, "", 7},
        {kColourFirst, 2, " purple from line 1", 7},
        {kLong, 121, "", 0}, // after "<END>" nothing is stored
        {kLong, 0, "", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " line " << c.line);
        EXPECT_EQ(PageStore[c.line][c.page], c.text);
        EXPECT_EQ(LineColours[c.line][c.page], c.colour);
    }
    for (int line = 0; line < kStoreLines; ++line)
        EXPECT_TRUE(PageStore[line][0].empty());
}

TEST_F(Content, LoadPageTakesTheEndLineAsLineCount) {
    const struct {
        int page, lineCount;
    } cases[] = {{kLong, 120}, {kShort, 20}, {kExact34, 34}, {kTags, 28}, {kColourFirst, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ReaderState.firstLine = 7;
        ReaderState.fineOffset = -5;
        LoadPage(c.page);
        EXPECT_EQ(ReaderState.lineCount, c.lineCount);
        EXPECT_EQ(ReaderState.firstLine, 1);
        EXPECT_EQ(ReaderState.fineOffset, 1);
        EXPECT_EQ(ViewLines[c.lineCount], "<END>");
        EXPECT_EQ(ViewLines[1], PageStore[1][c.page]);
        EXPECT_TRUE(ViewLines[5001].empty());
    }
}

TEST_F(Content, TitlesAndTickerTextComeFromThePackedContent) {
    EXPECT_EQ(IssueTitle, "FIXTURE 7");
    EXPECT_TRUE(PageTitles[0].empty());
    EXPECT_EQ(PageTitles[1], "Long Page.");
    EXPECT_EQ(PageTitles[13], "Thirteen.");
    EXPECT_EQ(Tunes[1].title, "First Fixture Tune");
    EXPECT_EQ(Tunes[4].title, "Twenty-two characters!");
    EXPECT_EQ(Tunes[3].composer, "charlie");
    EXPECT_GT(Tunes[1].size, 0);

    const std::string lead(101, ' ');
    const std::string pieces =
        "{W}One fixture piece of the ticker text, long enough for the rule."
        "{R}Red piece {G}green {B}blue {D}dark {Y}yellow {P}purple {C}cyan {x}none!";
    EXPECT_EQ(TickerText, lead + pieces + "{W}Scroll text restarts!");
}

TEST_F(Content, HotspotsFollowThePointerSpritesInTheRecordList) {
    const struct {
        int index, x, y, w, h, r, g, b;
    } cases[] = {
        {1, 72, 58, 169, 17, 140, 140, 255}, {8, 539, 96, 169, 17, 140, 140, 255},
        {11, 730, 61, 21, 14, 255, 100, 70}, {15, 339, 17, 21, 15, 200, 200, 255},
        {19, 351, 1, 0, 0, 0, 0, 0},         {21, 57, 45, 34, 11, 140, 140, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const Hotspot& h = Hotspots[c.index];
        EXPECT_EQ((std::vector<int>{h.x, h.y, h.w, h.h, h.r, h.g, h.b}),
                  (std::vector<int>{c.x, c.y, c.w, c.h, c.r, c.g, c.b}));
    }
    for (int i = 1; i <= HotspotCount; ++i)
        EXPECT_EQ(Hotspots[i].glow, 125) << i;
}

// Lines that only resemble tags are text at run time.
TEST_F(Content, TagsInAnotherFormAreText) {
    // One page, then the ticker, the issue, the page's title, four tunes and composers.
    std::string blob = "1\n<red>\n <RED>\n<RED> \nx<GREEN>\n<END>\n\nISSUE\n";
    for (int i = 0; i < 1 + 8; ++i)
        blob += "t\n";
    UsePageBlob(reinterpret_cast<const unsigned char*>(blob.data()), blob.size());
    HeadlessReset();
    ASSERT_EQ(StartUp(), 1);
    const char* kept[] = {"<red>", " <RED>", "<RED> ", "x<GREEN>"};
    for (int line = 1; line <= 4; ++line) {
        EXPECT_EQ(PageStore[line][1], kept[line - 1]);
        EXPECT_EQ(LineColours[line][1], 1);
    }
    EXPECT_EQ(ReaderState.lineCount, 5);
    UsePageBlob(FixtureBlob().data(), FixtureBlob().size());
}

} // namespace

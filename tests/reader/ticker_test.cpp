// The ticker: its window stepping and wrapping both ways, and the colour
// codes, hidden and applied.
#include <string>

#include "reader/ticker.h"
#include "reader_fixture.h"

namespace {

using TickerMoves = Reader;

// The ticker set to a speed and window position, run for some frames, and the window expected
// then. Negative speeds move the text left, positive ones right, in pixels per frame.
struct TickerCase {
    const char* name;
    int speed, pos, x; // start
    int frames;
    int wantPos, wantX;
};

TEST_F(TickerMoves, StepsAndWrapsAround) {
    // Positions count characters from 1, and 0 is the empty window. Moving left goes n, 0, 1;
    // moving right goes from 1 straight to n. A character is 8 pixels wide: at speed -5, x 4
    // becomes -1, so x turns to 7 and the position goes up by one.
    const int n = static_cast<int>(TickerText.size());
    const TickerCase cases[] = {
        {"first frame", -1, 0, 0, 1, 1, 7},
        {"speed 0 stands still", 0, 40, 3, 10, 40, 3},
        {"left by five", -5, 10, 4, 1, 11, 7},
        {"off the end leaves an empty window", -1, n, 0, 1, 0, 7},
        {"empty until x drops below 0", -1, n, 0, 8, 0, 0},
        {"then the leading spaces again", -1, n, 0, 9, 1, 7},
        {"right past the start to the last character", 1, 1, 8, 1, n, 1},
        {"right by five", 5, 50, 4, 1, 49, 1},
    };
    for (const TickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderState.tickerSpeed = c.speed;
        Ticker = TickerRecord{c.pos, c.x, 1, 1};
        Frames(c.frames);
        EXPECT_EQ(Ticker.tickerPos, c.wantPos);
        EXPECT_EQ(Ticker.tickerX, c.wantX);
    }
}

TEST_F(TickerMoves, StartColourFollowsTheCodeAtTheWindowsStart) {
    const std::string text(TickerText);
    // find() counts from 0 and ticker positions from 1, hence the + 1.
    const int red = static_cast<int>(text.find("{R}")) + 1,
              green = static_cast<int>(text.find("{G}")) + 1;
    // Each x sits at the edge, 0 or 8, so one frame crosses into the next character. Both colours
    // start at 1, so a 1 afterwards means no code was taken.
    const struct {
        int speed, pos, x, startColour;
    } cases[] = {
        {-1, red, 0, 2},     // the code leaves on the left
        {-1, red + 1, 0, 1}, // "R}" leaving is no code
        {1, green, 8, 3},    // moving right: the code at the start before the step back
        {1, green - 1, 8, 1},
    };
    for (const auto& c : cases) {
        ReaderState.tickerSpeed = c.speed;
        Ticker = TickerRecord{c.pos, c.x, 1, 1};
        Frames(1);
        EXPECT_EQ(Ticker.tickerStartColour, c.startColour) << c.pos;
    }
}

TEST_F(TickerMoves, CodesChangeTheColourExceptInTheLastThreePlaces) {
    const struct {
        const char* text;
        int colourBefore, colourAfter;
    } cases[] = {
        {"{G}abc", 1, 3},
        {"ab{Y}c", 1, 6},
        {"abc{Y}", 1, 1},
        {"{x}abc", 4, 4},
        {"{W}{R}{G}{B}{D}{Y}{P}{C}.", 1, 8},
        {"{C}{B}{D}.", 1, 5},
    };
    // The closing "." in the longer texts keeps their last code out of the last three places, so
    // it still applies.
    for (const auto& c : cases) {
        Ticker.tickerColour = c.colourBefore;
        DrawTickerText(100, 569, c.text, 24, 753, 0, 600);
        EXPECT_EQ(Ticker.tickerColour, c.colourAfter) << c.text;
    }
}

} // namespace

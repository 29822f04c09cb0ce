// The passes' pace: 60 passes a second on displays of any refresh rate, each
// pass run once, the catch-up after a stall bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/pace.h"

namespace {

// A display's refreshes: `hz` a second, each measured up to `jitter` seconds
// late or early (a fixed pseudo-random sequence); hz 0 is a display without
// a frame limit, its refreshes 0.4 to 5 ms apart.
struct FakeDisplay {
    double hz, jitter;
    uint32_t seed = 12345;
    double ideal = 100.0; // the clock's reading at the first refresh
    double Random() {     // 0 .. 1
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    }
    double Next() {
        ideal += hz > 0 ? 1.0 / hz : 0.0004 + 0.0046 * Random();
        return ideal + (Random() * 2.0 - 1.0) * jitter;
    }
};

// The passes due at each refresh over `seconds`, and the time of each.
struct Refreshes {
    std::vector<int> due;
    std::vector<double> at;
};
Refreshes RunFor(FakeDisplay display, double seconds) {
    PaceRecord pace{};
    Refreshes run;
    const double end = display.ideal + seconds;
    for (double t = display.ideal; t < end; t = display.Next()) {
        run.due.push_back(PaceDue(pace, t));
        run.at.push_back(t);
    }
    return run;
}

struct Rate {
    const char* what;
    double hz, jitter;
};
const Rate kRates[] = {
    {"50 Hz", 50, 0.0003},       {"59.94 Hz", 59.94, 0.0003}, {"60 Hz", 60, 0.0003},
    {"60.05 Hz", 60.05, 0.0003}, {"75 Hz", 75, 0.0003},       {"119.88 Hz", 119.88, 0.0002},
    {"120 Hz", 120, 0.0002},     {"144 Hz", 144, 0.0002},     {"240 Hz", 240, 0.0002},
    {"uncapped", 0, 0.0001},
};

TEST(Pace, SixtyPassesInEverySecondAtAnyRate) {
    for (const Rate& r : kRates) {
        const Refreshes run = RunFor(FakeDisplay{r.hz, r.jitter}, 20.0);
        for (int second = 0; second < 19; ++second) {
            int passes = 0;
            for (size_t i = 0; i < run.at.size(); ++i)
                if (run.at[i] >= run.at[0] + second && run.at[i] < run.at[0] + second + 1)
                    passes += run.due[i];
            EXPECT_GE(passes, 59) << r.what << ", second " << second;
            EXPECT_LE(passes, 61) << r.what << ", second " << second;
        }
    }
}

// The refreshes between one pass and the next, over ten minutes: at 60 Hz
// (give or take a little) one pass at every refresh; faster, never two at
// one refresh (none is skipped unseen), and at whole multiples of 60 the
// same number of refreshes for every pass; slower, one or two at every
// refresh (none shown twice).
TEST(Pace, EachPassShownForTheRefreshesItsSlotLasts) {
    struct Case {
        Rate rate;
        int fewest, most; // passes due at one refresh
        int every;        // a pass every this many refreshes exactly; 0: varies
    } cases[] = {
        {kRates[0], 1, 2, 0}, {kRates[1], 1, 1, 1}, {kRates[2], 1, 1, 1}, {kRates[3], 1, 1, 1},
        {kRates[4], 0, 1, 0}, {kRates[5], 0, 1, 2}, {kRates[6], 0, 1, 2}, {kRates[7], 0, 1, 0},
        {kRates[8], 0, 1, 4}, {kRates[9], 0, 1, 0},
    };
    for (const Case& c : cases) {
        const Refreshes run = RunFor(FakeDisplay{c.rate.hz, c.rate.jitter}, 600.0);
        int lastPass = 0, fewest = 99, most = 0, uneven = 0;
        for (size_t i = 1; i < run.due.size(); ++i) {
            fewest = std::min(fewest, run.due[i]);
            most = std::max(most, run.due[i]);
            if (run.due[i] == 0) continue;
            if (c.every && static_cast<int>(i) - lastPass != c.every) ++uneven;
            lastPass = static_cast<int>(i);
        }
        EXPECT_EQ(fewest, c.fewest) << c.rate.what;
        EXPECT_EQ(most, c.most) << c.rate.what;
        EXPECT_EQ(uneven, 0) << c.rate.what;
    }
}

// After a gap with no refresh: the passes due at the next refresh (the
// missed slots, none of the next refresh's), then the display's steady
// pattern again (a pass every `every` refreshes): what was dropped is not
// run later.
TEST(Pace, AStallCatchesUpAFewPassesAndDropsTheRest) {
    struct Case {
        const char* what;
        double hz, gap; // seconds from the last refresh to the next
        int due, every;
    } cases[] = {
        {"one refresh missed at 60 Hz", 60, 2.0 / 60, 2, 1},
        {"a busy 50 ms at 60 Hz", 60, 0.050, 3, 1},
        {"one refresh missed at 120 Hz", 120, 2.0 / 120, 1, 2},
        {"a hidden tab for 3 s", 60, 3.0, kPaceCatchUp, 1},
        {"an hour", 144, 3600.0, kPaceCatchUp, 0},
    };
    for (const Case& c : cases)
        for (int lead = 120; lead < 122; ++lead) { // both phases of a 120 Hz display
            PaceRecord pace{};
            double t = 50.0;
            for (int i = 0; i < lead; ++i, t += 1.0 / c.hz)
                PaceDue(pace, t);
            t += c.gap - 1.0 / c.hz;
            EXPECT_EQ(PaceDue(pace, t), c.due) << c.what;
            int passes = 0, last = -1;
            for (int i = 0; i < static_cast<int>(c.hz); ++i) {
                const int due = PaceDue(pace, t += 1.0 / c.hz);
                passes += due;
                if (due && last >= 0 && c.every) {
                    EXPECT_EQ(i - last, c.every) << c.what << ", refresh " << i;
                }
                if (due) last = i;
            }
            EXPECT_GE(passes, 59) << c.what;
            EXPECT_LE(passes, 61) << c.what;
        }
}

TEST(Pace, AClockStandingStillOrGoingBackRunsNothing) {
    PaceRecord pace{};
    EXPECT_EQ(PaceDue(pace, 10.0), 1); // the first pass at once
    EXPECT_EQ(PaceDue(pace, 10.0), 0);
    EXPECT_EQ(PaceDue(pace, 9.0), 0);
    EXPECT_EQ(PaceDue(pace, 9.0 + 1.0 / 60), 1);
    PaceReset(pace);
    EXPECT_EQ(PaceDue(pace, 500.0), 1) << "a reset starts the count anew";
    EXPECT_EQ(PaceDue(pace, 500.0 + 1.0 / 60), 1);
}

} // namespace

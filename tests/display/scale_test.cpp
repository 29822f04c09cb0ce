// The picture on screens of other sizes: where it lands, crisp enlargements,
// a shrink that keeps thin strokes, and rows scaled only where they changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/scale.h"

namespace {

TEST(FitPicture, LargestAspectFitCentredIntegerWhenClose) {
    struct Case {
        int ow, oh;
        ScreenRect want;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},       {1920, 1080, {240, 0, 1440, 1080}},
        {1366, 768, {171, 0, 1024, 768}},   {1600, 1200, {0, 0, 1600, 1200}},
        {1616, 1212, {8, 6, 1600, 1200}},   // within 2% of twice the picture: exactly twice
        {2560, 1440, {320, 0, 1920, 1440}}, // twice is 17% short: the full height
        {1280, 1024, {0, 32, 1280, 960}},   {640, 480, {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = FitPicture(c.ow, c.oh, 800, 600);
        EXPECT_EQ(r.x, c.want.x) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.y, c.want.y) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.w, c.want.w) << c.ow << "x" << c.oh;
        EXPECT_EQ(r.h, c.want.h) << c.ow << "x" << c.oh;
    }
}

TEST(WindowFor, TheLargestWholeMultipleInNinetyPercentOfTheDesktop) {
    struct Case {
        int dw, dh, w, h;
    } cases[] = {
        {1280, 1024, 800, 600},   {2560, 1600, 1600, 1200}, {1920, 1080, 800, 600},
        {3840, 2160, 2400, 1800}, {1777, 1333, 800, 600}, // 90%: 1599x1199, just short of twice
        {1778, 1334, 1600, 1200}, {800, 600, 720, 540},   // too small for once: aspect kept
        {640, 1136, 576, 432},
    };
    for (const Case& c : cases) {
        const ScreenRect r = WindowFor(c.dw, c.dh, 800, 600);
        EXPECT_EQ(r.w, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(r.h, c.h) << c.dw << "x" << c.dh;
    }
}

// A one-row picture scaled across, as blue levels.
std::vector<uint32_t> ScaleRow(const std::vector<uint32_t>& row, int outW) {
    const int w = static_cast<int>(row.size());
    std::vector<uint32_t> in = row;
    in.push_back(0xDEADBEEF); // the spare pixel after the picture
    ScalePlan plan;
    PlanScale(plan, w, 1, outW, outW % w == 0 ? outW / w : 1);
    std::vector<uint32_t> out(static_cast<size_t>(plan.outW) * static_cast<size_t>(plan.outH),
                              0xDEADBEEF);
    const uint8_t changed[1] = {1};
    std::vector<uint8_t> outChanged(static_cast<size_t>(plan.outH));
    ScaleChangedRows(plan, in.data(), changed, out.data(), plan.outW, outChanged.data());
    out.resize(static_cast<size_t>(outW));
    return out;
}

TEST(ScaleChangedRows, EnlargementsAreCrispAndShrinksFiltered) {
    struct Case {
        const char* what;
        std::vector<uint32_t> in;
        int outW;
        std::vector<uint32_t> want;
    } cases[] = {
        {"twice: every pixel doubled",
         {0x000000, 0xFFFFFF, 0x123456},
         6,
         {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x123456, 0x123456}},
        // 1.8 times: doubled, then sampled down; only pixels on a source
        // pixel's edge are blended, each source pixel keeps a pure one.
        {"1.8 times, sharp", {0, 255, 0, 255, 0}, 9, {0, 43, 255, 155, 0, 155, 255, 43, 0}},
        // 0.8 times: each output pixel averages the 1.25 source pixels it covers.
        {"0.8 times, area", {0, 255, 0, 255, 0}, 4, {51, 153, 153, 51}},
        {"0.8 times keeps the colour of a flat row",
         {0x406080, 0x406080, 0x406080, 0x406080, 0x406080},
         4,
         {0x406080, 0x406080, 0x406080, 0x406080}},
        {"channels blend on their own", {0xFF0000, 0x0000FF}, 3, {0xFF0000, 0x800080, 0x0000FF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleRow(c.in, c.outW), c.want) << c.what;
}

TEST(ScaleChangedRows, OnePixelStrokesSurviveAShrinkToSixForty) {
    // A white column on black, one pixel wide, at every position of an
    // 800-pixel row: shrunk to 640 it shows as at least 40% grey somewhere.
    // (Nearest neighbour drops one column in five altogether.)
    ScalePlan plan;
    PlanScale(plan, 800, 1, 640, 1);
    std::vector<uint32_t> row(801), out(640);
    const uint8_t changed[1] = {1};
    uint8_t outChanged[1];
    for (int c = 0; c < 800; ++c) {
        std::fill(row.begin(), row.end(), 0u);
        row[static_cast<size_t>(c)] = 0xFFFFFF;
        ScaleChangedRows(plan, row.data(), changed, out.data(), 640, outChanged);
        uint32_t brightest = 0;
        for (uint32_t p : out)
            brightest = std::max(brightest, p & 0xFF);
        ASSERT_GE(brightest, 102u) << "column " << c;
    }
}

TEST(ScaleChangedRows, ScalingOnlyTheChangedRowsMatchesAWholeScale) {
    struct Case {
        const char* what;
        int outW, outH;
    } cases[] = {{"same size", 80, 60},   {"three times", 240, 180}, {"sharp 1.8", 144, 108},
                 {"sharp 1.28", 102, 77}, {"area 0.8", 64, 48},      {"area 0.3", 24, 18}};
    const int w = 80, h = 60;
    std::vector<uint32_t> a(w * h + 1), b(w * h + 1); // a spare pixel after each picture
    for (int i = 0; i < w * h; ++i) {
        a[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        b[static_cast<size_t>(i)] = a[static_cast<size_t>(i)];
    }
    for (int x = 0; x < w; ++x) {
        b[static_cast<size_t>(7 * w + x)] = 0xFFFFFF;   // one row alone
        b[static_cast<size_t>(30 * w + x)] ^= 0x0F0F0F; // a band of three
        b[static_cast<size_t>(31 * w + x)] ^= 0x0F0F0F;
        b[static_cast<size_t>(32 * w + x)] ^= 0x0F0F0F;
        b[static_cast<size_t>(59 * w + x)] = 0; // the last row
    }
    for (const Case& c : cases) {
        ScalePlan plan;
        PlanScale(plan, w, h, c.outW, c.outH);
        const size_t outPixels = static_cast<size_t>(c.outW) * static_cast<size_t>(c.outH);
        std::vector<uint32_t> kept(w * h + 1), bit(outPixels, 0xDEADBEEF),
            whole(outPixels, 0xDEADBEEF);
        std::vector<uint8_t> changed(h), outChanged(static_cast<size_t>(c.outH));
        EXPECT_EQ(TakeChangedRows(kept.data(), a.data(), w, h, 1, nullptr, changed.data()), h)
            << c.what;
        ScaleChangedRows(plan, kept.data(), changed.data(), bit.data(), c.outW, outChanged.data());
        EXPECT_EQ(TakeChangedRows(kept.data(), b.data(), w, h, 0, nullptr, changed.data()), 5)
            << c.what;
        const int written = ScaleChangedRows(plan, kept.data(), changed.data(), bit.data(), c.outW,
                                             outChanged.data());
        EXPECT_LT(written, c.outH / 2) << c.what << ": only the rows that read a changed row";

        ScalePlan fresh;
        PlanScale(fresh, w, h, c.outW, c.outH);
        std::vector<uint8_t> all(h, 1);
        ScaleChangedRows(fresh, b.data(), all.data(), whole.data(), c.outW, outChanged.data());
        EXPECT_EQ(bit, whole) << c.what;
    }
}

} // namespace

// The composer's length of a song is the module's: for every form of the
// order (entries entered at row 0, one entered past it in the middle or at
// the end, a loop back to a later entry or to one past row 0) the seconds it
// reports before the loop are what libxmp plays before it comes back to a
// row it has played. (A first entry past row 0 is refused:
// xmcompose_checks.sh.)
#include <gtest/gtest.h>

#include <xmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/xmcompose/xmcompose.h"

// A score these tests compose is one that plays; a fault has been reported
// on stderr by then.
void XmcomposeStop() {
    std::abort();
}

namespace {

// Three sections of 16 rows at 2.42 s a row (tempo 32, speed 31), the middle
// one at speed 15 and the last slowing down over its second half, so an
// entry past row 0 after either plays at the speed the module leaves it.
const char* const kScore = R"(title Lengths
composer Tester
tempo 32
speed 31
kit brushed
inst 3 rim
inst 5 soft harm=8 env=0:64,6:30 sus=1
hit r 3
track beat drums
track low bass inst=5
track keys comp inst=5
track tune lead inst=5
section a
chords C:8 G:8
beat r.r.
low R...
keys A...
tune C5:8 G5:8
section b
chords F:16
speed 15
beat rr..
low R.R.
keys A.A.
tune F5:16
section c
chords Am:16
rit 8 40
beat r...
low RF
keys A.
tune A4:16
)";

// The figure in the tool's summary: "..., N orders, S s before it loops, ...".
double ComposerSeconds(const std::string& summary) {
    const size_t at = summary.find(" orders, ");
    if (at == std::string::npos) return -1;
    return std::strtod(summary.c_str() + at + 9, nullptr);
}

double PlayedSeconds(const std::vector<uint8_t>& module) {
    xmp_context ctx = xmp_create_context();
    double seconds = -1;
    if (xmp_load_module_from_memory(ctx, module.data(), static_cast<long>(module.size())) == 0) {
        xmp_module_info mi{};
        xmp_get_module_info(ctx, &mi);
        seconds = mi.seq_data[0].duration / 1000.0;
        xmp_release_module(ctx);
    }
    xmp_free_context(ctx);
    return seconds;
}

struct OrderForm {
    const char* name;
    const char* order; // the score's order and loop lines
};

TEST(ComposerLength, IsTheLengthTheModulePlaysForEveryFormOfTheOrder) {
    const OrderForm kForms[] = {
        {"every entry from row 0", "order a b c a"},
        {"an entry past row 0 in the middle, after a change of speed", "order a b a@8 c a"},
        {"an entry past row 0 after a ritardando", "order b c a@4 b"},
        {"the last entry past row 0", "order a b c a@8"},
        {"a loop back to a later entry", "order c a b@2\nloop a"},
        {"a loop back to an entry past row 0", "order a c b@2\nloop b"},
    };
    for (const OrderForm& form : kForms) {
        SCOPED_TRACE(form.name);
        std::vector<uint8_t> module;
        std::string summary;
        ComposeScore("lengths.score", std::string(kScore) + form.order + "\n", &module, &summary);
        const double played = PlayedSeconds(module);
        ASSERT_GT(played, 0) << "libxmp cannot load the module";
        // The summary gives tenths; libxmp counts whole milliseconds.
        EXPECT_NEAR(ComposerSeconds(summary), played, 0.051) << summary;
    }
}

} // namespace

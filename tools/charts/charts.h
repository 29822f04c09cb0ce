// The charts pages made from the releases data, as a library: the tool
// (charts_main.cpp) and the fuzz harness (tests/fuzz) call it.
#pragma once
#include <string>

inline constexpr int kChartsPages = 6;

// The page files made, named by what they are ("monthly-chart.txt",
// "group-of-the-month.txt", ...), for i in 0..5: an issue's page list names
// them (pages/NAME.txt) where it wants them.
const char* ChartsPageFile(int i);

// Reads and checks the data `data` (named `name` in reports) and makes the
// six pages as UTF-8 text, for the charts that count up to the month
// chartMonth (1..12) of chartYear (the issue file's "charts = YYYY-MM"). At
// the first problem it reports "name:line: reason" on stderr and returns
// false.
bool MakeChartsPages(const std::string& name, const std::string& data, int chartYear,
                     int chartMonth, std::string (&texts)[kChartsPages]);

// `text` in the large (or small) block letters, as page lines; false, with a
// report, for a letter they lack or a line wider than a page.
bool BlockLetterText(const std::string& text, bool large, std::string* out);

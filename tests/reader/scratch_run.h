// What the programs that start the reader on a scratch issue's content share
// (added_page/opens_page.cpp, added_tune/plays_tune.cpp): the failed checks,
// each reported under the program's name, the files read whole, and the
// menu art drawn for one hotspot more.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "content/blobs.h"

namespace scratch {

inline const char* program = "scratch"; // starts each report
inline int failures = 0;

inline void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    ++failures;
}

// The file's bytes; none, reported, when it cannot be read or is empty.
inline std::vector<unsigned char> ReadAll(const char* path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    if (bytes.empty()) std::fprintf(stderr, "%s: %s cannot be read\n", program, path);
    return bytes;
}

// A background drawn for one hotspot more (X, Y, W, H) against the embedded
// one, both 800x600 24-bit as artgen writes them: some pixels differ inside
// the hotspot's box (a label's shadow may reach a pixel past it), none
// outside it.
inline void CompareArt(const std::vector<unsigned char>& drawn, int x, int y, int w, int h) {
    constexpr std::size_t kHeader = 54, kRow = 2400;
    const unsigned char* embedded = BlobBackground;
    if (drawn.size() != BlobBackgroundSize) {
        Expect(false, "the new background is not the size of the embedded one");
        return;
    }
    int inside = 0, outside = 0;
    for (int py = 0; py < 600; ++py)
        for (int px = 0; px < 800; ++px) {
            const std::size_t at = kHeader + kRow * static_cast<std::size_t>(599 - py) + 3 * px;
            const bool same = drawn[at] == embedded[at] && drawn[at + 1] == embedded[at + 1] &&
                              drawn[at + 2] == embedded[at + 2];
            if (same) continue;
            const bool in = px >= x && px <= x + w + 1 && py >= y && py <= y + h + 1;
            (in ? inside : outside) += 1;
        }
    Expect(inside > 0, "the menu art shows nothing on the new hotspot");
    Expect(outside == 0, std::to_string(outside) + " pixels changed outside the new hotspot");
}

} // namespace scratch

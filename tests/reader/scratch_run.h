// What the programs that start the reader on a scratch issue's content share
// (added_page/opens_page.cpp, added_tune/plays_tune.cpp): the failed checks,
// each reported under the program's name, and the files read whole.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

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

} // namespace scratch

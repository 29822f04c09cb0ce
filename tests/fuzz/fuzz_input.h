// What every fuzz target does with its input: the bytes as the text of one
// file, a file an author could write (inputs over 64 KB are left out: the
// tools' limits are reached well before that).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kFuzzLongest = 65536;

inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A 64-bit FNV-1a hash of a byte range, a word at a time: the key by which
// the players tell one tune's bytes from another's.
#pragma once
#include <cstdint>
#include <cstring>

inline uint64_t Fnv64(const unsigned char* data, int32_t size) {
    uint64_t h = 1469598103934665603ull;
    int32_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

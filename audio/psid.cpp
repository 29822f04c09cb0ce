/*
 * Checks a tune's header in an order that keeps each read inside the buffer: the smallest header
 * size comes first, then the fields, then the data they point to.
 */
#include "audio/psid.h"

#include <cstring>

namespace {

int Word(const unsigned char* p) {
    return p[0] << 8 | p[1];
} // header fields are big-endian

} // namespace

int PsidTuneUsable(const unsigned char* data, int32_t size, int32_t subtune) {
    constexpr int32_t kHeaderV1 = 0x76, kHeaderV2 = 0x7C;
    if (!data || size < kHeaderV1) return 0;
    if (std::memcmp(data, "PSID", 4) != 0 && std::memcmp(data, "RSID", 4) != 0) return 0;
    const int version = Word(data + 4);
    if (version < 1 || version > 4) return 0;
    const int32_t header = version == 1 ? kHeaderV1 : kHeaderV2;
    const int32_t dataOffset = Word(data + 6);
    if (size < header || dataOffset < header || dataOffset >= size) return 0;

    int32_t load = Word(data + 8);
    int32_t start = dataOffset;
    if (load == 0) { // the load address is the data's first word, little-endian
        if (size - dataOffset < 2) return 0;
        load = data[dataOffset] | data[dataOffset + 1] << 8;
        start += 2;
    }
    // The address word is not loaded, so it is not counted. Two bytes at 0xFFFE end exactly at
    // 0x10000 and pass; three are refused.
    const int32_t bytes = size - start;
    if (bytes <= 0 || load + bytes > 0x10000) return 0;

    const int songs = Word(data + 14);
    const int startSong = Word(data + 16);
    if (songs < 1 || songs > 256 || startSong < 1 || startSong > songs) return 0;
    // The sub-tune counts from 0 but the start song from 1: three songs allow sub-tunes 0 to 2.
    return subtune >= 0 && subtune < songs;
}

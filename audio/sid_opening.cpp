/*
 * Keys an opening by tune bytes and sub-tune; sub-tune 0 leaves the hash unchanged.
 */
#include "audio/fnv.h"
#include "audio/sid_engine.h"

uint64_t SidOpeningKey(const unsigned char* tune, int32_t size, int32_t subtune) {
    return Fnv64(tune, size) ^
           (static_cast<uint64_t>(static_cast<uint32_t>(subtune)) * 0x9E3779B97F4A7C15ull);
}

// The SID emulation's settings, shared by the PSID player and the build tool
// that renders a tune's opening ahead of time (tools/sidopening), so the two
// give the same samples.
#pragma once
#include <cstdint>

class sidplayfp;
class ReSIDfpBuilder;

// One 6581 in a PAL machine, mono at 44100 Hz, with the filter on.
void SidEngineSetUp(sidplayfp& engine, ReSIDfpBuilder& builder);

// An opening: "VSOP", the key of the tune it was rendered from (8 bytes,
// little-endian), then mono 16-bit little-endian samples from the tune's start.
constexpr int32_t kSidOpeningHeader = 12;
uint64_t SidOpeningKey(const unsigned char* tune, int32_t size, int32_t subtune);

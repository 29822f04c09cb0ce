// The PSID/RSID header check every SID backend makes before it hands a tune
// to its emulator: an emulator reads the header's offsets and addresses as
// they stand, so a header that points outside the file or outside the C64's
// 64 KiB makes it read past the data.
#pragma once
#include <cstdint>

// 1 when `data` (`size` bytes) is a PSID or RSID file an emulator can load
// and `subtune` (0-based) is one of its songs: magic "PSID" or "RSID",
// version 1..4, a data offset past the header and inside the file, the load
// address inside the data (the data's first word when the header's is 0), the
// data fitting below 0x10000, 1..256 songs with the start song among them.
// 0 for anything else.
int PsidTuneUsable(const unsigned char* data, int32_t size, int32_t subtune);

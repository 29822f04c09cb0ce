// The embedded record list: the pointer sprites' index rows, then the
// hotspot records, read strictly in order through one cursor (the layout is
// in content/format/format.h; tools/pagec packs it from
// an issue's records.txt).
#pragma once
#include <cstddef>
#include <cstdint>

// Which packed list the reads take: the embedded one, unless a host that
// makes its content itself (the live preview) or a test hands in its own
// (32-bit little-endian values) with UseRecordBlob (records_handed.cpp,
// linked only into what calls it), which puts the read position on its start.
struct RecordBlobRecord {
    const unsigned char* data;
    int count; // values
};
extern RecordBlobRecord RecordBlob;
void UseRecordBlob(const unsigned char* data, std::size_t size);
// Puts the read position back on the first record (part of the runtime set-up).
void RestoreRecords();
// Returns the next value of the list and moves past it; 0 once the list is used up.
int32_t ReadRecord();
// How many values remain after the read position.
int RecordsLeft();

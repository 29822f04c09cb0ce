/*
 * Decodes packed bytes into 32-bit integers through one shared cursor that each successful read
 * advances.
 */
#include "content/records.h"

#include "content/blobs.h"

namespace {

const unsigned char* recordData = BlobRecords;
int recordCount = static_cast<int>(BlobRecordsSize / 4);
int recordCursor = 0;

} // namespace

void UseRecordBlob(const unsigned char* data, std::size_t size) {
    recordData = data;
    // Rounds down: 10 bytes give 2 values, so no read runs past the end.
    recordCount = static_cast<int>(size / 4);
    recordCursor = 0;
}

void RestoreRecords() {
    recordCursor = 0;
}

int32_t ReadRecord() {
    if (recordCursor >= recordCount) return 0;
    const unsigned char* p = recordData + 4 * recordCursor++;
    // Built bytewise, so neither alignment nor host byte order matters.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

int RecordsLeft() {
    return recordCount - recordCursor;
}

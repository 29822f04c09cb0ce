/*
 * Decodes packed bytes into 32-bit values, moving a file-wide cursor on until the count is
 * reached.
 */
#include "content/records.h"

#include "content/blobs.h"

RecordBlobRecord RecordBlob = {BlobRecords, static_cast<int>(BlobRecordsSize / 4)};

namespace {

int recordCursor = 0;

} // namespace

void RestoreRecords() {
    recordCursor = 0;
}

int32_t ReadRecord() {
    // A stored 0 looks the same; RecordsLeft tells them apart.
    if (recordCursor >= RecordBlob.count) return 0;
    const unsigned char* p = RecordBlob.data + 4 * recordCursor++;
    // Built bytewise, so host byte order and alignment don't matter: 01 02 00 00 gives 513.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

int RecordsLeft() {
    return RecordBlob.count - recordCursor;
}

#include "content/records.h"

#include "content/blobs.h"

static int recordCursor = 0;
static constexpr int kRecordCount = static_cast<int>(BlobRecordsSize / 4);

void RestoreRecords() {
    recordCursor = 0;
}

int32_t ReadRecord() {
    if (recordCursor >= kRecordCount) return 0;
    const unsigned char* p = BlobRecords + 4 * recordCursor++;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

int RecordsLeft() {
    return kRecordCount - recordCursor;
}

// A record list handed in (records.h): in its own file, so that a program
// that never hands one in does not carry the call.
#include "content/records.h"

void UseRecordBlob(const unsigned char* data, std::size_t size) {
    RecordBlob.data = data;
    RecordBlob.count = static_cast<int>(size / 4);
    RestoreRecords();
}

// Pages handed in (content.h): in its own file, so that a program that
// never hands any in does not carry the call.
#include "reader/content.h"

void UsePageBlob(const unsigned char* data, std::size_t size) {
    PageBlob.data = reinterpret_cast<const char*>(data);
    PageBlob.size = size;
}

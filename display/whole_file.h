// Files that appear under their name whole or not at all: the bytes go to a
// temporary file beside the final one ("NAME.part"), which is renamed over
// the final name only when every byte was written and the file closed
// cleanly. A failed write (a full disk, a file-size limit, a missing folder)
// leaves the final name as it was and removes the temporary file. The
// capture tool's pictures and sound and the content tools' outputs are all
// written this way.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

struct WholeFile {
    std::FILE* file = nullptr; // write here between open and close
    std::string path, temp;
};

// Opens the temporary file for `path`; 0 when it cannot be made. While a
// file is open a file-size limit makes a write fail instead of ending the
// process (SIGXFSZ is ignored).
int WholeFileOpen(WholeFile* w, const char* path);
// Closes the file; with `ok` and no write error it takes the final name.
// 1 when the file is in place, 0 otherwise (then nothing is left behind).
int WholeFileClose(WholeFile* w, int ok);
// Both in one: `size` bytes from `data` as the file `path`.
int WriteWholeFile(const char* path, const void* data, std::size_t size);

// Files that appear under their name whole or not at all: the bytes go to a
// temporary file of this writer's own, made beside the final one
// ("NAME.part-XXXXXX", so two writers of one name never share it), which is
// flushed, checked and renamed over the final name only when every byte was
// written and the file closed cleanly. A failed write (a full disk, a
// file-size limit, a missing or read-only folder, a folder where the file
// goes) leaves the final name as it was and removes the temporary file. The
// capture tool's pictures and sound and the content tools' outputs are all
// written this way.
//
// On a failure `errno` holds the system's reason (the first one met), so a
// caller can name it: "out/x.xm: cannot write: No space left on device"
// (WholeFileMessage).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

struct WholeFile {
    std::FILE* file = nullptr; // write here between open and close
    std::string path, temp;
    int error = 0; // errno of the first failure; 0 while there is none
};

// Opens the temporary file for `path`; 0 when it cannot be made (or a folder
// stands at `path`). While a file is open a file-size limit makes a write
// fail instead of ending the process (SIGXFSZ is ignored).
int WholeFileOpen(WholeFile* w, const char* path);
// `size` bytes to the open file; 0 (and the reason kept) when they do not
// all go.
int WholeFileWrite(WholeFile* w, const void* data, std::size_t size);
// Flushes, checks and closes the temporary file, which then waits for
// WholeFileCommit; with `ok` 0, or on any failure, the temporary file is
// removed instead. 1 when it is ready.
int WholeFileFinish(WholeFile* w, int ok);
// Renames a finished temporary file over the final name; 1 when it is in
// place, 0 otherwise (then the temporary file is removed).
int WholeFileCommit(WholeFile* w);
// Drops whatever is left of the file: closed if open, the temporary removed.
void WholeFileDiscard(WholeFile* w);
// Finish and commit in one: 1 when the file is in place, 0 otherwise (then
// nothing is left behind).
int WholeFileClose(WholeFile* w, int ok);
// Both in one: `size` bytes from `data` as the file `path`.
int WriteWholeFile(const char* path, const void* data, std::size_t size);

// One output of a set.
struct WholeOutput {
    std::string path;
    std::string_view bytes;
};
// Several outputs replaced together or not at all: every one is written to
// its temporary file first and only then are they renamed, one after the
// other. On a failure before the renames every temporary file is removed and
// the old outputs stay; 0 is returned and `failed` (when given) is the index
// of the output that failed. (Only a rename failing part-way, which the
// checks before it leave all but impossible, can leave the first of a set
// replaced.)
int WriteWholeFiles(const WholeOutput* outputs, int count, int* failed);

// "PATH: cannot write: REASON", the reason from `error` (an errno value).
std::string WholeFileMessage(const std::string& path, int error);

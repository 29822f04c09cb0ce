/*
 * Writes files under temporary names and renames them into place, in steps that share one
 * WholeFile: open, write, finish, commit. The file pointer is set while writing goes on, temp
 * names what still has to be renamed or removed, and error keeps the first failure, which makes
 * the finish fail. WriteWholeFiles finishes its whole set before it commits the first.
 */
#include "files/whole_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "files/temp_file.h"

namespace {

// Keeps the first reason a file failed for (EIO when the system gave none)
// and leaves it in errno; always 0, for `return Fail(...)`.
int Fail(WholeFile* w, int error) {
    if (!w->error) w->error = error ? error : EIO;
    errno = w->error;
    return 0;
}

void RemoveTemp(WholeFile* w) {
    if (!w->temp.empty()) std::remove(w->temp.c_str());
    w->temp.clear();
}

} // namespace

int WholeFileOpen(WholeFile* w, const char* path) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    w->file = nullptr;
    w->path = path;
    w->temp.clear();
    w->error = 0;
    // Tested before anything is created, so a folder in the way is found before the data is
    // written and not at the rename.
    if (IsFolder(path)) return Fail(w, EISDIR);
    w->file = CreateTempBeside(w->path, &w->temp);
    if (!w->file) return Fail(w, errno);
    return 1;
}

int WholeFileWrite(WholeFile* w, const void* data, std::size_t size) {
    if (!w->file) return Fail(w, EBADF);
    if (size == 0) return 1;
    // Clears a stale value: if fwrite fails without setting errno, Fail sees 0 and records EIO.
    errno = 0;
    if (std::fwrite(data, 1, size, w->file) != size) return Fail(w, errno);
    return 1;
}

int WholeFileFinish(WholeFile* w, int ok) {
    const int seen = errno; // a caller's own failure, when it passes ok = 0
    if (!w->file) {
        RemoveTemp(w);
        return Fail(w, EBADF);
    }
    // After a failed WholeFileWrite the error is already kept, and this call does not replace it.
    if (!ok) Fail(w, seen);
    errno = 0;
    if (std::fflush(w->file) != 0)
        Fail(w, errno);
    else if (std::ferror(w->file))
        Fail(w, seen);
    errno = 0;
    // Runs after earlier failures too, so the handle is released before the temporary file is
    // removed.
    if (std::fclose(w->file) != 0) Fail(w, errno); // the disk may refuse only here
    w->file = nullptr;
    if (!w->error) return 1;
    RemoveTemp(w);
    errno = w->error;
    return 0;
}

int WholeFileCommit(WholeFile* w) {
    // Only a closed file with a temporary name and no error may be renamed. A second commit finds
    // temp empty and gives EBADF, while an error kept earlier is reported in its place.
    if (w->file || w->temp.empty() || w->error) {
        WholeFileDiscard(w);
        return Fail(w, EBADF);
    }
    if (std::rename(w->temp.c_str(), w->path.c_str()) != 0) {
        const int error = errno;
        // Where a rename does not replace a file (it says EEXIST or EACCES
        // there), make way for it first; a folder in the way stays.
        const bool replaced = (error == EEXIST || error == EACCES) &&
                              std::remove(w->path.c_str()) == 0 &&
                              std::rename(w->temp.c_str(), w->path.c_str()) == 0;
        if (!replaced) {
            RemoveTemp(w);
            return Fail(w, error);
        }
    }
    // WriteWholeFiles may discard files already in place; an empty temp leaves that call nothing
    // to remove.
    w->temp.clear();
    return 1;
}

void WholeFileDiscard(WholeFile* w) {
    const int error = errno;
    if (w->file) std::fclose(w->file);
    w->file = nullptr;
    RemoveTemp(w);
    errno = error;
}

int WholeFileClose(WholeFile* w, int ok) {
    return WholeFileFinish(w, ok) && WholeFileCommit(w);
}

int WriteWholeFile(const char* path, const void* data, std::size_t size) {
    WholeFile w;
    if (!WholeFileOpen(&w, path)) return 0;
    const int ok = WholeFileWrite(&w, data, size);
    return WholeFileClose(&w, ok);
}

int WriteWholeFiles(const WholeOutput* outputs, int count, int* failed) {
    std::vector<WholeFile> files(static_cast<std::size_t>(count));
    int bad = -1;
    for (int i = 0; i < count && bad < 0; ++i) {
        WholeFile& w = files[static_cast<std::size_t>(i)];
        const WholeOutput& o = outputs[i];
        // If the third of three outputs fails here, no rename has happened yet and the first two
        // old files still stand.
        if (!WholeFileOpen(&w, o.path.c_str()) ||
            !WholeFileFinish(&w, WholeFileWrite(&w, o.bytes.data(), o.bytes.size())))
            bad = i;
    }
    for (int i = 0; i < count && bad < 0; ++i)
        if (!WholeFileCommit(&files[static_cast<std::size_t>(i)])) bad = i;
    if (bad < 0) return 1;
    const int error = files[static_cast<std::size_t>(bad)].error;
    // Entries never opened have no file and no temp, so discarding them does nothing.
    for (WholeFile& w : files)
        WholeFileDiscard(&w);
    if (failed) *failed = bad;
    errno = error;
    return 0;
}

std::string WholeFileMessage(const std::string& path, int error) {
    return path + ": cannot write: " + std::strerror(error);
}

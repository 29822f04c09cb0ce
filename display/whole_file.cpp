#include "display/whole_file.h"

#include <cerrno>
#include <csignal>

int WholeFileOpen(WholeFile* w, const char* path) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    w->path = path;
    w->temp = w->path + ".part";
    w->file = std::fopen(w->temp.c_str(), "wb");
    return w->file != nullptr;
}

int WholeFileClose(WholeFile* w, int ok) {
    if (!w->file) return 0;
    ok = !std::ferror(w->file) && ok;
    ok = std::fclose(w->file) == 0 && ok; // buffered bytes meet the disk here
    w->file = nullptr;
    if (ok && std::rename(w->temp.c_str(), w->path.c_str()) != 0) {
        // Where a rename does not replace a file (it says EEXIST or EACCES
        // there), make way for it first; a folder in the way stays.
        ok = (errno == EEXIST || errno == EACCES) && std::remove(w->path.c_str()) == 0 &&
             std::rename(w->temp.c_str(), w->path.c_str()) == 0;
    }
    if (!ok) std::remove(w->temp.c_str());
    return ok;
}

int WriteWholeFile(const char* path, const void* data, std::size_t size) {
    WholeFile w;
    if (!WholeFileOpen(&w, path)) return 0;
    const int ok = size == 0 || std::fwrite(data, 1, size, w.file) == size;
    return WholeFileClose(&w, ok);
}

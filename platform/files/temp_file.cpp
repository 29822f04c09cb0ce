// Temporary files beside an output (files/temp_file.h): mkstemp, which
// every host the tools and the capture tool run on has (glibc, MinGW-w64,
// emscripten's libc).
#include "files/temp_file.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
// mkstemp makes its file for its owner alone; an output gets the mode a
// plain fopen would give it.
mode_t OutputMode() {
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}
#endif

} // namespace

std::FILE* CreateTempBeside(const std::string& path, std::string* temp) {
    std::string name = path + ".part-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
#ifdef _WIN32
    _setmode(fd, _O_BINARY);
#else
    fchmod(fd, OutputMode());
#endif
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        std::remove(name.c_str());
        errno = error;
        return nullptr;
    }
    *temp = name;
    return file;
}

bool IsFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

/*
 * Gives script-running tools their input text and output folder, turning each failure into one
 * stderr line and a false result.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/capture/script.h"
#include "tools/common/text.h"

bool ReadScriptFile(const std::string& path, std::string* text) {
    std::string why;
    if (ReadTextFile(path, text, &why)) return true;
    std::fprintf(stderr, "%s: cannot read the script: %s\n", path.c_str(), why.c_str());
    return false;
}

bool MakeOutputFolder(const std::string& dir) {
    std::error_code madeNot;
    // create_directories returns false for a folder that already exists, so is_directory is asked
    // first.
    if (dir.empty() || std::filesystem::is_directory(dir) ||
        std::filesystem::create_directories(dir, madeNot))
        return true;
    std::fprintf(stderr, "%s: cannot make the folder: %s\n", dir.c_str(),
                 madeNot ? madeNot.message().c_str() : "a file is in the way");
    return false;
}

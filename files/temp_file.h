// The two things whole files (whole_file.h) ask of the system, behind the
// seam: a temporary file no other writer can share, and whether a name is a
// folder. Implemented in platform/files/.
#pragma once
#include <cstdio>
#include <string>

// Makes and opens for writing a new file named `path` plus a suffix no
// other file has, in the same folder, with the mode a plain fopen would give
// it; its name in `temp`. nullptr when it cannot be made (errno says why).
std::FILE* CreateTempBeside(const std::string& path, std::string* temp);
// True when `path` names a folder.
bool IsFolder(const char* path);

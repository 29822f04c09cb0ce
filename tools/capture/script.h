// The capture tool's script reader, apart from its main so that a fuzz
// harness (tests/fuzz) can drive it in-process. The script format is in the
// tool's --help (capture.cpp).
#pragma once
#include <string>
#include <vector>

// "at FRAME open PAGE": a click on the hotspot that opens PAGE, as a reader
// would make it in the menu; placed by the tool once it knows the issue's
// hotspots (OpenPages in capture.cpp).
struct PageOpening {
    int frame, page, line;
};

// "at FRAME line N": the shown page from its line N at the view's top, set
// after present FRAME (ShowLineFirst, as the live preview's --line does).
struct LineSetting {
    int frame, line;
};

// What a script sets beside the headless backend's schedule.
struct Script {
    int noAudio = 0;
    std::string wavPath; // empty: no sound file
    std::vector<PageOpening> openings;
    std::vector<LineSetting> lines;
};

// Resets the headless backend and reads `text` (the script named `name`,
// relative output paths taken from `outDir`) into its schedule and `script`.
// At the first fault it reports "name:line: reason" on stderr and returns
// false. A script may start with a byte order mark and end its lines in
// CR LF or CR; every number is checked against its range (frames
// 0..10000000, at most 100000 pictures), every word of a line must be used,
// and no picture may be asked for past the limit (nor a picture or the
// sound with no-display).
bool ReadScript(const std::string& name, const std::string& text, const std::string& outDir,
                Script* script);

// What the tools that run a script share (the capture tool, the libretro
// test frontend): the script file read whole, and the folder of the outputs
// made when it is not there yet (nothing for ""). Each false with the reason
// on stderr, the file or folder named.
bool ReadScriptFile(const std::string& path, std::string* text);
bool MakeOutputFolder(const std::string& dir);

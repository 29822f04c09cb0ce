// The four magazine tunes and the reader's music state (currentTune, muted).
#pragma once
#include <cstdint>
#include <string_view>

struct MusicTune {
    const unsigned char* module;
    int32_t size;
    std::string_view title;    // up to 22 characters
    std::string_view composer; // up to 7 characters
};

extern MusicTune Tunes[5]; // 1..4 in tab order

// Titles and composers from the packed content (after SetIssueTitle).
void SetTuneTitles();
// Module bytes and sizes of the four tunes (reader/tune_modules.h).
void SetTuneSizes();
// The player stops (and no tune waits to start).
void StopTune();
// The player stops, then plays tune n from its beginning; a tune whose module
// is not there yet (reader/tune_modules.h) starts when it comes, at
// PlayArrivedTune, unless another play or a stop comes first.
void PlayTune(int32_t n);
// Starts the tune that waits for its module, once the module is there.
void PlayArrivedTune();
// Music off (player stopped) or on again (current tune from its beginning).
void ToggleMute();
// Tune n becomes current, the mute clears, tune n starts.
void SelectTune(int32_t n);

// The tunes and the reader's music state (currentTune, muted).
#pragma once
#include <cstdint>
#include <string_view>

#include "content/format/format.h"

struct MusicTune {
    const unsigned char* module;
    int32_t size;
    std::string_view title;    // up to 22 characters
    std::string_view composer; // up to 7 characters
};

// The tunes are 1..TuneCount (1..kMaxTunes), as many as the
// program's content holds (reader/tune_modules.h); set with their titles.
extern int32_t TuneCount;
extern MusicTune Tunes[kMaxTunes + 1]; // 1..TuneCount in the order

// TuneCount, and the titles and composers from the packed content (after
// SetIssueTitle).
void SetTuneTitles();
// Module bytes and sizes of the tunes (reader/tune_modules.h).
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
// Tune n becomes current, the mute clears, tune n starts (nothing for an n
// out of 1..TuneCount).
void SelectTune(int32_t n);

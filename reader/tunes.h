// The four magazine tunes and the reader's music state.
#pragma once
#include <cstdint>
#include <string_view>

struct MusicTune {
    const unsigned char* module;
    int32_t size;
    std::string_view title;     // up to 22 characters
    std::string_view composer;  // up to 7 characters
};

extern MusicTune Tunes[5];  // 1..4 in tab order

void SetTuneTitles();
void SetTuneSizes();
void StopTune();
void PlayTune(int32_t n);
void ToggleMute();
void SelectTune(int32_t n);

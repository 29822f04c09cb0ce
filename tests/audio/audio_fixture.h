// Rendering through the headless sink for the audio tests: every frame is
// 735 stereo samples, rendered in lockstep, so a run can be compared sample
// for sample with a fresh start of the same tune.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kFrameSamples = 735; // stereo samples per presented frame

// Both players stopped, the headless backend reset, the sink recording.
void StartFromSilence();
// Renders `frames` frames of whatever plays and returns their samples (interleaved).
std::vector<int16_t> RenderFrames(int frames);
// A fresh start of an XM module from silence, `frames` long; the players are
// stopped after.
std::vector<int16_t> FreshModule(const unsigned char* data, int32_t size, int frames);
// Samples [from, from + count) of a recording, in stereo frames.
std::vector<int16_t> Slice(const std::vector<int16_t>& all, int64_t fromFrame, int64_t frames);

// The recording from the end of a fade on: a player switched in rises from 0
// over kRampFrames, one switched out falls to 0 over the next kRampFrames.
std::vector<int16_t> AfterRamp(const std::vector<int16_t>& s);
// The largest step between neighbouring samples of one channel in stereo
// frames [from, to) of a recording.
int LargestStep(const std::vector<int16_t>& s, int64_t from, int64_t to);

double RmsDb(const std::vector<int16_t>& s, size_t from = 0, size_t count = 0);
int Peak(const std::vector<int16_t>& s);
bool Silent(const std::vector<int16_t>& s);

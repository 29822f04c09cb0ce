// The libretro core: the magazine as one shared library a libretro frontend
// (RetroArch on phones, handhelds, TV boxes and desktops) loads and runs, one
// pass a call of retro_run at 60 a second. The display seam is implemented
// here on the frontend's callbacks, on the clock of 1/60 s a present that the
// headless backend keeps too (platform/headless/virtual_clock.h), and the
// audio output is the headless one, rendered one pass's worth a present. So
// the same input gives the pictures and sounds the capture tool makes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/program.h"
#include "audio/audio_out.h"
#include "audio/sid_player.h"
#include "display/display.h"
#include "gfx/frame.h"
#include "host/backend.h"
#include "host/input.h"
#include "host/scale.h" // TrackedFrameRows
#include "platform/headless/headless_audio.h"
#include "platform/headless/virtual_clock.h"
#include "platform/libretro/retro_input.h"
#include "platform/libretro/retro_map.h"

#include <libretro.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPassSamples = 44100 / 60; // stereo pairs a pass

struct CoreRecord {
    retro_environment_t environment = nullptr;
    retro_video_refresh_t video = nullptr;
    retro_audio_sample_batch_t audioBatch = nullptr;
    retro_input_poll_t inputPoll = nullptr;
    retro_input_state_t inputState = nullptr;
    retro_log_printf_t log = nullptr;
    int keyboardEvents = 0; // the frontend takes our keyboard callback
    int started = 0;        // StartUp ran (at the first retro_run)
    int ended = 0;          // the flow ended and the frontend was asked to shut down
    int displayOpen = 0;
    int presents = 0;            // presents since the last retro_run began
    int presentedSinceInput = 0; // a present since the last input taken
    int cursorCount = 0;
};

CoreRecord core;
uint32_t shown[kWidth * kHeight]; // the frame as the frontend is handed it

// The frontend's input as the poll left it, read through its state callback.
int FrontendState(unsigned device, unsigned index, unsigned id) {
    return core.inputState ? core.inputState(0, device, index, id) : 0;
}

// Takes the frontend's input into the input queue and the key state
// (retro_input.h); TakePassInput takes one window message after it.
void TakeFrontendInput() {
    if (core.inputPoll) core.inputPoll();
    RetroInputTake(FrontendState, !core.keyboardEvents);
}

void RETRO_CALLCONV KeyboardEvent(bool down, unsigned keycode, uint32_t, uint16_t) {
    RetroInputKeyboardEvent(keycode, down ? 1 : 0);
}

// The local time of day the clock starts at: a frontend that answers the
// variable vortella_time_of_day (HH:MM:SS; the test frontend does, as the
// capture tool's "time" line) sets it, else the system's.
void SetStartTime() {
    int h = 0, m = 0, s = 0;
    retro_variable asked{"vortella_time_of_day", nullptr};
    if (core.environment && core.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &asked) &&
        asked.value && RetroParseTimeOfDay(asked.value, &h, &m, &s)) {
        VirtualClockSetLocalTime(h, m, s);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        VirtualClockSetLocalTime(local.tm_hour, local.tm_min, local.tm_sec);
}

// Everything back to before the first pass: the next retro_run starts the
// program anew.
void ResetCore() {
    InputReset();
    RetroInputReset();
    VirtualClockReset();
    SetStartTime();
    HeadlessAudioReset(0);
    HeadlessAudioListen(1);
    core.started = 0;
    core.ended = 0;
    core.displayOpen = 0;
    core.presentedSinceInput = 0;
    core.cursorCount = 0;
}

// The present: the frame to the video callback, the pass's audio to the
// batch callback.
void Present(const uint32_t* frame) {
    if (!core.displayOpen) return;
    VirtualClockPresent();
    // The frame's unused top byte set: a frontend's screenshot (RetroArch's)
    // takes it for the pixels' opacity, though XRGB8888 leaves it unused.
    for (int i = 0; i < kWidth * kHeight; ++i)
        shown[i] = frame[i] | 0xFF000000u;
    if (core.video) core.video(shown, kWidth, kHeight, kWidth * sizeof(uint32_t));
    HeadlessAudioFrame();
    if (core.audioBatch) core.audioBatch(HeadlessAudioFrameSamples(), kPassSamples);
    if (uint8_t* marks = TrackedFrameRows()) std::memset(marks, 0, kHeight);
    ++core.presents;
    core.presentedSinceInput = 1;
}

// One retro_run's turns of the loop (input, pass, present, pace on the
// clock of 1/60 s a present), till one presented (the intro's last step and
// the hand-over's silence present nothing) or the flow ended.
void RunPass() {
    core.presents = 0;
    for (int steps = 0; core.presents == 0 && steps < 1000; ++steps) {
        TakePassInput();                            // input
        const int stage = FlowStep(ClockTicksMs()); // pass
        if (stage == FlowEnded) {
            core.ended = 1;
            if (core.environment) core.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
            return;
        }
        if (Flow.picture) PresentFrame(FrameBuffer); // present
        PauseMs(Flow.restMs);                        // pace
        if (stage == FlowHandOver) PauseMs(FlowWaitMs(ClockTicksMs()));
    }
}

} // namespace

// --- the display seam ------------------------------------------------------------

int OpenDisplay(const char*, int width, int height) {
    if (width != kWidth || height != kHeight) return 0;
    core.displayOpen = 1;
    // What the frontend holds before the first present is pending already,
    // as a script's frame 0 is.
    TakeFrontendInput();
    return 1;
}

void PresentFrame(const uint32_t* frame) {
    Present(frame);
}

// The next pass's input from the frontend, as the headless host takes its
// script's: one window message for each present.
void TakePassInput() {
    if (!core.displayOpen || !core.presentedSinceInput) return;
    core.presentedSinceInput = 0;
    TakeFrontendInput();
    InputTakeMessage();
}

// Key changes arrive with the poll, before each pass (TakePassInput).
void BackendTakeKeyEvents() {}

int ShowCursor(int show) {
    core.cursorCount += show ? 1 : -1;
    return core.cursorCount;
}

void BackendReportError(const char* title, const char* text) {
    if (core.log) core.log(RETRO_LOG_ERROR, "%s: %s\n", title, text);
}

// --- the libretro entry points ----------------------------------------------------

extern "C" {

RETRO_API unsigned retro_api_version(void) {
    return RETRO_API_VERSION;
}

RETRO_API void retro_set_environment(retro_environment_t environment) {
    core.environment = environment;
    bool noGame = true;
    environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
    retro_log_callback log{};
    if (environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log)) core.log = log.log;
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) {
    core.video = video;
}
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
    core.audioBatch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) {
    core.inputPoll = poll;
}
RETRO_API void retro_set_input_state(retro_input_state_t state) {
    core.inputState = state;
}

RETRO_API void retro_init(void) {
    SidPlayer::Prepare();
}

RETRO_API void retro_deinit(void) {
    // The output ends before the players' threads are waited for (as the
    // native program's end does).
    AudioOutputClose();
    SidPlayer::Finish();
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = "VORTELLA";
    info->library_version = VORTELLA_CORE_VERSION;
    info->valid_extensions = "";
    info->need_fullpath = false;
    info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
    std::memset(info, 0, sizeof *info);
    info->geometry.base_width = kWidth;
    info->geometry.base_height = kHeight;
    info->geometry.max_width = kWidth;
    info->geometry.max_height = kHeight;
    info->geometry.aspect_ratio = 4.0f / 3.0f;
    info->timing.fps = 60.0;
    info->timing.sample_rate = 44100.0;
}

RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_reset(void) {
    AudioOutputClose();
    ResetCore();
}

RETRO_API bool retro_load_game(const retro_game_info*) {
    retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (!core.environment || !core.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
        if (core.log) core.log(RETRO_LOG_ERROR, "VORTELLA: the frontend has no XRGB8888\n");
        return false;
    }
    retro_keyboard_callback keyboard{KeyboardEvent};
    core.keyboardEvents =
        core.environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard) ? 1 : 0;
    RetroDescribeInput(core.environment);
    ResetCore();
    return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
    return false;
}

RETRO_API void retro_unload_game(void) {
    AudioOutputClose();
}

RETRO_API void retro_run(void) {
    if (core.ended) return;
    if (!core.started) {
        core.started = 1;
        if (!StartUp()) {
            core.ended = 1;
            core.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
            return;
        }
        PauseMs(kScreenSettleMs);
        ResetFlow();
    }
    RunPass();
}

RETRO_API unsigned retro_get_region(void) {
    return RETRO_REGION_NTSC;
}

// No save states: the magazine keeps no state worth saving.
RETRO_API size_t retro_serialize_size(void) {
    return 0;
}
RETRO_API bool retro_serialize(void*, size_t) {
    return false;
}
RETRO_API bool retro_unserialize(const void*, size_t) {
    return false;
}
RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

RETRO_API void* retro_get_memory_data(unsigned) {
    return nullptr;
}
RETRO_API size_t retro_get_memory_size(unsigned) {
    return 0;
}

} // extern "C"

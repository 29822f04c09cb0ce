// The XM player over libxmp. Each distinct module is loaded into a context of
// its own and kept (the four embedded tunes all at the first play, others
// when first played); playing it again restarts that context's player. The output's thread renders only the context that
// is switched in, and the switch happens under the output lock, so Stop has
// ended playback when it returns and the lock is held only for the swap.
#include "audio/xm_player.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

#include "audio/audio_out.h"
#include "audio/mixer.h"
#include "content/blobs.h"

namespace XmPlayer {
namespace {

constexpr int kSlots = 8;
constexpr int kChunkFrames = 1024;

struct Slot {
    const unsigned char* data;
    int32_t size;
    xmp_context ctx;
    int started;
};

struct Player {
    Slot slots[kSlots];
    int slotCount;
    Slot* playing;  // read by the output's thread under the lock
    int16_t chunk[kChunkFrames * 2];
    Call log[256];
    int logCount;
} xm;

void Log(char kind, const unsigned char* data, int32_t size) {
    if (xm.logCount < 256) xm.log[xm.logCount] = Call{kind, data, size};
    ++xm.logCount;
}

int IsXm(const unsigned char* data, int32_t size) {
    static const char kMagic[] = "Extended Module: ";
    return data && size > 60 + 20 && std::memcmp(data, kMagic, 17) == 0;
}

void SwitchTo(Slot* slot) {
    AudioOutputLock();
    xm.playing = slot;
    AudioOutputUnlock();
}

// The slot holding this module, loaded on first use; nullptr when libxmp
// cannot read it or every slot is taken.
Slot* SlotFor(const unsigned char* data, int32_t size) {
    for (int i = 0; i < xm.slotCount; ++i)
        if (xm.slots[i].data == data && xm.slots[i].size == size) return &xm.slots[i];
    if (xm.slotCount == kSlots) return nullptr;
    xmp_context ctx = xmp_create_context();
    if (!ctx) return nullptr;
    if (xmp_load_module_from_memory(ctx, data, size) != 0) {
        xmp_free_context(ctx);
        return nullptr;
    }
    Slot* slot = &xm.slots[xm.slotCount++];
    *slot = Slot{data, size, ctx, 0};
    return slot;
}

}  // namespace

int PlayModule(const unsigned char* data, int32_t size) {
    Log('P', data, size);
    SwitchTo(nullptr);
    if (!IsXm(data, size)) return 0;
    if (!AudioOutputOpen()) return 0;
    // The first play (the hand-over) loads all four embedded tunes, so a tune
    // tab never waits for a module to load.
    if (xm.slotCount == 0) {
        SlotFor(BlobTune1, static_cast<int32_t>(BlobTune1Size));
        SlotFor(BlobTune2, static_cast<int32_t>(BlobTune2Size));
        SlotFor(BlobTune3, static_cast<int32_t>(BlobTune3Size));
        SlotFor(BlobTune4, static_cast<int32_t>(BlobTune4Size));
    }
    Slot* slot = SlotFor(data, size);
    if (!slot) return 0;
    // The output no longer renders any context, so this one is ours to reset.
    // (libxmp's own restart keeps some channel state, so the player starts anew.)
    if (slot->started) xmp_end_player(slot->ctx);
    slot->started = xmp_start_player(slot->ctx, 44100, 0) == 0;
    if (!slot->started) return 0;
    SwitchTo(slot);
    return 1;
}

void Stop() {
    Log('S', nullptr, 0);
    SwitchTo(nullptr);
}

void ResetCallLog() { xm.logCount = 0; }
int CallCount() { return xm.logCount; }
Call CallAt(int index) {
    return index >= 0 && index < xm.logCount && index < 256 ? xm.log[index] : Call{0, nullptr, 0};
}

}  // namespace XmPlayer

int XmRenderAdd(int16_t* stereo, int frames) {
    XmPlayer::Slot* slot = XmPlayer::xm.playing;
    if (!slot) return 0;
    int16_t* chunk = XmPlayer::xm.chunk;
    while (frames > 0) {
        int n = std::min(frames, XmPlayer::kChunkFrames);
        xmp_play_buffer(slot->ctx, chunk, n * 4, 0);
        for (int i = 0; i < n * 2; ++i)
            stereo[i] = static_cast<int16_t>(std::clamp(stereo[i] + chunk[i], -32768, 32767));
        stereo += n * 2;
        frames -= n;
    }
    return 1;
}

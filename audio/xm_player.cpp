// The XM player over libxmp. Modules are read into contexts of their own and
// kept in a small cache, keyed by address, size and a hash of the bytes, so
// a module played again restarts at once and a buffer rewritten in place is
// read again; when the cache is full the module played longest ago makes
// room. The output's thread renders only the context that is switched in,
// and the switch happens under the output lock, so Stop has ended playback
// when it returns and the lock is held only for the swap.
#include "audio/xm_player.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

#include "audio/audio_out.h"
#include "audio/fnv.h"
#include "audio/mixer.h"

namespace XmPlayer {
namespace {

constexpr int kSlots = 8;
constexpr int kPrimeFrames = 256;

struct Slot {
    const unsigned char* data;
    int32_t size;
    uint64_t hash;
    xmp_context ctx; // nullptr: the slot is free
    int started;
    uint64_t lastUse;
};

struct Player {
    Slot slots[kSlots];
    uint64_t uses;
    Slot* playing; // read by the output's thread under the lock
    // The first frames of the playing module, rendered by PlayModule to see
    // that playback starts; the output plays them first.
    int16_t primed[kPrimeFrames * 2];
    int primedFrames, primedPos;
} xm;

int IsXm(const unsigned char* data, int32_t size) {
    static const char kMagic[] = "Extended Module: ";
    return data && size > 60 + 20 && std::memcmp(data, kMagic, 17) == 0;
}

void Free(Slot& slot) {
    if (!slot.ctx) return;
    xmp_release_module(slot.ctx);
    xmp_free_context(slot.ctx);
    slot = Slot{};
}

void SwitchOut() {
    AudioOutputLock();
    MixerSwitchOut(SourceXm);
    xm.playing = nullptr;
    AudioOutputUnlock();
}

// The slot holding this module, read on first use; nullptr when libxmp
// cannot read it. The slot switched in (libxmp keeps its own copy of the
// module) is never emptied.
Slot* SlotFor(const unsigned char* data, int32_t size) {
    if (!IsXm(data, size)) return nullptr;
    const uint64_t hash = Fnv64(data, size);
    Slot* room = nullptr;
    for (Slot& s : xm.slots) {
        if (s.ctx && s.data == data && s.size == size && s.hash == hash) {
            s.lastUse = ++xm.uses;
            return &s;
        }
        if (&s == xm.playing) continue;
        if (s.ctx && s.data == data) Free(s); // rewritten or resized in place
        if (!room || (room->ctx && (!s.ctx || s.lastUse < room->lastUse))) room = &s;
    }
    Free(*room);
    xmp_context ctx = xmp_create_context();
    if (!ctx) return nullptr;
    if (xmp_load_module_from_memory(ctx, data, size) != 0) {
        xmp_free_context(ctx);
        return nullptr;
    }
    *room = Slot{data, size, hash, ctx, 0, ++xm.uses};
    return room;
}

} // namespace

int Load(const unsigned char* data, int32_t size) {
    return SlotFor(data, size) != nullptr;
}

int PlayModule(const unsigned char* data, int32_t size) {
    CallMade('P', data, size);
    SwitchOut();
    if (!IsXm(data, size)) return 0;
    if (!AudioOutputOpen()) return 0;
    Slot* slot = SlotFor(data, size);
    if (!slot) return 0;
    // The output no longer renders any context, so this one is ours to reset.
    // (libxmp's own restart keeps some channel state, so the player starts anew.)
    if (slot->started) xmp_end_player(slot->ctx);
    slot->started = xmp_start_player(slot->ctx, 44100, 0) == 0;
    if (!slot->started) return 0;
    // Playback has started when its first frames render (a module with no
    // orders reads and starts, but ends before its first sample).
    if (xmp_play_buffer(slot->ctx, xm.primed, kPrimeFrames * 4, 0) != 0) return 0;
    xm.primedFrames = kPrimeFrames;
    xm.primedPos = 0;
    AudioOutputLock();
    xm.playing = slot;
    MixerSwitchIn(SourceXm);
    AudioOutputUnlock();
    return 1;
}

void Stop() {
    CallMade('S', nullptr, 0);
    SwitchOut();
}

} // namespace XmPlayer

int XmRender(int16_t* stereo, int frames) {
    using XmPlayer::xm;
    XmPlayer::Slot* slot = xm.playing;
    if (!slot) return 0;
    const int primed = std::min(frames, xm.primedFrames - xm.primedPos);
    std::memcpy(stereo, xm.primed + 2 * xm.primedPos,
                sizeof(int16_t) * 2 * static_cast<size_t>(primed));
    xm.primedPos += primed;
    stereo += 2 * primed;
    frames -= primed;
    if (frames > 0 && xmp_play_buffer(slot->ctx, stereo, frames * 4, 0) != 0)
        std::memset(stereo, 0, sizeof(int16_t) * 2 * static_cast<size_t>(frames));
    return 1;
}

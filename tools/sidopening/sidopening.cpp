// vortella-sidopening TUNE.sid SUBTUNE SECONDS OUT: renders the first SECONDS
// of a PSID tune's 0-based sub-tune with the player's own emulation settings
// and writes them as an opening (audio/sid_engine.h), which the player plays
// while its emulation is made at start-up.
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio/sid_engine.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: vortella-sidopening TUNE.sid SUBTUNE SECONDS OUT\n", stderr);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read it\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> tuneBytes(65536 + 1024);
    tuneBytes.resize(std::fread(tuneBytes.data(), 1, tuneBytes.size(), in));
    std::fclose(in);
    const int subtune = std::atoi(argv[2]);
    const long samples = std::lround(std::atof(argv[3]) * 44100);

    // The player's steps, in its order: frames of 882 samples from the start.
    SidTune tune(tuneBytes.data(), static_cast<uint_least32_t>(tuneBytes.size()));
    ReSIDfpBuilder builder("vortella-sidopening");
    sidplayfp engine;
    SidEngineSetUp(engine, builder);
    if (!tune.getStatus() || !tune.selectSong(static_cast<unsigned>(subtune) + 1) ||
        !engine.load(&tune)) {
        std::fprintf(stderr, "%s: not a tune the player can play (%s)\n", argv[1],
                     tune.statusString());
        return 1;
    }
    std::vector<short> pcm;
    short frame[882];
    while (static_cast<long>(pcm.size()) < samples) {
        const unsigned n = engine.play(frame, 882);
        if (n == 0) {
            std::fprintf(stderr, "%s: the emulation stopped\n", argv[1]);
            return 1;
        }
        pcm.insert(pcm.end(), frame, frame + n);
    }
    pcm.resize(static_cast<size_t>(samples));

    std::FILE* out = std::fopen(argv[4], "wb");
    if (!out) {
        std::fprintf(stderr, "%s: cannot write it\n", argv[4]);
        return 1;
    }
    const uint64_t key =
        SidOpeningKey(tuneBytes.data(), static_cast<int32_t>(tuneBytes.size()), subtune);
    std::fputs("VSOP", out);
    for (int i = 0; i < 8; ++i)
        std::fputc(static_cast<int>(key >> (8 * i)) & 0xFF, out);
    for (short s : pcm) {
        std::fputc(s & 0xFF, out);
        std::fputc((s >> 8) & 0xFF, out);
    }
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write it\n", argv[4]);
        return 1;
    }
    return 0;
}

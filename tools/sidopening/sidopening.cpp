// vortella-sidopening TUNE.sid SUBTUNE SECONDS OUT: renders the first SECONDS
// of a PSID tune's 0-based sub-tune with the player's own emulation settings
// and writes them as an opening (audio/sid_engine.h), which the player plays
// while its emulation is made at start-up.
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/sid_engine.h"
#include "files/whole_file.h"
#include "tools/common/text.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: vortella-sidopening TUNE.sid SUBTUNE SECONDS OUT\n", stderr);
        return 2;
    }
    // A tune is its header and at most 64 KB of C64 memory.
    std::string bytes, why;
    if (!ReadFileAtMost(argv[1], 65536 + 1024, &bytes, &why)) {
        std::fprintf(stderr, "%s: cannot read it: %s\n", argv[1], why.c_str());
        return 1;
    }
    const std::vector<unsigned char> tuneBytes(bytes.begin(), bytes.end());
    int subtune = 0;
    double seconds = 0;
    if (!ParseInt(argv[2], 0, 255, &subtune)) {
        std::fprintf(stderr, "vortella-sidopening: the sub-tune is a number 0..255, not \"%s\"\n",
                     argv[2]);
        return 2;
    }
    if (!ParseReal(argv[3], 0, 600, &seconds)) {
        std::fprintf(stderr, "vortella-sidopening: the seconds are a number 0..600, not \"%s\"\n",
                     argv[3]);
        return 2;
    }
    const long samples = std::lround(seconds * 44100);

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

    const uint64_t key =
        SidOpeningKey(tuneBytes.data(), static_cast<int32_t>(tuneBytes.size()), subtune);
    std::string opening = "VSOP";
    for (int i = 0; i < 8; ++i)
        opening.push_back(static_cast<char>((key >> (8 * i)) & 0xFF));
    for (short s : pcm) {
        opening.push_back(static_cast<char>(s & 0xFF));
        opening.push_back(static_cast<char>((s >> 8) & 0xFF));
    }
    if (!WriteWholeFile(argv[4], opening.data(), opening.size())) {
        std::fprintf(stderr, "%s\n", WholeFileMessage(argv[4], errno).c_str());
        return 1;
    }
    return 0;
}

// vortella-music-report [--check] [--wav DIR] SCORES MODULES INTRO.sid
//
// The figures of the music as a listener meets them. Every tune the build
// lists (MODULES/tunes.txt, a name a line: tune N's score SCORES/NAME.score
// names its sections and what each track plays; MODULES/tuneN.xm is the module)
// is rendered through libxmp with the player's settings until it loops, and
// the report gives per tune:
//   - its loudness (BS.1770, K-weighted and gated) and loudness range (the
//     10th to 95th percentile of the 3 s short-term loudness, as EBU R128's LRA);
//   - every section as it plays, its loudness; the loudest and the quietest;
//   - the melody (the lead tracks), the bass, the drums and the chords each
//     rendered alone, their loudness and plain RMS;
//   - the side signal against the mid, over the whole and in the narrowest section;
//   - the bottom: the power of the 63 Hz and 125 Hz octaves against the
//     500 Hz..1 kHz one, from the mix's mean spectrum;
//   - the first chorus (a section called chorus... or hook...) against the
//     verse before it, and the last chorus against the loudest section;
//   - the deepest 400 ms against the ten seconds around;
//   - the seam: the largest sample step within 10 ms of the jump back, against
//     the median step, the one-in-a-thousand step and the step where the
//     loop's section first comes in;
//   - a 1 s loudness curve.
// Then, from the modules' patterns: each tune's chord loops (the bass's root
// per bar of 16 rows, as movements from bar to bar), its bass figures, its
// form (the order of its sections) and its lead's commonest half bar (the
// rows its notes start on); no two tunes may share any of them. And the loop:
// the section the end jumps back to and the bass's step into it.
// Last the intro song, played through the player's own SID emulation a frame
// at a time: its filter registers, the voices that play noise, the note
// starts that follow a hard restart, the lead's pulse width, its loop, the
// range of its loudness and its dips (moments all voices fall silent).
//
// --wav DIR writes each render (tuneN.wav, intro.wav) for a look at its
// spectrum. --check makes the exit code 1 when a figure misses its aim:
// a section 6 dB or more under the loudest, the melody 3 dB over bass and
// drums, the first chorus 3 LU over the verse before it and the last the
// loudest section, no 400 ms 10 LU under the ten seconds around, 1:50 .. 3:00
// before the loop, a loop into a verse from its fifth, a semitone over it or
// its own root, a seam with no step rarer than the tune's own, the tunes
// within 1 LU, no shared loop, figure, form or commonest half bar; the intro
// song with a moving filter whose cutoff stays at $40 or under, noise drums,
// one master volume, the lead's pulse width swept up and down without a jump,
// a loop of 60 s or more, within 1.5 LU of the tunes, and no dips.
#include <sidplayfp/SidTune.h>
#include <sidplayfp/builders/residfp.h>
#include <sidplayfp/sidplayfp.h>
#include <xmp.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sid_engine.h"
#include "files/whole_file.h"
#include "tools/common/text.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = kRate / 10; // 100 ms, the step of every loudness figure
constexpr double kPi = 3.14159265358979323846;

int failures = 0;
bool checking = false;

void Miss(const std::string& what) {
    std::printf("  MISS: %s\n", what.c_str());
    ++failures;
}

// --- loudness -------------------------------------------------------------------

struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// BS.1770's K-weighting at 44100 Hz: a high shelf of +4 dB and a high-pass near 38 Hz.
void KWeighting(Biquad* shelf, Biquad* high) {
    double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, g / 20),
           vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    *shelf = Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                    (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    f0 = 38.13547087602444, q = 0.5003270373238773;
    k = std::tan(kPi * f0 / kRate);
    a0 = 1 + k / q + k * k;
    *high = Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Mean squares per 100 ms block: K-weighted (summed over the channels, as
// BS.1770 sums them) and plain (averaged).
struct Blocks {
    std::vector<double> k, plain;
};

Blocks Measure(const std::vector<int16_t>& pcm, int channels) {
    Blocks b;
    std::vector<Biquad> f(2 * channels);
    for (int c = 0; c < channels; ++c)
        KWeighting(&f[2 * c], &f[2 * c + 1]);
    size_t frames = pcm.size() / channels;
    double sk = 0, sp = 0;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            double x = pcm[i * channels + c] / 32768.0;
            double y = f[2 * c + 1].Run(f[2 * c].Run(x));
            sk += y * y;
            sp += x * x / channels;
        }
        if ((i + 1) % kBlock == 0) {
            b.k.push_back(sk / kBlock * (channels == 1 ? 2 : 1)); // mono as both ears
            b.plain.push_back(sp / kBlock);
            sk = sp = 0;
        }
    }
    return b;
}

double Lufs(double meanSquare) {
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12));
}
double Db(double meanSquare) {
    return 10 * std::log10(std::max(meanSquare, 1e-12));
}

// The mean square of `n` blocks from `from`.
double Window(const std::vector<double>& v, size_t from, size_t n) {
    double s = 0;
    for (size_t i = from; i < from + n && i < v.size(); ++i)
        s += v[i];
    return s / static_cast<double>(n);
}

// Gated loudness of blocks [from, to): 400 ms windows a block apart, absolute
// gate -70 LUFS, relative gate 10 LU under the mean of what passed it.
double Integrated(const std::vector<double>& k, size_t from, size_t to) {
    std::vector<double> w;
    for (size_t i = from; i + 4 <= to; ++i)
        if (Lufs(Window(k, i, 4)) > -70) w.push_back(Window(k, i, 4));
    if (w.empty()) return -120;
    double mean = 0;
    for (double x : w)
        mean += x / static_cast<double>(w.size());
    double gate = Lufs(mean) - 10, s = 0;
    int n = 0;
    for (double x : w)
        if (Lufs(x) > gate) s += x, ++n;
    return n ? Lufs(s / n) : -120;
}

// Plain RMS of blocks [from, to) where the part is heard (blocks over -60 dBFS).
double HeardRms(const std::vector<double>& plain, size_t from, size_t to) {
    double s = 0;
    int n = 0;
    for (size_t i = from; i < to && i < plain.size(); ++i)
        if (Db(plain[i]) > -60) s += plain[i], ++n;
    return n ? Db(s / n) : -120;
}

struct Range {
    double lra, low, high;
};

// The loudness range: 3 s short-term loudness every 100 ms, gated at -70 LUFS
// and 20 LU under the gated mean, 10th to 95th percentile.
Range LoudnessRange(const std::vector<double>& k) {
    std::vector<double> st;
    for (size_t i = 0; i + 30 <= k.size(); ++i)
        if (Lufs(Window(k, i, 30)) > -70) st.push_back(Window(k, i, 30));
    if (st.empty()) return {0, -120, -120};
    double mean = 0;
    for (double x : st)
        mean += x / static_cast<double>(st.size());
    std::vector<double> l;
    for (double x : st)
        if (Lufs(x) > Lufs(mean) - 20) l.push_back(Lufs(x));
    std::sort(l.begin(), l.end());
    double lo = l[static_cast<size_t>(0.10 * (l.size() - 1))];
    double hi = l[static_cast<size_t>(0.95 * (l.size() - 1))];
    return {hi - lo, lo, hi};
}

// The mix's mean power spectrum (both channels summed to one): 8192-point
// Hann windows one after the other, each through an in-place radix-2 FFT.
constexpr int kFft = 8192;
std::vector<double> Spectrum(const std::vector<int16_t>& pcm) {
    std::vector<double> power(kFft / 2, 0.0);
    std::vector<double> re(kFft), im(kFft);
    size_t frames = pcm.size() / 2, windows = 0;
    for (size_t at = 0; at + kFft <= frames; at += kFft, ++windows) {
        for (int i = 0; i < kFft; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / kFft);
            re[i] = hann * (pcm[2 * (at + i)] + pcm[2 * (at + i) + 1]) / 65536.0;
            im[i] = 0;
        }
        for (int i = 1, j = 0; i < kFft; ++i) { // bit-reversed order
            int bit = kFft >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) std::swap(re[i], re[j]), std::swap(im[i], im[j]);
        }
        for (int len = 2; len <= kFft; len <<= 1) {
            double a = -2 * kPi / len;
            for (int i = 0; i < kFft; i += len)
                for (int k = 0; k < len / 2; ++k) {
                    double c = std::cos(a * k), sn = std::sin(a * k);
                    double xr = re[i + k + len / 2] * c - im[i + k + len / 2] * sn;
                    double xi = re[i + k + len / 2] * sn + im[i + k + len / 2] * c;
                    re[i + k + len / 2] = re[i + k] - xr, im[i + k + len / 2] = im[i + k] - xi;
                    re[i + k] += xr, im[i + k] += xi;
                }
        }
        for (int k = 0; k < kFft / 2; ++k)
            power[k] += re[k] * re[k] + im[k] * im[k];
    }
    for (double& p : power)
        p /= static_cast<double>(std::max<size_t>(windows, 1));
    return power;
}

// The power of the octave from `low` to twice it, in dB.
double Octave(const std::vector<double>& power, double low) {
    double hz = static_cast<double>(kRate) / kFft, sum = 0;
    int from = static_cast<int>(std::ceil(low / hz)),
        to = static_cast<int>(std::floor(2 * low / hz));
    for (int k = from; k <= to; ++k)
        sum += power[k];
    return Db(sum);
}

// One character per second: the 1 s loudness from -40 LUFS (' ') up to -8 ('#').
std::string Curve(const std::vector<double>& k) {
    static const char kSteps[] = " .:-=+*%@#";
    std::string s;
    for (size_t i = 0; i + 10 <= k.size(); i += 10) {
        double l = Lufs(Window(k, i, 10));
        int step = static_cast<int>(std::lround((l + 40) / 32 * 9));
        s += kSteps[std::clamp(step, 0, 9)];
    }
    return s;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& pcm, int channels) {
    std::string wav;
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    wav += "RIFF";
    u32(36 + bytes);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(kRate);
    u32(kRate * 2 * channels), u16(static_cast<uint16_t>(2 * channels)), u16(16);
    wav += "data";
    u32(bytes);
    wav.append(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
    if (!WriteWholeFile(path.c_str(), wav.data(), wav.size())) {
        std::fprintf(stderr, "%s\n", WholeFileMessage(path, errno).c_str());
        std::exit(2);
    }
}

// --- the tunes --------------------------------------------------------------------

struct Score {
    std::vector<std::string> sections; // in the order they are written: pattern numbers
    std::vector<std::pair<std::string, std::string>> tracks; // name, kind; one a channel
};

Score ReadScore(const std::string& path) {
    std::string text, why;
    if (!ReadTextFile(path, &text, &why)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), why.c_str());
        std::exit(2);
    }
    Score s;
    for (const std::string& line : SplitLines(text)) {
        std::istringstream l(line);
        std::string key, name, kind;
        l >> key >> name >> kind;
        if (key == "section") s.sections.push_back(name);
        if (key == "track") s.tracks.push_back({name, kind});
    }
    return s;
}

struct Render {
    std::vector<int16_t> pcm;      // stereo
    std::vector<int> blockOrder;   // the order entry each 100 ms block starts in
    std::vector<int16_t> after;    // the first 100 ms after the loop, for the seam
    std::map<int, size_t> firstAt; // where each order entry first plays, in frames
};

// The module until it loops, with every channel muted but those `keep` allows.
Render RenderTune(const std::string& path, const std::vector<bool>& keep) {
    Render r;
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module(ctx, path.c_str()) != 0) {
        std::fprintf(stderr, "%s: libxmp cannot load it\n", path.c_str());
        std::exit(2);
    }
    xmp_start_player(ctx, kRate, 0);
    for (size_t ch = 0; ch < keep.size(); ++ch)
        xmp_channel_mute(ctx, static_cast<int>(ch), keep[ch] ? 0 : 1);
    xmp_frame_info fi;
    while (xmp_play_frame(ctx) == 0) {
        xmp_get_frame_info(ctx, &fi);
        const int16_t* s = static_cast<const int16_t*>(fi.buffer);
        if (fi.loop_count > 0) {
            r.after.insert(r.after.end(), s, s + fi.buffer_size / 2);
            if (r.after.size() >= 2 * kBlock) break;
            continue;
        }
        size_t before = r.pcm.size() / 2;
        r.firstAt.emplace(fi.pos, before);
        r.pcm.insert(r.pcm.end(), s, s + fi.buffer_size / 2);
        for (size_t f = before; f < r.pcm.size() / 2; ++f)
            if (f % kBlock == 0) r.blockOrder.push_back(fi.pos);
    }
    xmp_end_player(ctx);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    return r;
}

struct Part {
    const char* name;
    double lufs = -120, rms = -120;
};

struct TuneFigures {
    std::string rhythm;                  // the melody's commonest half-bar, its notes' rows
    int loopEntry = 0;                   // the order entry the end jumps back to
    std::string form;                    // the section order as letters
    std::vector<std::vector<int>> loops; // chord loops as movements
    std::map<std::string, int> figures;  // bass cells played in an eighth of the bars or more
    double lufs = 0;
};

// The bass's root per bar and its cells, from the module's own patterns.
void ReadPatterns(const std::string& path, int bassChannel, const Score& score, TuneFigures* t) {
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module(ctx, path.c_str()) != 0) std::exit(2);
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    const xmp_module& m = *mi.mod;
    std::map<int, char> letter;
    for (int i = 0; i < m.len; ++i) {
        int p = m.xxo[i];
        if (!letter.count(p)) letter[p] = static_cast<char>('A' + letter.size());
        t->form += letter[p];
    }
    // Where the melody's notes fall, over the order as it plays: on a beat,
    // on the eighth between, on a sixteenth off the beat.
    int onBeat = 0, onEighth = 0, offSixteenth = 0;
    for (int i = 0; i < m.len; ++i)
        for (size_t ch = 0; ch < score.tracks.size(); ++ch) {
            if (score.tracks[ch].second != "lead") continue;
            const xmp_track& tr = *m.xxt[m.xxp[m.xxo[i]]->index[ch]];
            for (int r = 0; r < tr.rows; ++r) {
                int n = tr.event[r].note;
                if (n == 0 || n == XMP_KEY_OFF) continue;
                (r % 4 == 0 ? onBeat : r % 2 == 0 ? onEighth : offSixteenth)++;
            }
        }
    int notes = std::max(1, onBeat + onEighth + offSixteenth);
    std::printf("  melody notes: %d%% on the beat, %d%% on the eighth between, %d%% on a "
                "sixteenth off the beat\n",
                100 * onBeat / notes, 100 * onEighth / notes, 100 * offSixteenth / notes);
    // The lead's rhythm: the rows its notes start on in each half bar (8 rows)
    // with a note, over the order as it plays; the commonest is the tune's own.
    int leadChannel = -1;
    for (size_t ch = 0; ch < score.tracks.size() && leadChannel < 0; ++ch)
        if (score.tracks[ch].second == "lead") leadChannel = static_cast<int>(ch);
    std::map<std::string, int> halves;
    int heard = 0;
    for (int i = 0; i < m.len && leadChannel >= 0; ++i) {
        const xmp_track& tr = *m.xxt[m.xxp[m.xxo[i]]->index[leadChannel]];
        for (int h = 0; h * 8 < tr.rows; ++h) {
            std::string cell;
            for (int r = h * 8; r < h * 8 + 8 && r < tr.rows; ++r) {
                int n = tr.event[r].note;
                if (n != 0 && n != XMP_KEY_OFF)
                    cell += (cell.empty() ? "" : " ") + std::to_string(r - h * 8);
            }
            if (cell.find(' ') != std::string::npos) ++halves[cell], ++heard; // two notes or more
        }
    }
    int most = 0;
    for (auto& [cell, count] : halves)
        if (count > most) most = count, t->rhythm = cell;
    std::printf("  commonest lead half bar of two notes or more: notes on rows %s, %d of %d\n",
                t->rhythm.c_str(), most, heard);
    // The loop: the entry the last one jumps to (the restart position when
    // it jumps nowhere), and the bass's step from the last root into it.
    int& loopEntry = t->loopEntry;
    loopEntry = m.rst;
    auto pattern = [&](int entry) { return m.xxp[m.xxo[entry]]; };
    for (int ch = 0; ch < m.chn; ++ch) {
        const xmp_track& tr = *m.xxt[pattern(m.len - 1)->index[ch]];
        for (int r = 0; r < tr.rows; ++r) {
            const xmp_event& e = tr.event[r];
            if (e.fxt == 0x0B) loopEntry = e.fxp;
            if (e.f2t == 0x0B) loopEntry = e.f2p;
        }
    }
    std::string loopName = static_cast<size_t>(m.xxo[loopEntry]) < score.sections.size()
                               ? score.sections[m.xxo[loopEntry]]
                               : "?";
    int lastRoot = -1, firstRoot = -1;
    if (bassChannel >= 0) {
        const xmp_track& end = *m.xxt[pattern(m.len - 1)->index[bassChannel]];
        for (int r = end.rows - 1; r >= std::max(0, end.rows - 16); --r) // the last bar's first
            if (end.event[r].note && end.event[r].note != XMP_KEY_OFF) lastRoot = end.event[r].note;
        const xmp_track& start = *m.xxt[pattern(loopEntry)->index[bassChannel]];
        for (int r = start.rows - 1; r >= 0; --r)
            if (start.event[r].note && start.event[r].note != XMP_KEY_OFF)
                firstRoot = start.event[r].note;
    }
    int step = lastRoot >= 0 && firstRoot >= 0 ? ((firstRoot - lastRoot) % 12 + 12) % 12 : -1;
    std::printf("  loops to entry %d, section %s; the bass's last note to its first: %d "
                "semitones up\n",
                loopEntry, loopName.c_str(), step);
    if (loopName.rfind("verse", 0) != 0) Miss("the tune loops to " + loopName + ", not a verse");
    if (step != 0 && step != 5 && step != 11)
        Miss("no turnaround into the loop (the bass steps " + std::to_string(step) +
             " semitones up into it, not from its fifth, a semitone over it or its own root)");
    std::map<std::string, int> cells;
    int bars = 0;
    for (int p = 0; p < m.pat && bassChannel >= 0; ++p) {
        const xmp_track& tr = *m.xxt[m.xxp[p]->index[bassChannel]];
        std::vector<int> roots;
        int last = -1;
        for (int bar = 0; bar * 16 < tr.rows; ++bar) {
            int root = -1;
            std::string cell;
            for (int r = bar * 16; r < bar * 16 + 16 && r < tr.rows; ++r) {
                int n = tr.event[r].note;
                if (n == 0) continue;
                if (n == XMP_KEY_OFF) {
                    cell += std::to_string(r - bar * 16) + "-,";
                    continue;
                }
                if (root < 0) root = n;
                cell += std::to_string(r - bar * 16) + ":" + std::to_string(n - root) + ",";
            }
            if (root < 0) root = last;
            if (root >= 0) roots.push_back(root), last = root;
            if (std::count(cell.begin(), cell.end(), ':') >= 3) ++cells[cell], ++bars;
        }
        // The loop: the shortest period of the roots, as movements around it.
        size_t n = roots.size(), period = n;
        for (size_t q = 1; q < n; ++q) {
            bool repeats = n % q == 0;
            for (size_t i = q; i < n && repeats; ++i)
                repeats = roots[i] % 12 == roots[i - q] % 12;
            if (repeats) {
                period = q;
                break;
            }
        }
        std::set<int> pitchClasses;
        for (size_t i = 0; i < period; ++i)
            pitchClasses.insert(roots[i] % 12);
        if (pitchClasses.size() < 3) continue; // a pedal or a swing of two is no progression
        std::vector<int> moves;
        for (size_t i = 0; i < period; ++i)
            moves.push_back(((roots[(i + 1) % period] - roots[i]) % 12 + 12) % 12);
        // Rotated to its smallest form, so a loop started elsewhere is the same loop.
        std::vector<int> best = moves;
        for (size_t s = 1; s < moves.size(); ++s) {
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            best = std::min(best, moves);
        }
        std::printf("  chord loop of section %s: %zu bars, moves",
                    static_cast<size_t>(p) < score.sections.size() ? score.sections[p].c_str()
                                                                   : "?",
                    period);
        for (int v : best)
            std::printf(" %d", v);
        std::printf("\n");
        t->loops.push_back(best);
    }
    for (auto& [cell, count] : cells)
        if (count * 8 >= bars && count >= 4) t->figures[cell] = count;
    std::printf("  form %s; bass figures (an eighth of the bars or more):", t->form.c_str());
    for (auto& [cell, count] : t->figures)
        std::printf(" [%s] %d of %d bars;", cell.c_str(), count, bars);
    std::printf("\n");
    xmp_release_module(ctx);
    xmp_free_context(ctx);
}

TuneFigures ReportTune(int n, const std::string& scorePath, const std::string& modules,
                       const std::string& wavDir) {
    std::string path = modules + "/tune" + std::to_string(n) + ".xm";
    Score score = ReadScore(scorePath);
    std::printf("tune %d\n", n);
    size_t channels = score.tracks.size();
    Render all = RenderTune(path, std::vector<bool>(channels, true));
    Blocks b = Measure(all.pcm, 2);
    TuneFigures t;
    t.lufs = Integrated(b.k, 0, b.k.size());
    Range range = LoudnessRange(b.k);
    int peak = 1;
    for (int16_t s : all.pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::printf("  %.1f s, %.1f LUFS, loudness range %.1f LU (%.1f .. %.1f), peak %.1f dBFS, "
                "RMS %.1f dBFS\n",
                all.pcm.size() / 2.0 / kRate, t.lufs, range.lra, range.low, range.high,
                20 * std::log10(peak / 32768.0), HeardRms(b.plain, 0, b.plain.size()));
    if (!wavDir.empty()) WriteWav(wavDir + "/tune" + std::to_string(n) + ".wav", all.pcm, 2);

    // Mid and side per block, for the width.
    std::vector<double> mid, side;
    for (size_t i = 0; i + kBlock <= all.pcm.size() / 2; i += kBlock) {
        double m = 0, s = 0;
        for (size_t j = i; j < i + kBlock; ++j) {
            double l = all.pcm[2 * j], r = all.pcm[2 * j + 1];
            m += (l + r) * (l + r) / 4;
            s += (l - r) * (l - r) / 4;
        }
        mid.push_back(m), side.push_back(s);
    }

    // The sections as they play: runs of blocks in one order entry.
    struct Span {
        std::string name;
        size_t from, to;
    };
    std::vector<Span> spans;
    std::map<std::string, int> seen;
    xmp_context ctx = xmp_create_context();
    xmp_load_module(ctx, path.c_str());
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    for (size_t i = 0; i < b.k.size() && i < all.blockOrder.size(); ++i) {
        int pos = all.blockOrder[i];
        if (spans.empty() || all.blockOrder[i - 1] != pos) {
            int pat = mi.mod->xxo[pos];
            std::string name =
                pat < static_cast<int>(score.sections.size()) ? score.sections[pat] : "?";
            int k = ++seen[name];
            spans.push_back({k > 1 ? name + "#" + std::to_string(k) : name, i, i + 1});
        } else {
            spans.back().to = i + 1;
        }
    }
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    const Span *loud = nullptr, *quiet = nullptr, *narrow = nullptr;
    double loudL = -200, quietL = 200, narrowW = 200;
    std::printf("  sections:");
    for (const Span& s : spans) {
        double l = Integrated(b.k, s.from, s.to);
        double w = Db(Window(side, s.from, s.to - s.from)) - Db(Window(mid, s.from, s.to - s.from));
        std::printf(" %s %.1f;", s.name.c_str(), l);
        if (s.to - s.from < 20) continue; // under 2 s: a pick-up, not a section
        if (l > loudL) loudL = l, loud = &s;
        if (l < quietL) quietL = l, quiet = &s;
        if (w < narrowW) narrowW = w, narrow = &s;
    }
    if (!loud) {
        std::fprintf(stderr, "%s: no section of 2 s or more\n", path.c_str());
        std::exit(2);
    }
    std::printf("\n  loudest %s %.1f LUFS, quietest %s %.1f LUFS: %.1f dB apart\n",
                loud->name.c_str(), loudL, quiet->name.c_str(), quietL, loudL - quietL);
    bool dip = false; // a section 6 to 10 dB under the loudest: a drop, not a gap
    for (const Span& s : spans)
        if (s.to - s.from >= 20) {
            double under = loudL - Integrated(b.k, s.from, s.to);
            dip |= under >= 6 && under <= 10;
        }
    if (!dip) Miss("no section 6 to 10 dB under the loudest");
    // The lift: the first chorus (a section called chorus or hook) over the
    // verse before it, and the last chorus the loudest section.
    auto base = [](const std::string& n) { return n.substr(0, n.find('#')); };
    auto isChorus = [&](const Span& s) {
        std::string n = base(s.name);
        return n.find("chorus") != std::string::npos || n.rfind("hook", 0) == 0;
    };
    const Span *firstChorus = nullptr, *verseBefore = nullptr, *lastChorus = nullptr;
    for (const Span& s : spans) {
        if (s.to - s.from < 20) continue;
        if (isChorus(s)) {
            if (!firstChorus) firstChorus = &s;
            lastChorus = &s;
        } else if (base(s.name).rfind("verse", 0) == 0 && !firstChorus) {
            verseBefore = &s;
        }
    }
    if (firstChorus && verseBefore) {
        double lift = Integrated(b.k, firstChorus->from, firstChorus->to) -
                      Integrated(b.k, verseBefore->from, verseBefore->to);
        std::printf("  %s over %s: %+.1f LU; the last chorus, %s, %.1f LU under the loudest\n",
                    firstChorus->name.c_str(), verseBefore->name.c_str(), lift,
                    lastChorus->name.c_str(),
                    loudL - Integrated(b.k, lastChorus->from, lastChorus->to));
        if (lift < 3) Miss("the first chorus not 3 LU over the verse before it");
        if (lastChorus != loud) Miss("the last chorus not the loudest section");
    } else {
        Miss("no verse before a chorus (sections called verse..., chorus... or hook...)");
    }
    // Holes: 400 ms more than 10 LU under the ten seconds around them, past
    // the first section.
    int holes = 0;
    double deepest = 0, deepestAt = 0;
    for (size_t i = spans.size() > 1 ? spans[1].from : 0; i + 4 <= b.k.size(); ++i) {
        size_t from = i >= 48 ? i - 48 : 0;
        double around = Lufs(Window(b.k, from, std::min(b.k.size(), i + 52) - from));
        double under = around - Lufs(Window(b.k, i, 4));
        if (under > deepest) deepest = under, deepestAt = i / 10.0;
        holes += under > 10;
    }
    std::printf("  deepest 400 ms: %.1f LU under the ten seconds around, at %.1f s\n", deepest,
                deepestAt);
    if (holes) Miss("400 ms more than 10 LU under the ten seconds around them");
    double seconds = all.pcm.size() / 2.0 / kRate;
    if (seconds < 110 || seconds > 180)
        Miss("the tune lasts under 1:50 or over 3:00 before it loops");
    double width = Db(Window(side, 0, side.size())) - Db(Window(mid, 0, mid.size()));
    std::vector<double> spectrum = Spectrum(all.pcm);
    double mids = Octave(spectrum, 500);
    std::printf("  the bottom: the 63 Hz octave %+.1f dB, the 125 Hz octave %+.1f dB against the "
                "500 Hz..1 kHz octave\n",
                Octave(spectrum, 44.2) - mids, Octave(spectrum, 88.4) - mids);
    std::printf("  side %.1f dB under mid; narrowest %s, %.1f dB under\n", -width,
                narrow->name.c_str(), -narrowW);

    // The parts alone.
    Part parts[] = {{"melody"}, {"bass"}, {"drums"}, {"chords"}};
    const char* kinds[] = {"lead", "bass", "drums", "comp"};
    for (int k = 0; k < 4; ++k) {
        std::vector<bool> keep(channels, false);
        bool any = false;
        for (size_t ch = 0; ch < channels; ++ch) {
            keep[ch] = score.tracks[ch].second == kinds[k];
            any |= keep[ch];
        }
        if (!any) continue;
        Blocks pb = Measure(RenderTune(path, keep).pcm, 2);
        parts[k].lufs = Integrated(pb.k, 0, pb.k.size());
        parts[k].rms = HeardRms(pb.plain, 0, pb.plain.size());
    }
    std::printf("  alone (LUFS / RMS dBFS where heard):");
    for (const Part& p : parts)
        std::printf(" %s %.1f / %.1f;", p.name, p.lufs, p.rms);
    std::printf("\n  melody over bass %.1f LU, over drums %.1f LU\n", parts[0].lufs - parts[1].lufs,
                parts[0].lufs - parts[2].lufs);
    if (parts[0].lufs - parts[1].lufs < 3 || parts[0].lufs - parts[2].lufs < 3)
        Miss("the melody not 3 LU over bass and drums");
    std::printf("  1 s loudness (' ' -40 LUFS .. '#' -8):\n  |%s|\n", Curve(b.k).c_str());

    int bass = -1;
    for (size_t ch = 0; ch < channels; ++ch)
        if (score.tracks[ch].second == "bass" && bass < 0) bass = static_cast<int>(ch);
    ReadPatterns(path, bass, score, &t);
    // The seam: the largest sample step around the jump back against the median.
    std::vector<int> steps;
    for (size_t i = 2; i < all.pcm.size(); i += 2 * 7)
        steps.push_back(std::abs(all.pcm[i] - all.pcm[i - 2]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2),
                     steps.end());
    int median = std::max(1, steps[steps.size() / 2]), seam = 0;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                     steps.end());
    int rare = steps[steps.size() * 999 / 1000];
    std::vector<int16_t> around(all.pcm.end() - 2 * 441, all.pcm.end());
    around.insert(around.end(), all.after.begin(),
                  all.after.begin() + std::min<long>(2 * 441, static_cast<long>(all.after.size())));
    for (size_t i = 2; i < around.size(); ++i)
        seam = std::max(seam, std::abs(around[i] - around[i - 2]));
    // The same where the loop's section first comes in, the way the seam should sound.
    int entry = 0;
    size_t at = all.firstAt.count(t.loopEntry) ? 2 * all.firstAt[t.loopEntry] : 0;
    for (size_t i = std::max<size_t>(at, 2 * 441 + 2) - 2 * 441;
         i < at + 2 * 441 && i < all.pcm.size(); ++i)
        entry = std::max(entry, std::abs(all.pcm[i] - all.pcm[i - 2]));
    std::printf("  the seam: the largest step within 10 ms of it %d, %.1f times the median step "
                "(one step in a thousand is over %.1f times; where the loop's section first "
                "comes in %.1f times)\n",
                seam, static_cast<double>(seam) / median, static_cast<double>(rare) / median,
                static_cast<double>(entry) / median);
    if (seam > rare && seam > entry * 3 / 2)
        Miss("a step at the seam rarer than one in a thousand of the tune's own and over "
             "half as large again as where the loop's section first comes in");
    return t;
}

void CompareTunes(const std::vector<TuneFigures>& t) {
    std::printf("the %zu tunes\n", t.size());
    double lo = 0, hi = -200;
    for (const TuneFigures& f : t)
        lo = std::min(lo, f.lufs), hi = std::max(hi, f.lufs);
    std::printf("  loudness %.1f .. %.1f LUFS, %.1f LU apart\n", lo, hi, hi - lo);
    if (hi - lo > 1) Miss("the tunes more than 1 LU apart");
    for (size_t a = 0; a < t.size(); ++a)
        for (size_t b = a + 1; b < t.size(); ++b) {
            std::string pair = "tunes " + std::to_string(a + 1) + " and " + std::to_string(b + 1);
            std::set<std::vector<int>> shared;
            for (const auto& la : t[a].loops)
                for (const auto& lb : t[b].loops)
                    if (la == lb) shared.insert(la);
            for (const auto& l : shared) {
                std::ostringstream moves;
                for (int v : l)
                    moves << ' ' << v;
                Miss(pair + " share the chord loop of moves" + moves.str());
            }
            for (const auto& [cell, count] : t[a].figures)
                if (t[b].figures.count(cell)) Miss(pair + " share the bass figure [" + cell + "]");
            if (t[a].form == t[b].form) Miss(pair + " share the form " + t[a].form);
            if (t[a].rhythm == t[b].rhythm)
                Miss(pair + " share their commonest lead half bar (rows " + t[a].rhythm + ")");
        }
}

// --- the intro song -----------------------------------------------------------------

void ReportSid(const std::string& path, const std::string& wavDir, double tunesLufs) {
    std::printf("the intro song (song 3)\n");
    std::string file, why;
    if (!ReadFileAtMost(path, 65536 + 1024, &file, &why)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), why.c_str());
        std::exit(2);
    }
    const std::vector<unsigned char> bytes(file.begin(), file.end());
    SidTune tune(bytes.data(), static_cast<uint_least32_t>(bytes.size()));
    ReSIDfpBuilder builder("vortella-music-report");
    sidplayfp engine;
    SidEngineSetUp(engine, builder);
    if (bytes.empty() || !tune.getStatus() || !tune.selectSong(3) || !engine.load(&tune)) {
        std::fprintf(stderr, "%s: not a tune the player can play\n", path.c_str());
        std::exit(2);
    }
    const int seconds = 200, frames = seconds * 50; // twice the longest loop it looks for
    std::vector<int16_t> pcm;
    std::vector<std::vector<uint8_t>> regs;
    short frame[882];
    for (int f = 0; f < frames; ++f) {
        unsigned got = engine.play(frame, 882);
        pcm.insert(pcm.end(), frame, frame + got);
        uint8_t r[32];
        engine.getSidStatus(0, r);
        regs.emplace_back(r, r + 25);
    }
    // The loop: the shortest period with which the last half of the registers
    // repeats. The machine's frame (50.12 Hz) drifts against these 882-sample
    // snapshots, and a snapshot may fall inside a play call, so a snapshot
    // matches one a period back or a frame either side, and nine in ten matching
    // make the loop (a wrong period matches fewer than two in three).
    int period = 0;
    for (int p = 50; p <= frames / 2 && !period; ++p) {
        int same = 0;
        for (int i = frames - p; i < frames - 1; ++i)
            same +=
                regs[i] == regs[i - p] || regs[i] == regs[i - p - 1] || regs[i] == regs[i - p + 1];
        if (same * 10 >= p * 9) period = p;
    }
    std::printf("  loop %.1f s\n", period / 50.0);
    if (period < 60 * 50) Miss("the intro song loops before 60 s");
    int span = period ? period : frames;
    int from = frames - span;
    std::set<int> cutoffs, modes, routes;
    int cutoffMoves = 0, noiseHits[3] = {}, starts = 0, restarted = 0;
    for (int i = std::max(from, 2); i < frames; ++i) {
        const auto& r = regs[i];
        const auto& p = regs[i - 1];
        int cutoff = (r[0x15] & 7) | r[0x16] << 3;
        cutoffs.insert(cutoff);
        cutoffMoves += cutoff != ((p[0x15] & 7) | p[0x16] << 3);
        modes.insert(r[0x18]);
        routes.insert(r[0x17]);
        for (int v = 0; v < 3; ++v) {
            int c = r[7 * v + 4], pc = p[7 * v + 4];
            if ((c & 1) && !(pc & 1)) {
                ++starts;
                if (c & 0x80) ++noiseHits[v];
                // A hard restart: the gate off the frame before, the release
                // at its shortest, so the envelope starts from zero.
                if ((p[7 * v + 6] & 0x0F) == 0) ++restarted;
            }
        }
    }
    auto list = [](const std::set<int>& s) {
        std::string out;
        for (int v : s) {
            char b[8];
            std::snprintf(b, sizeof b, "$%02X ", v);
            out += b;
        }
        return out;
    };
    std::printf("  filter cutoff: %zu values ($%03X .. $%03X), changed in %d of %d frames\n",
                cutoffs.size(), *cutoffs.begin(), *cutoffs.rbegin(), cutoffMoves, span);
    std::printf("  resonance and routing ($D417): %s\n  mode and volume ($D418): %s\n",
                list(routes).c_str(), list(modes).c_str());
    std::printf("  notes struck with noise: voice 1 %d, voice 2 %d, voice 3 %d\n", noiseHits[0],
                noiseHits[1], noiseHits[2]);
    std::printf("  note starts after a hard restart: %d of %d\n", restarted, starts);
    if (cutoffs.size() < 8) Miss("the filter does not move");
    // On a 6581 the filter changes a bass's tone only from about $04 to $40.
    if (*cutoffs.rbegin() >> 3 > 0x40)
        Miss("the filter's cutoff over $40, where a 6581's bass does not change");
    if (modes.size() > 1) Miss("the master volume written with new values mid-song");
    // The pulse width of the lead (voice 3): swept up and down, never jumping back.
    int rises = 0, falls = 0, jumps = 0;
    for (int i = std::max(from, 1); i < frames; ++i) {
        int w = (regs[i][0x10] | (regs[i][0x11] & 15) << 8);
        int pw = (regs[i - 1][0x10] | (regs[i - 1][0x11] & 15) << 8);
        rises += w > pw, falls += w<pw, jumps += std::abs(w - pw)> 0x100;
    }
    std::printf("  lead pulse width: up in %d frames, down in %d, jumps of 1/16 or more %d\n",
                rises, falls, jumps);
    if (jumps || falls * 4 < rises) Miss("the lead's pulse width not swept up and down");
    if (noiseHits[0] + noiseHits[1] + noiseHits[2] < 16) Miss("no noise drums");
    std::vector<int16_t> loop(pcm.begin() + static_cast<long>(from) * 882, pcm.end());
    Blocks b = Measure(loop, 1);
    Range range = LoudnessRange(b.k);
    double lufs = Integrated(b.k, 0, b.k.size());
    std::printf("  one loop: %.1f LUFS, %.1f LU from the tunes' mean, loudness range %.1f LU "
                "(%.1f .. %.1f)\n",
                lufs, lufs - tunesLufs, range.lra, range.low, range.high);
    if (std::abs(lufs - tunesLufs) > 1.5) Miss("the intro song not within 1.5 LU of the tunes");
    // Dips: a run of 2 ms windows 15 dB or more under the 20..100 ms either
    // side, 4 ms or longer: a moment all three voices are silent.
    const size_t w = 88;
    std::vector<double> power;
    for (size_t i = 0; i + w <= loop.size(); i += w) {
        double sum = 0;
        for (size_t j = i; j < i + w; ++j)
            sum += static_cast<double>(loop[j]) * loop[j];
        power.push_back(sum / w + 1);
    }
    int dips = 0;
    double deepest = 0, deepestAt = 0;
    for (size_t i = 50; i + 50 < power.size();) {
        double around = 0;
        for (size_t j = 10; j <= 50; ++j)
            around += power[i - j] + power[i + j];
        around /= 82;
        size_t run = i;
        double low = power[i];
        while (run < power.size() && Db(power[run]) < Db(around) - 15)
            low = std::min(low, power[run]), ++run;
        if (run - i >= 2) {
            ++dips;
            if (Db(around) - Db(low) > deepest)
                deepest = Db(around) - Db(low), deepestAt = i * w / 44100.0;
            i = run;
        } else {
            ++i;
        }
    }
    std::printf("  dips (4 ms or more, 15 dB under the 100 ms around): %d, the deepest %.0f dB "
                "at %.2f s\n",
                dips, deepest, deepestAt);
    if (dips) Miss("the intro song falls silent in dips");
    std::printf("  1 s loudness (' ' -40 LUFS .. '#' -8):\n  |%s|\n", Curve(b.k).c_str());
    if (!wavDir.empty()) WriteWav(wavDir + "/intro.wav", loop, 1);
}

} // namespace

int main(int argc, char** argv) {
    std::string wavDir;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            checking = true;
        else if (a == "--wav" && i + 1 < argc)
            wavDir = argv[++i];
        else
            args.push_back(a);
    }
    if (args.size() != 3) {
        std::fprintf(
            stderr,
            "usage: vortella-music-report [--check] [--wav DIR] SCORES MODULES INTRO.sid\n");
        return 2;
    }
    // The tunes as the build listed them: tune n's score is the n-th name's.
    std::string list, why;
    const std::string listPath = args[1] + "/tunes.txt";
    if (!ReadTextFile(listPath, &list, &why)) {
        std::fprintf(stderr, "%s:0: cannot be read: %s\n", listPath.c_str(), why.c_str());
        return 1;
    }
    std::vector<TuneFigures> tunes;
    for (const std::string& name : SplitLines(list))
        if (!name.empty())
            tunes.push_back(ReportTune(static_cast<int>(tunes.size()) + 1,
                                       args[0] + "/" + name + ".score", args[1], wavDir));
    CompareTunes(tunes);
    double mean = 0;
    for (const TuneFigures& t : tunes)
        mean += t.lufs / static_cast<double>(tunes.size());
    ReportSid(args[2], wavDir, mean);
    std::printf("%d figures miss their aim\n", failures);
    return checking && failures ? 1 : 0;
}

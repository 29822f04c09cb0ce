// vortella-xmcompose SCORE OUT.xm
//
// Turns a score into an XM module (version 0x0104, 31 instrument slots,
// restart position 0, 4, 6 or 8 channels), making every sample itself. The
// score language, its lines, ranges and checks, is described in
// docs/score-language.md; a change to what a score may say goes there too.
// Every fault stops the run with "SCORE:LINE: reason" and no module.
#include "tools/xmcompose/xmcompose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/format/cp437.h"
#include "tools/common/text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kInstrumentSlots = 31;
constexpr int kKeyOff = 97;
constexpr int kMaxRows = 256;     // rows of a section (an XM pattern)
constexpr int kMaxOrder = 256;    // entries in the order table
constexpr int kMaxSections = 256; // patterns

const char* scorePath = "";
int lineNo = 0;

// Making the samples is the one task of the composer that can take long. A
// score may ask for at most kToneSteps steps (one harmonic of one layer for
// one sample of a tone, one sample of a drum), six times what the richest
// tune asks for, so a slip
// such as cycles=1000 on many instruments stops at once rather than keeping
// the build busy for minutes.
constexpr long long kToneSteps = 40000000;
long long toneSteps = 0;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", scorePath, lineNo, ShownInMessage(why).c_str());
    XmcomposeStop();
}

// The edits that turn `a` into `b`: a letter put in, left out, changed, or
// two neighbours swapped ("gaet" is one from "gate").
int EditDistance(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// " (did you mean "WORD"?)" for the known word nearest a misspelt one, when
// one is near: one edit from a word of three or four letters, two from a
// longer one, or the start of it ("volume" for "vol"); otherwise nothing
// (any word of one or two letters is one edit from many).
std::string DidYouMean(const std::string& word, const std::vector<std::string>& known) {
    const int reach = word.size() <= 2 ? 0 : word.size() <= 4 ? 1 : 2;
    std::string best;
    int bestDistance = reach + 1;
    for (const std::string& k : known) {
        int distance = EditDistance(word, k);
        if (distance > reach && k.size() >= 3 && word.compare(0, k.size(), k) == 0)
            distance = reach;
        if (distance < bestDistance) best = k, bestDistance = distance;
    }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

void SpendToneSteps(long long steps) {
    toneSteps += steps;
    if (toneSteps > kToneSteps)
        Fail("the instruments so far ask for " + std::to_string(toneSteps) +
             " tone steps, over the " + std::to_string(kToneSteps) +
             " a score may (fewer layers, harmonics, cycles, zones or a shorter sweep)");
}

// --- synthesis ----------------------------------------------------------------

struct Sample {
    std::vector<double> wave;
    int loopStart = 0, loopLength = 0; // in samples; 0 length: no loop
    int relNote = 0;
};

struct Envelope {
    std::vector<std::pair<int, int>> points; // ticks, level
    int sustain = -1, loopFrom = -1, loopTo = -1;
};

struct Instrument {
    std::string name;
    std::vector<Sample> samples;
    int firstZoneNote = 0; // notes from here up use sample 1, an octave on sample 2 ...
    int volume = 64, pan = 128, bits = 8;
    Envelope env, penv;
    int fade = 0;
    int vibDepth = 0, vibRate = 0;
};

uint32_t noiseState = 1;
double Noise() {
    noiseState = noiseState * 1664525u + 1013904223u;
    return static_cast<int32_t>(noiseState) / 2147483648.0;
}

// A number of the score within lo..hi, or a fault naming `what` and the range.
[[noreturn]] void OutOfRange(const std::string& what, const char* kind, const char* range,
                             const std::string& text) {
    Fail(what + " wants " + kind + " " + range + ", not \"" + text + "\"");
}
int IntIn(const std::string& what, const std::string& text, int lo, int hi) {
    int v = 0;
    const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    if (!ParseInt(text, lo, hi, &v)) OutOfRange(what, "a whole number", range.c_str(), text);
    return v;
}
int HexIn(const std::string& what, const std::string& text, int lo, int hi) {
    int v = 0;
    char range[32];
    std::snprintf(range, sizeof range, "%X..%X", lo, hi);
    if (!ParseHex(text, lo, hi, &v)) OutOfRange(what, "a hex number", range, text);
    return v;
}
double RealIn(const std::string& what, const std::string& text, double lo, double hi) {
    double v = 0;
    char range[64];
    std::snprintf(range, sizeof range, "%g..%g", lo, hi);
    if (!ParseReal(text, lo, hi, &v)) OutOfRange(what, "a number", range, text);
    return v;
}

struct Options {
    std::map<std::string, std::string> v;
    std::vector<std::string> names; // as the line gives them
    // An option's value within lo..hi; `def` when it is left out.
    const std::string* Given(const std::string& k) const {
        auto it = v.find(k);
        return it == v.end() ? nullptr : &it->second;
    }
    int Int(const std::string& k, int def, int lo, int hi) const {
        return Given(k) ? IntIn(k, *Given(k), lo, hi) : def;
    }
    int HexNum(const std::string& k, int def, int lo, int hi) const {
        return Given(k) ? HexIn(k, *Given(k), lo, hi) : def;
    }
    double Real(const std::string& k, double def, double lo, double hi) const {
        return Given(k) ? RealIn(k, *Given(k), lo, hi) : def;
    }
    // A real number where no tighter range applies.
    double Num(const std::string& k, double def) const { return Real(k, def, -1e6, 1e6); }
    std::string Str(const std::string& k, const std::string& def) const {
        auto it = v.find(k);
        return it == v.end() ? def : it->second;
    }
};

// The weight of harmonic k in a wave of the given shape and pulse width.
double ShapeWeight(const std::string& shape, int k, double duty) {
    if (shape == "saw") return 1.0 / k;
    if (shape == "soft") return 1.0 / (static_cast<double>(k) * k);
    return std::sin(kPi * k * duty) / k; // pulse
}

// Harmonic k at `angle` (k times the fundamental's phase) in its shape's own
// phase: a saw's harmonics are sines, a pulse's cosines about the middle of
// its high part. Summed in sine phase a pulse would be a spiky wave of the
// same spectrum (8 dB of crest where a square has none) and sound thin.
double HarmonicAt(const std::string& shape, int k, double duty, double angle) {
    if (shape == "pulse") return std::cos(angle - kPi * k * duty);
    return std::sin(angle);
}

// A tone from harmonics. The wave repeats every `period` samples per cycle;
// `cycles` cycles make the loop, so every layer (a whole number of cycles
// apart) and every brightness wobble repeats without a seam.
std::vector<double> Additive(int period, int cycles, const std::string& shape, double duty,
                             double bright, int harm, int layers, int spread, int wobble) {
    int n = period * cycles;
    std::vector<double> w(n, 0.0);
    for (int l = 0; l < layers; ++l) {
        int c = cycles + (l - (layers - 1) / 2) * spread;
        if (layers == 2) c = cycles + l * spread;
        double phase = Noise() * kPi;
        for (int k = 1; k <= harm; ++k) {
            double base = ShapeWeight(shape, k, duty);
            if (base == 0) continue;
            for (int i = 0; i < n; ++i) {
                double b = bright;
                if (wobble) b *= 0.55 + 0.45 * std::cos(2 * kPi * wobble * i / n + l);
                double weight = base * std::exp(-(k - 1) / (b * harm + 1e-6));
                w[i] +=
                    weight * HarmonicAt(shape, k, duty,
                                        2 * kPi * k * c * static_cast<double>(i) / n + phase * k);
            }
        }
    }
    return w;
}

// A tone whose brightness moves from `from` to `to` over `samples` samples
// (filter-like), followed by a loop of 16 cycles at the final brightness.
std::vector<double> Sweep(int period, const std::string& shape, double duty, double from, double to,
                          int samples, int harm, int* loopStart) {
    int head = (samples / period + 1) * period;
    int n = head + period * 16;
    std::vector<double> w(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double t = std::min(1.0, static_cast<double>(i) / head);
        double b = to + (from - to) * std::exp(-4.0 * t) * (1 - t);
        double v = 0;
        for (int k = 1; k <= harm; ++k)
            v += ShapeWeight(shape, k, duty) * std::exp(-(k - 1) / (b * harm + 1e-6)) *
                 HarmonicAt(shape, k, duty, 2 * kPi * k * i / period);
        w[i] = v;
    }
    *loopStart = head;
    return w;
}

// Two-operator FM with a whole-number ratio: the index falls to a fifth of
// its start over `samples`, then 16 cycles at the last index loop.
std::vector<double> Fm(int period, int ratio, double index, int samples, int* loopStart) {
    int head = (samples / period + 1) * period;
    int n = head + period * 16;
    std::vector<double> w(n);
    for (int i = 0; i < n; ++i) {
        double t = std::min(1.0, static_cast<double>(i) / head);
        double ix = index * (0.2 + 0.8 * std::exp(-3.0 * t) * (1 - t));
        double ph = 2 * kPi * i / period;
        w[i] = std::sin(ph + ix * std::sin(ratio * ph));
    }
    *loopStart = head;
    return w;
}

std::vector<int> PadTones(const std::string& q) {
    if (q == "maj") return {0, 4, 7, 12};
    if (q == "min") return {0, 3, 7, 12};
    if (q == "sus4") return {0, 5, 7, 12};
    if (q == "sus2") return {0, 2, 7, 12};
    if (q == "7") return {0, 4, 7, 10};
    if (q == "m7") return {0, 3, 7, 10};
    if (q == "maj7") return {0, 4, 7, 11};
    Fail("unknown pad chord " + q);
}

// A chord in one sample: each tone against a twin one cycle off (a slow
// chorus), the upper harmonics swelling and ebbing at their own pace over
// the loop, so the pad changes colour as it holds.
std::vector<double> Pad(const std::string& q, double bright, int harm, int wobble) {
    const int rootCycles = 480, period = 32;
    int n = period * rootCycles;
    std::vector<double> w(n, 0.0);
    for (int t : PadTones(q)) {
        double c0 = std::round(rootCycles * std::pow(2.0, t / 12.0));
        for (double c : {c0, c0 + 1}) {
            double phase = Noise() * kPi;
            for (int k = 1; k <= harm; ++k) {
                double weight = std::exp(-(k - 1) / (bright * harm)) / k;
                double lfoPhase = Noise() * kPi;
                int rate = wobble + (k % 3);
                for (int i = 0; i < n; ++i) {
                    double colour =
                        k == 1 ? 1.0 : 0.5 + 0.5 * std::sin(2 * kPi * rate * i / n + lfoPhase);
                    w[i] += weight * colour *
                            std::sin(2 * kPi * k * c * static_cast<double>(i) / n + phase * k);
                }
            }
        }
    }
    return w;
}

// --- drums --------------------------------------------------------------------

// A one-pole low-pass and high-pass, enough to colour noise.
struct Pole {
    double y = 0;
    double Low(double x, double a) { return y += a * (x - y); }
};

// A two-pole high-pass (Butterworth) at `hz`: takes out the rumble under a
// drum that no speaker plays and that would only fill the mix.
void HighPass(std::vector<double>* w, double rate, double hz) {
    double k = std::tan(kPi * hz / rate), q = std::sqrt(0.5);
    double a0 = 1 + k / q + k * k;
    double b0 = 1 / a0, a1 = 2 * (k * k - 1) / a0, a2 = (1 - k / q + k * k) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : *w) {
        double y = b0 * (v - 2 * x1 + x2) - a1 * y1 - a2 * y2;
        x2 = x1, x1 = v, y2 = y1, y1 = y;
        v = y;
    }
}

double Saturate(double x, double drive) {
    return std::tanh(drive * x) / std::tanh(drive);
}

// The drums of one kit. Rates: 33452 Hz (played at C-4, two octaves above
// 8363 Hz), the chip kit 16726 Hz.
std::vector<double> Drum(const std::string& kit, const std::string& kind, double rate) {
    double seconds = 0.3;
    std::map<std::string, double> len = {{"kick", 0.4},   {"snare", 0.3}, {"clap", 0.3},
                                         {"rim", 0.06},   {"hat", 0.07},  {"openhat", 0.3},
                                         {"shaker", 0.1}, {"tom", 0.4},   {"crash", 1.1},
                                         {"swish", 0.45}, {"tin", 0.35},  {"clank", 0.7}};
    if (!len.count(kind)) Fail("unknown drum " + kind);
    seconds = len[kind];
    if (kit == "chip") seconds *= 0.6;
    if (kit == "heavy" && kind == "snare") seconds *= 1.4;
    if (kit == "heavy" && kind == "kick") seconds = 0.36; // done well before the next beat
    int n = static_cast<int>(seconds * rate);
    SpendToneSteps(n);
    std::vector<double> w(n, 0.0);
    double phase = 0, ph2 = 0;
    Pole a, b;
    uint32_t lfsr = 0x7FFF;
    double held = 0;
    // Metal: six square waves at inharmonic ratios, the classic machine hat.
    const double metal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    auto squares = [&](int i, double scale) {
        double s = 0;
        for (double f : metal)
            s += std::fmod(i * f * scale / rate, 1.0) < 0.5 ? 1 : -1;
        return s / 6;
    };
    auto chipNoise = [&](int i, int stepEvery, bool shortMode) {
        if (i % stepEvery == 0) {
            int bit = ((lfsr ^ (lfsr >> (shortMode ? 6 : 1))) & 1);
            lfsr = (lfsr >> 1) | (bit << 14);
            held = (lfsr & 1) ? 1.0 : -1.0;
        }
        return held;
    };
    for (int i = 0; i < n; ++i) {
        double t = i / rate, v = 0;
        if (kit == "electronic") {
            if (kind == "kick") {
                phase += 2 * kPi * (50 + 190 * std::exp(-t / 0.018)) / rate;
                v = Saturate(std::sin(phase) * std::exp(-t / 0.22), 1.6) +
                    0.5 * Noise() * std::exp(-t / 0.0015);
            } else if (kind == "snare" || kind == "clap") {
                double burst = 0;
                for (double at : {0.0, 0.011, 0.022})
                    if (t >= at) burst += std::exp(-(t - at) / 0.004);
                double nz = Noise();
                double band = a.Low(nz, 0.5) - b.Low(a.y, 0.5); // a band around the middle
                double body = kind == "snare" ? 0.6 * std::sin(phase += 2 * kPi * 190 / rate) *
                                                    std::exp(-t / 0.05)
                                              : 0;
                v = (kind == "clap" ? burst * 0.7 : 0.3 * std::exp(-t / 0.01)) * nz * 0.6 +
                    band * 2.2 * std::exp(-t / (kind == "clap" ? 0.09 : 0.08)) + body;
            } else if (kind == "hat" || kind == "openhat") {
                double m = squares(i, 1.0 * 8);
                double hp = m - a.Low(m, 0.3);
                v = hp * std::exp(-t / (kind == "hat" ? 0.018 : 0.11)) +
                    0.3 * Noise() * std::exp(-t / 0.01);
            } else if (kind == "tom") {
                phase += 2 * kPi * (90 + 110 * std::exp(-t / 0.06)) / rate;
                v = std::sin(phase) * std::exp(-t / 0.16);
            } else if (kind == "crash") {
                double m = squares(i, 11.0) + 0.6 * Noise();
                v = (m - a.Low(m, 0.2)) * std::exp(-t / 0.4);
            } else {
                Fail("the electronic kit has no " + kind);
            }
        } else if (kit == "brushed") {
            double attack = std::min(1.0, t / 0.004);
            if (kind == "kick") {
                phase += 2 * kPi * (52 + 30 * std::exp(-t / 0.04)) / rate;
                v = std::sin(phase) * std::min(1.0, t / 0.006) * std::exp(-t / 0.18);
                v = a.Low(v, 0.25);
            } else if (kind ==
                       "snare") { // a brush slapped on the head: soft, wide and a little long
                double nz = a.Low(Noise(), 0.35);
                v = attack * nz * (0.8 * std::exp(-t / 0.05) + 0.25 * std::exp(-t / 0.22)) +
                    0.25 * std::sin(phase += 2 * kPi * 170 / rate) * std::exp(-t / 0.03);
            } else if (kind ==
                       "swish") { // a brush stirred round: swells and ebbs, its colour moving
                double nz = Noise();
                double cut = 0.12 + 0.25 * std::sin(kPi * t / seconds);
                double lp = a.Low(nz, cut);
                v = (lp - b.Low(lp, 0.05)) * std::pow(std::sin(kPi * t / seconds), 2);
            } else if (kind == "rim") {
                ph2 += 2 * kPi * 1650 / rate;
                phase += 2 * kPi * 480 / rate;
                v = (0.6 * std::sin(ph2) + 0.5 * std::sin(phase)) * std::exp(-t / 0.012);
            } else if (kind == "shaker" || kind == "hat") {
                double nz = Noise();
                double hp = nz - a.Low(nz, 0.4);
                double env =
                    std::min(1.0, t / 0.012) * std::exp(-t / (kind == "hat" ? 0.02 : 0.035));
                v = hp * env;
            } else if (kind == "tin") { // a drop on a tin roof: a few bright, inharmonic rings
                const double f[4] = {2210, 3170, 4630, 5890};
                for (int p = 0; p < 4; ++p)
                    v += std::sin(2 * kPi * f[p] * t) * std::exp(-t / (0.09 / (p + 1))) / (p + 1);
                v += 0.2 * Noise() * std::exp(-t / 0.002);
            } else {
                Fail("the brushed kit has no " + kind);
            }
        } else if (kit == "chip") { // square waves and shift-register noise, volume in 16 steps
            double env = 1;
            if (kind == "kick") {
                phase += (60 + 500 * std::exp(-t / 0.02)) / rate;
                v = std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
                env = std::exp(-t / 0.07);
            } else if (kind == "snare") {
                v = chipNoise(i, 2, false) * 0.8;
                if (t < 0.025) v += (std::fmod(t * 240, 1.0) < 0.5 ? 0.6 : -0.6);
                env = std::exp(-t / 0.05);
            } else if (kind == "hat" || kind == "openhat") {
                v = chipNoise(i, 1, true);
                env = std::exp(-t / (kind == "hat" ? 0.012 : 0.06));
            } else if (kind == "tom") { // a blip that climbs: the chip kit's fill
                phase += (180 + 600 * t / seconds) / rate;
                v = std::fmod(phase, 1.0) < 0.25 ? 1 : -1;
                env = std::exp(-t / 0.09);
            } else {
                Fail("the chip kit has no " + kind);
            }
            v *= std::round(env * 15) / 15;
        } else if (kit == "heavy") {
            if (kind == "kick") {
                phase += 2 * kPi * (52 + 150 * std::exp(-t / 0.03)) / rate;
                v = Saturate(std::sin(phase) * std::exp(-t / 0.12), 3.5) +
                    0.6 * a.Low(Noise(), 0.3) * std::exp(-t / 0.004);
            } else if (kind == "snare") { // a big body, a crack and a gated room behind it
                phase += 2 * kPi * (160 + 40 * std::exp(-t / 0.01)) / rate;
                double nz = Noise();
                double room = t < 0.3 ? 0.45 * std::exp(-t / 0.5)
                                      : 0.45 * std::exp(-0.6) * std::exp(-(t - 0.3) / 0.015);
                v = Saturate(0.9 * std::sin(phase) * std::exp(-t / 0.07) +
                                 nz * (0.9 * std::exp(-t / 0.04) + room),
                             2.0);
            } else if (kind == "hat" || kind == "openhat") {
                double m = squares(i, 9.0) + 0.3 * Noise();
                v = (m - a.Low(m, 0.4)) * std::exp(-t / (kind == "hat" ? 0.03 : 0.15));
            } else if (kind == "crash") {
                double m = squares(i, 13.0) * 0.7 + Noise();
                double hp = m - a.Low(m, 0.25);
                v = hp * (std::exp(-t / 0.45) * std::min(1.0, t / 0.002));
            } else if (kind == "tom") {
                phase += 2 * kPi * (75 + 90 * std::exp(-t / 0.05)) / rate;
                v = Saturate(std::sin(phase) * std::exp(-t / 0.22), 2.5);
            } else if (kind == "clank") { // struck rail: a metallic ring, low and long
                const double f[5] = {313, 781, 1270, 1931, 2710};
                for (int p = 0; p < 5; ++p)
                    v += std::sin(2 * kPi * f[p] * t + p) * std::exp(-t / (0.35 / (1 + 0.6 * p))) /
                         (1 + 0.5 * p);
                v += 0.4 * Noise() * std::exp(-t / 0.003);
            } else {
                Fail("the heavy kit has no " + kind);
            }
        } else {
            Fail("unknown kit " + kit);
        }
        w[i] = v;
    }
    HighPass(&w, rate, 35);
    // A short fade at the end so no hit ends on a step.
    int tail = std::min(n, static_cast<int>(rate * 0.004));
    for (int i = 0; i < tail; ++i)
        w[n - 1 - i] *= static_cast<double>(i) / tail;
    return w;
}

bool IsDrum(const std::string& kind) {
    static const char* kDrums[] = {"kick",   "snare", "clap",  "rim",   "hat", "openhat",
                                   "shaker", "tom",   "crash", "swish", "tin", "clank"};
    for (const char* d : kDrums)
        if (kind == d) return true;
    return false;
}

// --- the score ----------------------------------------------------------------

struct Cell {
    int note = 0, inst = 0, vol = 0, fx = 0, param = 0;
};

struct Step {
    char c = '.';
    bool glide = false, cut = false, ghost = false;
};

struct Note {
    int note = 0; // XM note, 0 rest, -1 hold
    int rows = 0;
    std::string mods;
};

struct Chord {
    int root; // semitone 0..11 from C
    std::string quality;
    int rows;
};

struct Hit {
    int slot = 0, percent = 100, note = 49, offset = 0, cut = 0, pan = -1;
};

struct Track {
    std::string name, kind;
    std::string pads;
    int gate = 3, glide = 0x20, ghost = 0, octave = 0;
    std::string of; // echo: the source track
    int rows = 3, percent = 50, pan = -1;
};

struct Slide {
    std::string track;
    int amount = 0, from = 0, every = 1;
};

struct Section {
    std::string name;
    int line = 0; // of its section line
    std::vector<Chord> chords;
    int rows = 0;
    std::map<std::string, std::string> lines; // track -> its line
    std::map<std::string, int> lineNos;       // track -> where its line stands in the score
    std::map<std::string, int> inst;          // track -> instrument for this section
    std::map<std::string, std::string> pads;  // track -> pad set
    int tempo = 0, speed = 0, ritRow = -1, ritTempo = 0;
    int swing = 0;
    std::vector<std::string> swingTracks;
    std::vector<Slide> slides;
    std::map<std::string, int> mix; // track -> percent of its notes' volume
};

struct Song {
    std::string title, composer, kit;
    int tempo = 125, speed = 6;
    Instrument inst[kInstrumentSlots + 1];
    int used[kInstrumentSlots + 1] = {};
    std::map<std::string, std::map<std::string, int>> padSets;
    std::map<char, Hit> hits;
    std::vector<Track> tracks;
    std::vector<Section> sections;
    std::vector<std::pair<int, int>> order; // section, first row
    std::string loop;
    std::map<std::string, int> given; // what a line defines -> the line
    int titleLine = 0, composerLine = 0, orderLine = 0, loopLine = 0;
    int lastTrackLine = 0; // the line of the last track named
} song;

// Marks `what` (an instrument slot, a track, a section's tempo ...) as given
// on this line: given again it would replace the first in silence.
void GivenOnce(const std::string& what) {
    auto [first, fresh] = song.given.emplace(what, lineNo);
    if (!fresh)
        Fail(what + " given twice (first given on line " + std::to_string(first->second) + ")");
}

int Semitone(const std::string& s, size_t* used) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Fail("bad note name " + s);
    int v = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        ++v, ++i;
    else if (i < s.size() && s[i] == 'b')
        --v, ++i;
    *used = i;
    return (v + 12) % 12;
}

// "E5" -> XM note number (C-0 = 1, C-4 = 49).
int NoteNumber(const std::string& s) {
    size_t used = 0;
    int pc = Semitone(s, &used);
    if (used >= s.size() || !std::isdigit(static_cast<unsigned char>(s[used])))
        Fail("note wants an octave: " + s);
    int octave = s[used] - '0';
    if (used + 1 < s.size())
        Fail("note " + s + " has \"" + s.substr(used + 1) + "\" after its octave");
    if (s[0] == 'C' && s.size() > 1 && s[1] == 'b') --octave;
    if (s[0] == 'B' && s.size() > 1 && s[1] == '#') ++octave;
    int n = octave * 12 + pc + 1;
    if (n < 1 || n > 96) Fail("note " + s + " is outside C0..B7");
    return n;
}

std::vector<int> Intervals(const std::string& q) {
    if (q == "") return {4, 7};
    if (q == "m") return {3, 7};
    if (q == "sus4") return {5, 7};
    if (q == "sus2") return {2, 7};
    if (q == "7") return {4, 7, 10};
    if (q == "m7") return {3, 7, 10};
    if (q == "maj7") return {4, 7, 11};
    Fail("unknown chord quality \"" + q + "\" (none for major, m, sus4, sus2, 7, m7 or maj7)");
}

std::string PadQuality(const std::string& q) {
    if (q == "") return "maj";
    if (q == "m") return "min";
    return q;
}

// The NAME=VALUE words left on a line, each name once.
Options ReadOptions(std::istringstream& in) {
    Options o;
    std::string opt;
    while (in >> opt) {
        size_t eq = opt.find('=');
        if (eq == std::string::npos) Fail("option wants a value: " + opt);
        std::string name = opt.substr(0, eq);
        if (o.v.count(name)) Fail("option \"" + name + "\" given twice on the line");
        o.v[name] = opt.substr(eq + 1);
        o.names.push_back(name);
    }
    return o;
}

std::vector<std::string> Words(const char* list) {
    std::istringstream in(list);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The options a line of one kind takes, by kind ("pulse", "lead", ...).
struct KindOptions {
    const char* kind;
    const char* options;
};

// Refuses an option the line's kind does not take (its own or the `common`
// ones): one that another kind takes is named as such, any other as unknown
// with the nearest known name.
void CheckOptions(const Options& o, const std::string& kind, const KindOptions* table, size_t n,
                  const std::string& what, const char* common) {
    std::vector<std::string> takes = Words(common);
    for (size_t i = 0; i < n; ++i)
        if (kind == table[i].kind)
            for (const std::string& w : Words(table[i].options))
                takes.push_back(w);
    for (const std::string& name : o.names) {
        if (std::find(takes.begin(), takes.end(), name) != takes.end()) continue;
        std::string others;
        int count = 0;
        for (size_t i = 0; i < n; ++i) {
            std::vector<std::string> w = Words(table[i].options);
            if (std::find(w.begin(), w.end(), name) == w.end()) continue;
            others += (count++ ? ", " : "") + std::string(table[i].kind);
        }
        if (count)
            Fail("option \"" + name + "\" is not for " + what + " (only " + others +
                 (count == 1 ? " takes it)" : " take it)"));
        Fail("unknown option \"" + name + "\"" + DidYouMean(name, takes));
    }
}

// The same for a line of one kind only.
void CheckOptions(const Options& o, const char* options) {
    CheckOptions(o, "", nullptr, 0, "", options);
}

Envelope ReadEnvelope(const Options& o, const std::string& points, const std::string& sus,
                      const std::string& loop) {
    Envelope e;
    std::string p = o.Str(points, "");
    for (const std::string& part : {sus, loop})
        if (p.empty() && o.Given(part)) Fail(part + " wants " + points + "= on the line");
    if (p.empty()) return e;
    std::stringstream ss(p);
    std::string item;
    while (std::getline(ss, item, ',')) {
        size_t colon = item.find(':');
        if (colon == std::string::npos) Fail(points + " wants ticks:level pairs");
        int t = IntIn(points + ": a tick", item.substr(0, colon), 0, 65535);
        int v = IntIn(points + ": a level", item.substr(colon + 1), 0, 64);
        if (!e.points.empty() && t <= e.points.back().first) Fail(points + ": the ticks must rise");
        if (e.points.size() == 12) Fail(points + " holds at most 12 points");
        e.points.push_back({t, v});
    }
    if (e.points.empty()) Fail(points + " wants ticks:level pairs");
    if (e.points[0].first != 0) Fail(points + " starts at tick 0");
    int n = static_cast<int>(e.points.size());
    e.sustain = o.Int(sus, -1, 0, n - 1);
    std::string l = o.Str(loop, "");
    if (!l.empty()) {
        size_t dash = l.find('-');
        if (dash == std::string::npos) Fail(loop + " wants A-B");
        e.loopFrom = IntIn(loop + ": a point", l.substr(0, dash), 0, n - 1);
        e.loopTo = IntIn(loop + ": a point", l.substr(dash + 1), e.loopFrom, n - 1);
    }
    return e;
}

// The options of each kind of instrument, besides those every instrument
// takes (kAnyInstrument).
const char* const kAnyInstrument = "vol pan fade bits env sus loop penv psus ploop vib";
const KindOptions kInstrumentOptions[] = {
    {"drum", ""},
    {"saw", "octave zones split bright harm cycles layers spread wobble"},
    {"pulse", "octave zones split bright harm cycles layers spread wobble duty"},
    {"soft", "octave zones split bright harm cycles layers spread wobble"},
    {"bass", "octave zones split bright harm cycles layers spread wobble"},
    {"pwm", "octave zones split bright harm cycles"},
    {"sweep", "octave zones split harm time shape from to duty"},
    {"fm", "octave zones split ratio index decay"},
    {"pad", "octave zones split bright harm wobble"},
};

void ParseInstrument(std::istringstream& in) {
    std::string slotText, kind;
    if (!(in >> slotText >> kind)) Fail("inst wants a slot 1..30 and a kind");
    int slot = IntIn("inst", slotText, 1, kInstrumentSlots - 1);
    GivenOnce("inst " + std::to_string(slot));
    std::string family = IsDrum(kind) ? "drum" : kind.rfind("pad:", 0) == 0 ? "pad" : kind;
    static const std::vector<std::string> kKinds =
        Words("kick snare clap hat openhat tom crash swish rim shaker tin clank "
              "saw pulse soft bass pwm sweep fm pad:maj pad:min pad:sus4 pad:sus2 pad:7 pad:m7 "
              "pad:maj7");
    if (family != "pad" && std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end())
        Fail("unknown instrument kind \"" + kind + "\"" + DidYouMean(kind, kKinds));
    Options o = ReadOptions(in);
    CheckOptions(o, family, kInstrumentOptions, std::size(kInstrumentOptions), kind,
                 kAnyInstrument);
    Instrument& it = song.inst[slot];
    it = Instrument{};
    it.name = kind;
    it.volume = o.Int("vol", 64, 0, 64);
    it.pan = o.Int("pan", 128, 0, 255);
    it.fade = o.Int("fade", 0, 0, 4095);
    const std::string bits = o.Str("bits", "8");
    if (bits != "8" && bits != "16") Fail("bits is 8 or 16, not \"" + bits + "\"");
    it.bits = bits == "8" ? 8 : 16;
    it.env = ReadEnvelope(o, "env", "sus", "loop");
    it.penv = ReadEnvelope(o, "penv", "psus", "ploop");
    std::string vib = o.Str("vib", "");
    if (!vib.empty()) {
        size_t comma = vib.find(',');
        if (comma == std::string::npos) Fail("vib wants depth,rate");
        it.vibDepth = IntIn("vib: the depth", vib.substr(0, comma), 0, 15);
        it.vibRate = IntIn("vib: the rate", vib.substr(comma + 1), 0, 63);
    }
    noiseState = 0x2545F491u; // the same recipe makes the same sample
    if (IsDrum(kind)) {
        if (song.kit.empty()) Fail("a drum wants the kit named first");
        double rate = song.kit == "chip" ? 16726.0 : 33452.0;
        Sample s;
        s.wave = Drum(song.kit, kind, rate);
        s.relNote = song.kit == "chip" ? 12 : 24;
        it.samples.push_back(s);
        it.name = song.kit + " " + kind;
        song.used[slot] = 1;
        return;
    }
    double bright = o.Real("bright", 0.5, 0.01, 16);
    int harm = o.Int("harm", 24, 1, 64);
    int octave = o.Int("octave", 0, -2, 4);
    int zones = o.Int("zones", 1, 1, 4);
    if (zones == 1 && o.Given("split")) Fail("split wants zones=2..4 on the line");
    it.firstZoneNote = zones > 1 ? NoteNumber(o.Str("split", "C5")) : 0;
    // Sample lengths, and so the time a sample takes to make, stay bounded:
    // at most 1024 cycles, 8 layers and 10 s of sweep or decay.
    const int kMaxCycles = 1024;
    double duty = o.Real("duty", 0.5, 0, 1);
    for (int z = 0; z < zones; ++z) {
        Sample s;
        int h = std::max(3, harm >> z);
        // A cycle of 64 samples is C-3 at 8363 Hz; lifted an octave C-4 sounds as middle C.
        int period = 64, cycles = o.Int("cycles", 16, 1, kMaxCycles);
        s.relNote = 12 - 12 * octave;
        double middleRate = std::ldexp(16726.0, -octave); // the rate C-4 plays the sample at
        if (kind == "saw" || kind == "pulse" || kind == "soft" || kind == "bass") {
            std::string shape = kind == "bass" ? "saw" : kind;
            int layers = o.Int("layers", 1, 1, 8), spread = o.Int("spread", 1, 0, 16);
            int wobble = o.Int("wobble", 0, 0, 64);
            if (layers > 1 || wobble) cycles = o.Int("cycles", 128, 1, kMaxCycles);
            SpendToneSteps(1LL * layers * h * period * cycles);
            s.wave = Additive(period, cycles, shape, duty, bright, h, layers, spread, wobble);
            s.loopLength = static_cast<int>(s.wave.size());
        } else if (kind == "pwm") {
            const int loopCycles = o.Int("cycles", 256, 1, kMaxCycles);
            int n = period * loopCycles;
            SpendToneSteps(1LL * h * n);
            s.wave.assign(n, 0.0);
            for (int i = 0; i < n; ++i) {
                double duty = 0.5 - 0.38 * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
                double t = static_cast<double>(i % period) / period;
                double v = 0;
                for (int k = 1; k <= h; ++k)
                    v += std::exp(-(k - 1) / (bright * h)) * (2.0 / (k * kPi)) *
                         std::sin(kPi * k * duty) * std::cos(2 * kPi * k * (t - duty / 2));
                s.wave[i] = v;
            }
            s.loopLength = n;
        } else if (kind == "sweep") {
            int samples = static_cast<int>(o.Int("time", 300, 1, 10000) * middleRate / 1000);
            std::string shape = o.Str("shape", "saw");
            if (shape != "saw" && shape != "pulse") Fail("shape is saw or pulse");
            SpendToneSteps(1LL * h * ((samples / period + 17) * period));
            s.wave = Sweep(period, shape, duty, o.Real("from", 1.0, 0.01, 16),
                           o.Real("to", 0.2, 0.01, 16), samples, h, &s.loopStart);
            s.loopLength = static_cast<int>(s.wave.size()) - s.loopStart;
        } else if (kind == "fm") {
            int samples = static_cast<int>(o.Int("decay", 400, 1, 10000) * middleRate / 1000);
            SpendToneSteps((samples / period + 17) * period);
            s.wave = Fm(period, o.Int("ratio", 1, 1, 16), o.Real("index", 2.0, 0, 32), samples,
                        &s.loopStart);
            s.loopLength = static_cast<int>(s.wave.size()) - s.loopStart;
        } else if (kind.rfind("pad:", 0) == 0) {
            SpendToneSteps(8LL * std::min(h, 12) * 32 * 480); // four tones and their twins
            s.wave = Pad(kind.substr(4), bright, std::min(h, 12), o.Int("wobble", 1, 0, 64));
            s.relNote = -12 * octave; // a cycle of 32 samples: C-4 without lifting
            s.loopLength = static_cast<int>(s.wave.size());
        } else {
            Fail("unknown instrument kind " + kind);
        }
        it.samples.push_back(s);
    }
    song.used[slot] = 1;
}

// A step line: one character per row; '>', '!' and '\'' lead a step without taking a row.
std::vector<Step> Steps(const std::string& line, int rows, const std::string& section) {
    std::vector<Step> pattern;
    Step pending;
    for (char ch : line) {
        if (ch == '>')
            pending.glide = true;
        else if (ch == '!')
            pending.cut = true;
        else if (ch == '\'')
            pending.ghost = true;
        else {
            pending.c = ch;
            pattern.push_back(pending);
            pending = Step{};
        }
    }
    if (pending.glide || pending.cut || pending.ghost)
        Fail("section " + section + ": a line ends in a mark with no step");
    if (pattern.empty()) pattern.push_back(Step{});
    if (rows % static_cast<int>(pattern.size()) != 0)
        Fail("section " + section + ": a line of " + std::to_string(pattern.size()) +
             " rows does not fill " + std::to_string(rows));
    std::vector<Step> out;
    while (static_cast<int>(out.size()) < rows)
        out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

std::vector<Note> Notes(const std::string& line) {
    std::istringstream in(line);
    std::vector<Note> out;
    std::string tok;
    while (in >> tok) {
        size_t colon = tok.find(':');
        if (colon == std::string::npos) Fail("a note wants :rows: " + tok);
        Note n;
        std::string name = tok.substr(0, colon);
        size_t end = colon + 1;
        while (end < tok.size() && std::isdigit(static_cast<unsigned char>(tok[end])))
            ++end;
        n.rows = IntIn("the length in " + tok, tok.substr(colon + 1, end - colon - 1), 1, kMaxRows);
        n.mods = tok.substr(end);
        n.note = name == "-" ? 0 : name == "~" ? -1 : NoteNumber(name);
        out.push_back(n);
    }
    return out;
}

Track* FindTrack(const std::string& name) {
    for (Track& t : song.tracks)
        if (t.name == name) return &t;
    return nullptr;
}

// A track the line names, which must be one of the score's.
const Track& NamedTrack(const std::string& name) {
    const Track* t = FindTrack(name);
    if (t) return *t;
    std::vector<std::string> names;
    for (const Track& k : song.tracks)
        names.push_back(k.name);
    Fail("no track " + name + DidYouMean(name, names));
}

int Slot(const std::string& text) {
    int v = 0;
    if (!ParseInt(text, 1, kInstrumentSlots - 1, &v) || !song.used[v])
        Fail("no instrument in slot " + text);
    return v;
}

// mix TRACK=PERCENT ...: the section plays those tracks' notes at a share of
// their volume (1..200 %), so a verse can sit under the chorus that follows.
void ParseMix(std::istringstream& in, Section* cur) {
    Options o = ReadOptions(in);
    for (auto& [t, v] : o.v) {
        if (NamedTrack(t).kind == "echo") Fail("an echo follows its lead's mix");
        GivenOnce("section " + cur->name + ": mix " + t);
        cur->mix[t] = IntIn("mix " + t, v, 1, 200);
    }
}

// The words of a line are all read: anything more is a slip.
void NoMore(std::istringstream& in, const std::string& key) {
    std::string extra;
    if (in >> extra) Fail(key + " takes no more words: " + extra);
}

// The one number a line such as "tempo 120" gives.
int LineNumber(std::istringstream& in, const std::string& key, int lo, int hi) {
    std::string text;
    in >> text;
    int v = IntIn(key, text, lo, hi);
    NoMore(in, key);
    return v;
}

// The first words of the lines of a score, and those of a section's lines
// (besides its tracks).
const char* const kScoreWords =
    "title composer kit tempo speed inst pads hit track section order loop";
const char* const kSectionWords = "chords tempo speed rit swing slide use usepads mix";

const KindOptions kTrackOptions[] = {
    {"drums", ""},
    {"bass", "inst gate glide ghost octave"},
    {"comp", "inst pads gate glide ghost octave"},
    {"lead", "inst"},
    {"echo", "of rows vol pan"},
};

// A line as the score may hold it: UTF-8 in its shortest form, and no
// control character but the tab.
void CheckBytes(const std::string& line) {
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        uint32_t cp = 0;
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            Fail("a control character " + line.substr(i, 1) + " in the line");
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (!DecodeUtf8(line, i, &cp)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", c);
            Fail(std::string("bytes that are not UTF-8, from byte ") + hex + " at column " +
                 std::to_string(i + 1));
        }
    }
}

// A name's length as a message gives it: its characters, and its bytes
// too where they are more (the module holds bytes).
std::string Length(const std::string& name) {
    size_t characters = 0;
    for (char c : name)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return std::to_string(characters) +
           (characters == name.size() ? "" : " (" + std::to_string(name.size()) + " bytes)");
}

void ParseScore(const std::string& text) {
    Section* cur = nullptr;
    std::map<std::string, int> byName;
    std::map<std::string, int> trackInst;
    std::map<std::string, std::string> trackPads;
    for (const std::string& line : SplitLines(text)) {
        ++lineNo;
        CheckBytes(line);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '#')
            continue; // a comment (sharps are notes)
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;
        if (key == "title" || key == "composer") {
            GivenOnce(key);
            std::string rest;
            std::getline(in >> std::ws, rest);
            (key == "title" ? song.title : song.composer) = rest;
            (key == "title" ? song.titleLine : song.composerLine) = lineNo;
        } else if (key == "kit") {
            GivenOnce(key);
            in >> song.kit;
            if (song.kit != "electronic" && song.kit != "brushed" && song.kit != "chip" &&
                song.kit != "heavy")
                Fail("kit is electronic, brushed, chip or heavy, not \"" + song.kit + "\"" +
                     DidYouMean(song.kit, Words("electronic brushed chip heavy")));
            NoMore(in, key);
        } else if (key == "tempo" && !cur) {
            GivenOnce(key);
            song.tempo = LineNumber(in, key, 32, 255);
        } else if (key == "speed" && !cur) {
            GivenOnce(key);
            song.speed = LineNumber(in, key, 1, 31);
        } else if (key == "inst") {
            ParseInstrument(in);
        } else if (key == "pads") {
            std::string set;
            if (!(in >> set)) Fail("pads wants a set name and QUALITY=SLOT ...");
            GivenOnce("pads " + set);
            Options o = ReadOptions(in);
            CheckOptions(o, "maj min sus4 sus2 7 m7 maj7");
            for (auto& [q, v] : o.v)
                song.padSets[set][q] = Slot(v);
        } else if (key == "hit") {
            std::string letter, slot;
            in >> letter >> slot;
            if (letter.size() != 1 || letter == "." || letter == "-" || letter == "'" ||
                letter == ">" || letter == "!")
                Fail("hit wants one letter");
            GivenOnce("hit " + letter);
            Options o = ReadOptions(in);
            CheckOptions(o, "vol note off cut pan");
            Hit h;
            h.slot = Slot(slot);
            h.percent = o.Int("vol", 100, 0, 100);
            h.note = NoteNumber(o.Str("note", "C4"));
            h.offset = o.HexNum("off", 0, 0, 0xFF);
            h.cut = o.Int("cut", 0, 0, 15);
            h.pan = o.HexNum("pan", -1, 0, 0xFF);
            if (h.pan >= 0 && h.percent != 100)
                Fail("a hit sets its volume or its panning (both share the volume column)");
            song.hits[letter[0]] = h;
        } else if (key == "track") {
            Track t;
            in >> t.name >> t.kind;
            if (t.kind != "drums" && t.kind != "bass" && t.kind != "comp" && t.kind != "lead" &&
                t.kind != "echo")
                Fail("a track is drums, bass, comp, lead or echo, not \"" + t.kind + "\"" +
                     DidYouMean(t.kind, Words("drums bass comp lead echo")));
            GivenOnce("track " + t.name);
            for (const char* words : {kScoreWords, kSectionWords})
                for (const std::string& k : Words(words))
                    if (t.name == k)
                        Fail("a track cannot be called " + t.name + ", a word of the score");
            Options o = ReadOptions(in);
            CheckOptions(o, t.kind, kTrackOptions, std::size(kTrackOptions),
                         "a " + t.kind + " track", "");
            if (o.v.count("inst")) trackInst[t.name] = Slot(o.Str("inst", ""));
            t.pads = o.Str("pads", "");
            if (!t.pads.empty()) trackPads[t.name] = t.pads;
            t.gate = o.Int("gate", 3, 0, 15);
            t.glide = o.HexNum("glide", 0x20, 0, 0xFF);
            t.ghost = o.HexNum("ghost", 0, 0, 0xFF);
            t.octave = o.Int("octave", 0, -3, 3);
            t.of = o.Str("of", "");
            t.rows = o.Int("rows", 3, 1, kMaxRows);
            t.percent = o.Int("vol", 50, 0, 100);
            t.pan = o.HexNum("pan", -1, 0, 0xFF);
            if (t.kind == "echo" && (!FindTrack(t.of) || FindTrack(t.of)->kind != "lead"))
                Fail("an echo follows a lead track named before it");
            if (song.tracks.size() == 8)
                Fail("a 9th track: a song has 4, 6 or 8 tracks, one channel each");
            song.tracks.push_back(t);
            song.lastTrackLine = lineNo;
        } else if (key == "section") {
            if (static_cast<int>(song.sections.size()) == kMaxSections)
                Fail("a module holds at most " + std::to_string(kMaxSections) + " sections");
            song.sections.push_back(Section{});
            cur = &song.sections.back();
            cur->line = lineNo;
            in >> cur->name;
            GivenOnce("section " + cur->name);
            byName[cur->name] = static_cast<int>(song.sections.size()) - 1;
            cur->inst = trackInst;
            cur->pads = trackPads;
        } else if (key == "order") {
            if (!song.orderLine) song.orderLine = lineNo;
            std::string name;
            while (in >> name) {
                size_t at = name.find('@');
                // The row goes into a pattern break, two decimal digits.
                int row = at == std::string::npos ? 0 : IntIn(name, name.substr(at + 1), 0, 99);
                name = name.substr(0, at);
                if (!byName.count(name)) {
                    std::vector<std::string> names;
                    for (const Section& sec : song.sections)
                        names.push_back(sec.name);
                    Fail("no section " + name + DidYouMean(name, names));
                }
                // A module starts at the first row of its first pattern.
                if (song.order.empty() && row)
                    Fail("the song starts at row 0 of " + name + ": its first entry takes no @" +
                         std::to_string(row));
                if (static_cast<int>(song.order.size()) == kMaxOrder)
                    Fail("the order holds at most " + std::to_string(kMaxOrder) + " entries");
                song.order.push_back({byName[name], row});
            }
        } else if (key == "loop") {
            GivenOnce(key);
            song.loopLine = lineNo;
            in >> song.loop;
            NoMore(in, key);
        } else if (!cur) {
            std::vector<std::string> inSection = Words(kSectionWords);
            if (FindTrack(key) ||
                std::find(inSection.begin(), inSection.end(), key) != inSection.end())
                Fail(key + " outside a section");
            Fail("unknown word \"" + key + "\"" + DidYouMean(key, Words(kScoreWords)));
        } else if (key == "chords") {
            std::string tok;
            while (in >> tok) {
                size_t colon = tok.find(':');
                std::string name = tok.substr(0, colon);
                int rows = colon == std::string::npos
                               ? 16
                               : IntIn("the rows of " + tok, tok.substr(colon + 1), 1, kMaxRows);
                size_t used = 0;
                int root = Semitone(name, &used);
                std::string q = name.substr(used);
                Intervals(q);
                cur->chords.push_back(Chord{root, q, rows});
                cur->rows += rows;
                if (cur->rows > kMaxRows)
                    Fail("section " + cur->name + " wants 1..256 rows of chords");
            }
        } else if (key == "tempo") {
            GivenOnce("section " + cur->name + ": tempo");
            cur->tempo = LineNumber(in, key, 32, 255);
        } else if (key == "speed") {
            GivenOnce("section " + cur->name + ": speed");
            cur->speed = LineNumber(in, key, 1, 31);
        } else if (key == "rit") {
            GivenOnce("section " + cur->name + ": rit");
            std::string row;
            in >> row;
            cur->ritRow = IntIn("rit: the row", row, 0, kMaxRows - 1);
            cur->ritTempo = LineNumber(in, key, 32, 255);
        } else if (key == "swing") {
            GivenOnce("section " + cur->name + ": swing");
            std::string ticks;
            in >> ticks;
            cur->swing = IntIn("swing", ticks, 0, 15);
            std::string t;
            while (in >> t)
                cur->swingTracks.push_back(NamedTrack(t).name);
        } else if (key == "slide") {
            Slide sl;
            std::string amount;
            in >> sl.track >> amount;
            NamedTrack(sl.track);
            if (!ParseInt(amount, -15, 15, &sl.amount) || sl.amount == 0)
                Fail("slide wants a step of -15..15 other than 0, not \"" + amount + "\"");
            Options o = ReadOptions(in);
            CheckOptions(o, "from every");
            sl.from = o.Int("from", 0, 0, kMaxRows - 1);
            sl.every = o.Int("every", 1, 1, kMaxRows);
            cur->slides.push_back(sl);
        } else if (key == "use" || key == "usepads") {
            Options o = ReadOptions(in);
            for (auto& [t, v] : o.v) {
                NamedTrack(t);
                GivenOnce("section " + cur->name + ": " + key + " " + t);
                if (key == "use")
                    trackInst[t] = cur->inst[t] = Slot(v);
                else {
                    if (!song.padSets.count(v)) {
                        std::vector<std::string> sets;
                        for (const auto& [set, pads] : song.padSets)
                            sets.push_back(set);
                        Fail("no pad set " + v + DidYouMean(v, sets));
                    }
                    trackPads[t] = cur->pads[t] = v;
                }
            }
        } else if (key == "mix") {
            ParseMix(in, cur);
        } else if (FindTrack(key)) {
            if (FindTrack(key)->kind == "echo") Fail("an echo track takes no line");
            if (cur->lineNos.count(key))
                Fail("section " + cur->name + ": a second line for track " + key +
                     " (first given on line " + std::to_string(cur->lineNos[key]) + ")");
            std::string rest;
            std::getline(in >> std::ws, rest);
            if (FindTrack(key)->kind != "lead")
                rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
            cur->lines[key] = rest;
            cur->lineNos[key] = lineNo;
        } else {
            std::vector<std::string> known = Words(kSectionWords);
            for (const std::string& w : Words(kScoreWords))
                known.push_back(w);
            for (const Track& t : song.tracks)
                known.push_back(t.name);
            Fail("unknown word \"" + key + "\"" + DidYouMean(key, known));
        }
    }
    // What the score leaves out is reported at its last line, where the
    // reading ended without it; what it gives wrongly at the line giving it.
    const int lastLine = std::max(lineNo, 1);
    lineNo = song.titleLine ? song.titleLine : lastLine;
    if (!song.titleLine) Fail("the score has no title line (title NAME, 1..20 characters)");
    if (song.title.empty() || song.title.size() > 20)
        Fail("the title wants 1..20 characters, not " + Length(song.title));
    lineNo = song.composerLine ? song.composerLine : lastLine;
    if (!song.composerLine) Fail("the score has no composer line (composer NAME, 1..7 characters)");
    if (song.composer.empty() || song.composer.size() > 7)
        Fail("the composer wants 1..7 characters, not " + Length(song.composer));
    lineNo = song.lastTrackLine ? song.lastTrackLine : lastLine;
    const int channels = static_cast<int>(song.tracks.size());
    if (!channels) Fail("the score has no track lines: a song has 4, 6 or 8 tracks");
    if (channels < 4 || channels % 2)
        Fail("the last of " + std::to_string(channels) +
             " tracks: a song has 4, 6 or 8 tracks, one channel each");
    lineNo = song.orderLine ? song.orderLine : lastLine;
    if (!song.orderLine) Fail("the score has no order line (order NAME ...)");
    if (song.order.empty()) Fail("the order names no section");
}

// --- patterns -----------------------------------------------------------------

int ChordAt(const Section& s, int row, int* start) {
    int at = 0;
    for (size_t i = 0; i < s.chords.size(); ++i) {
        if (row < at + s.chords[i].rows) {
            *start = at;
            return static_cast<int>(i);
        }
        at += s.chords[i].rows;
    }
    Fail("row past the chords");
}

struct Grid {
    int rows, channels;
    std::vector<Cell> cells;
    Cell& at(int row, int ch) { return cells[static_cast<size_t>(row) * channels + ch]; }
};

// A sample offset past the end of a sample would silence the note.
void CheckOffset(int slot, int offset, const std::string& where) {
    for (const Sample& smp : song.inst[slot].samples)
        if (offset * 256 >= static_cast<int>(smp.wave.size()))
            Fail(where + ": offset " + std::to_string(offset * 256) + " lies past the end of " +
                 song.inst[slot].name);
}

void SetFx(Cell& c, int fx, int param, const std::string& where) {
    if (c.fx || c.param) Fail(where + ": two effects on one row");
    c.fx = fx;
    c.param = param;
}

// A tempo, speed, break or jump goes on the row's first free effect column, from the right.
void GlobalFx(Grid& g, int row, int fx, int param, const std::string& where) {
    for (int ch = g.channels - 1; ch >= 0; --ch) {
        Cell& c = g.at(row, ch);
        if (!c.fx && !c.param) {
            c.fx = fx;
            c.param = param;
            return;
        }
    }
    Fail(where + ": no free effect column on row " + std::to_string(row));
}

void LeadTrack(Grid& g, int ch, const Section& s, const Track& t, const std::string& line) {
    std::vector<Note> notes = Notes(line);
    std::string where = "section " + s.name + ", " + t.name;
    int inst = s.inst.count(t.name) ? s.inst.at(t.name) : 0;
    int r = 0, written = 0;
    for (const Note& n : notes)
        written += n.rows;
    for (const Note& n : notes) {
        if (r + n.rows > s.rows)
            Fail(where + ": the melody runs past its rows (" + std::to_string(written) +
                 " rows of notes, the section has " + std::to_string(s.rows) + ")");
        Cell& c = g.at(r, ch);
        if (n.note > 0) {
            if (!inst) Fail(where + " has notes but no instrument");
            c.note = n.note;
            c.inst = inst;
        } else if (n.note == 0) {
            c.note = kKeyOff;
        }
        // Modifiers: a letter and a number each.
        size_t i = 0;
        while (i < n.mods.size()) {
            char m = n.mods[i++];
            size_t from = i;
            while (i < n.mods.size() && std::isxdigit(static_cast<unsigned char>(n.mods[i])))
                ++i;
            std::string num = n.mods.substr(from, i - from);
            // A hex byte after > ^ _ o p, a decimal count of ticks, rows or
            // volume after the others; left out, 0.
            const bool isHex = m == '>' || m == '^' || m == '_' || m == 'o' || m == 'p';
            const std::string what = where + ": " + std::string(1, m) + num;
            int hex = 0, dec = 0;
            if (!num.empty() && isHex) hex = HexIn(what, num, 0, 0xFF);
            if (!num.empty() && !isHex) dec = IntIn(what, num, 0, m == 'v' ? 64 : 15);
            auto everyRow = [&](int fx, int param, int firstRow) {
                for (int k = firstRow; k < n.rows; ++k)
                    SetFx(g.at(r + k, ch), fx, param, where);
            };
            if (m == '>') {
                SetFx(c, 3, hex ? hex : 0x20, where);
                for (int k = 1; k < n.rows; ++k)
                    SetFx(g.at(r + k, ch), 3, 0, where);
            } else if (m == '^')
                everyRow(1, hex, 0);
            else if (m == '_')
                everyRow(2, hex, 0);
            else if (m == '@')
                SetFx(c, 0xE, 0xD0 | (dec & 15), where);
            else if (m == '!')
                SetFx(c, 0xE, 0xC0 | (dec & 15), where);
            else if (m == 'v')
                c.vol = 0x10 + std::min(dec, 64);
            else if (m == '\\')
                everyRow(0xE, 0xB0 | (dec & 15), 1);
            else if (m == '/')
                everyRow(0xE, 0xA0 | (dec & 15), 1);
            else if (m == 'o')
                CheckOffset(inst, hex, where), SetFx(c, 9, hex, where);
            else if (m == 'p')
                SetFx(c, 8, hex, where);
            else
                Fail(where + ": unknown note modifier " + std::string(1, m));
        }
        r += n.rows;
    }
    if (!notes.empty() && r != s.rows)
        Fail(where + ": the melody fills " + std::to_string(r) + " of " + std::to_string(s.rows) +
             " rows");
}

void DrumTrack(Grid& g, int ch, const Section& s, const Track& t, const std::string& line) {
    std::vector<Step> steps = Steps(line, s.rows, s.name);
    bool swung =
        std::find(s.swingTracks.begin(), s.swingTracks.end(), t.name) != s.swingTracks.end();
    std::string where = "section " + s.name + ", " + t.name;
    for (int r = 0; r < s.rows; ++r) {
        char d = steps[r].c;
        Cell& c = g.at(r, ch);
        if (d == '.') continue;
        if (d == '-') {
            c.note = kKeyOff;
            continue;
        }
        auto it = song.hits.find(d);
        if (it == song.hits.end()) Fail(where + ": no hit " + std::string(1, d));
        const Hit& h = it->second;
        c.note = h.note;
        c.inst = h.slot;
        int percent = steps[r].ghost ? h.percent * 45 / 100 : h.percent;
        if (percent != 100) c.vol = 0x10 + song.inst[h.slot].volume * percent / 100;
        if (h.offset) CheckOffset(h.slot, h.offset, where), SetFx(c, 9, h.offset, where);
        if (h.cut) SetFx(c, 0xE, 0xC0 | h.cut, where);
        if (h.pan >= 0) c.vol = 0xC0 | (h.pan >> 4);
        if (swung && r % 4 == 2) SetFx(c, 0xE, 0xD0 | s.swing, where);
    }
}

void ChordTrack(Grid& g, int ch, const Section& s, const Track& t, const std::string& line) {
    std::vector<Step> steps = Steps(line, s.rows, s.name);
    std::string where = "section " + s.name + ", " + t.name;
    int inst = s.inst.count(t.name) ? s.inst.at(t.name) : 0;
    bool swung =
        std::find(s.swingTracks.begin(), s.swingTracks.end(), t.name) != s.swingTracks.end();
    int lastMode = 0, lastNote = 0, broken = 0;
    for (int r = 0; r < s.rows; ++r) {
        int start = 0;
        const Chord& chord = s.chords[ChordAt(s, r, &start)];
        std::vector<int> iv = Intervals(chord.quality);
        const Step& st = steps[r];
        Cell& c = g.at(r, ch);
        int bn = 0;
        if (t.kind == "bass") {
            // E-3 up to D#4; the bass instruments sound an octave or two lower.
            int root = 41 + (chord.root + 8) % 12 + 12 * t.octave;
            switch (st.c) {
            case 'R':
                bn = root;
                break;
            case 'O':
                bn = root + 12;
                break;
            case 'F':
                bn = root + 7;
                break;
            case 'f':
                bn = root - 5;
                break;
            case 'T':
                bn = root + iv[0];
                break;
            case '7':
                bn = root + (chord.quality == "maj7" ? 11 : 10);
                break;
            case '6':
                bn = root + 9;
                break;
            case '2':
                bn = root + 14;
                break;
            case '-':
                c.note = kKeyOff;
                break;
            case '.':
                break;
            default:
                Fail(where + ": unknown bass step " + std::string(1, st.c));
            }
            if (st.c != '-' && st.c != '.' && (bn < 1 || bn > 96))
                Fail(where + ": row " + std::to_string(r) + ": a bass note below C0 or above B7");
            if (bn) {
                if (!inst) Fail(where + " has a bass line but no instrument");
                c.note = bn;
                c.inst = inst;
            }
        } else {
            int croot = 49 + chord.root + 12 * t.octave; // C-4 upwards
            if (croot > 49 + 7 + 12 * t.octave) croot -= 12;
            int arp = iv[0] * 16 + iv[1];
            if (iv.size() == 3)
                arp = iv[1] * 16 + iv[2]; // a seventh chord arpeggiates fifth and seventh
            bool chordStarts = r == start && r > 0;
            char k = st.c;
            if (k == '.' && chordStarts && lastMode) k = static_cast<char>(lastMode);
            if (k == 'A') {
                if (!inst) Fail(where + " arpeggiates without an instrument");
                c.note = croot;
                c.inst = inst;
                c.param = arp;
                lastMode = 'A';
            } else if (k == 'P' || k == 'S') {
                std::string set = s.pads.count(t.name) ? s.pads.at(t.name) : "";
                auto ps = song.padSets.find(set);
                if (ps == song.padSets.end()) Fail(where + " plays chords but has no pad set");
                auto it = ps->second.find(PadQuality(chord.quality));
                if (it == ps->second.end())
                    Fail(where + ": no pad for chord quality " + PadQuality(chord.quality));
                c.note = croot;
                c.inst = it->second;
                if (k == 'S') SetFx(c, 0xE, 0xC0 | t.gate, where);
                lastMode = k;
            } else if (k == 'B') {
                // A broken chord, one tone a step: root, fifth, octave, tenth, octave, fifth.
                if (!inst) Fail(where + " breaks chords without an instrument");
                static const int kWalk = 6;
                int tones[kWalk] = {0, iv[1], 12, 12 + iv[0], 12, iv[1]};
                if (r == start) broken = 0;
                c.note = croot + tones[broken++ % kWalk];
                c.inst = inst;
                lastMode = 0;
            } else if (k == '-') {
                c.note = kKeyOff;
                lastMode = 0;
            } else if (k == '.') {
                if (lastMode == 'A') c.param = arp; // the arpeggio runs only on rows that carry it
            } else {
                Fail(where + ": unknown comp step " + std::string(1, k));
            }
            bn = k == 'A' || k == 'P' || k == 'S' || k == 'B' ? c.note : 0;
            if (bn > 96) Fail(where + ": row " + std::to_string(r) + ": a chord note above B7");
        }
        if (bn && st.glide && lastNote) {
            c.inst = 0; // a slide keeps the sounding note's volume and panning
            SetFx(c, 3, t.glide, where);
        }
        if (bn && st.cut) SetFx(c, 0xE, 0xC0 | t.gate, where);
        if (bn && st.ghost) {
            c.vol = 0x10 + song.inst[inst ? inst : c.inst].volume * 55 / 100;
            if (t.ghost)
                CheckOffset(inst ? inst : c.inst, t.ghost, where), SetFx(c, 9, t.ghost, where);
        }
        if (bn && swung && r % 4 == 2 && !c.fx) SetFx(c, 0xE, 0xD0 | s.swing, where);
        if (bn) lastNote = bn;
    }
}

// An echo: the source's notes `rows` later at a share of their volume, panned apart.
void EchoTrack(Grid& g, int ch, const Section& s, const Track& t, int src) {
    for (int r = s.rows - 1; r >= t.rows; --r) {
        const Cell& from = g.at(r - t.rows, src);
        Cell& c = g.at(r, ch);
        if (!from.note && from.fx == 3) c.fx = 3; // the rest of a slide
        if (!from.note) continue;
        c.note = from.note;
        if (from.note == kKeyOff) continue;
        int inst = from.inst;
        int vol = from.vol >= 0x10 && from.vol <= 0x50 ? from.vol - 0x10 : 0;
        if (!vol) {
            int i = inst;
            for (int k = r - t.rows; !i && k >= 0; --k)
                i = g.at(k, src).inst;
            vol = i ? song.inst[i].volume : 48;
        }
        c.vol = 0x10 + vol * t.percent / 100;
        if (from.fx == 3) {
            c.fx = 3, c.param = from.param; // a slide keeps its channel's panning
        } else {
            c.inst = inst;
            if (t.pan >= 0) c.fx = 8, c.param = t.pan;
        }
    }
}

// A section's share of a track's volume: every struck note's volume column
// (the instrument's volume where it has none) scaled. A slide keeps the
// sounding note's volume, and a drum panned in the volume column keeps it.
void MixTrack(Grid& g, int ch, int percent) {
    for (int r = 0; r < g.rows; ++r) {
        Cell& c = g.at(r, ch);
        if (!c.note || c.note == kKeyOff || !c.inst) continue;
        int vol = c.vol >= 0x10 && c.vol <= 0x50 ? c.vol - 0x10
                  : c.vol                        ? -1
                                                 : song.inst[c.inst].volume;
        if (vol < 0) continue;
        c.vol = 0x10 + std::min(64, vol * percent / 100);
    }
}

Grid BuildPattern(const Section& s) {
    lineNo = s.line;
    if (s.rows < 1)
        Fail("section " + s.name + " has no chords (chords NAME:ROWS ..., 1..256 rows)");
    Grid g{s.rows, static_cast<int>(song.tracks.size()), {}};
    g.cells.resize(static_cast<size_t>(g.rows) * g.channels);
    for (size_t ch = 0; ch < song.tracks.size(); ++ch) {
        const Track& t = song.tracks[ch];
        auto line = s.lines.find(t.name);
        if (t.kind == "echo") {
            int src = 0;
            while (song.tracks[src].name != t.of)
                ++src;
            EchoTrack(g, static_cast<int>(ch), s, t, src);
            continue;
        }
        if (line == s.lines.end()) {
            g.at(0, static_cast<int>(ch)).note =
                kKeyOff; // a track the section leaves out is silent
            continue;
        }
        lineNo = s.lineNos.at(t.name);
        if (t.kind == "lead")
            LeadTrack(g, static_cast<int>(ch), s, t, line->second);
        else if (t.kind == "drums")
            DrumTrack(g, static_cast<int>(ch), s, t, line->second);
        else
            ChordTrack(g, static_cast<int>(ch), s, t, line->second);
        auto mix = s.mix.find(t.name);
        if (mix != s.mix.end()) MixTrack(g, static_cast<int>(ch), mix->second);
    }
    lineNo = s.line;
    for (const Slide& sl : s.slides) {
        int ch = 0;
        while (song.tracks[ch].name != sl.track)
            ++ch;
        for (int r = sl.from; r < s.rows; r += sl.every) {
            Cell& c = g.at(r, ch);
            if (!c.fx && !c.param)
                c.fx = 0xA, c.param = sl.amount > 0 ? sl.amount << 4 : -sl.amount;
        }
    }
    return g;
}

// The tempo of every row of a section, for the timing and the tempo effects.
int SectionTempo(const Section& s, int row) {
    int base = s.tempo ? s.tempo : song.tempo;
    if (s.ritRow < 0 || row < s.ritRow) return base;
    int span = std::max(1, s.rows - 1 - s.ritRow);
    return base + (s.ritTempo - base) * (row - s.ritRow) / span;
}

// --- XM writing ---------------------------------------------------------------

std::vector<uint8_t> out;
void U8(int v) {
    out.push_back(static_cast<uint8_t>(v));
}
void U16(int v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
}
void U32(uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
}
void Text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i)
        U8(i < s.size() ? s[i] : ' ');
}
void Zeros(size_t n) {
    out.insert(out.end(), n, 0);
}

void WritePattern(const Grid& g) {
    std::vector<uint8_t> packed;
    for (const Cell& c : g.cells) {
        int flags = (c.note ? 1 : 0) | (c.inst ? 2 : 0) | (c.vol ? 4 : 0) | (c.fx ? 8 : 0) |
                    (c.param ? 16 : 0);
        packed.push_back(static_cast<uint8_t>(0x80 | flags));
        if (c.note) packed.push_back(static_cast<uint8_t>(c.note));
        if (c.inst) packed.push_back(static_cast<uint8_t>(c.inst));
        if (c.vol) packed.push_back(static_cast<uint8_t>(c.vol));
        if (c.fx) packed.push_back(static_cast<uint8_t>(c.fx));
        if (c.param) packed.push_back(static_cast<uint8_t>(c.param));
    }
    U32(9);
    U8(0);
    U16(g.rows);
    U16(static_cast<int>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

void WriteEnvelope(const Envelope& e) {
    for (int i = 0; i < 12; ++i) {
        bool has = i < static_cast<int>(e.points.size());
        U16(has ? e.points[i].first : 0);
        U16(has ? e.points[i].second : 0);
    }
}

int EnvelopeFlags(const Envelope& e) {
    if (e.points.empty()) return 0;
    return 1 | (e.sustain >= 0 ? 2 : 0) | (e.loopFrom >= 0 ? 4 : 0);
}

// Samples as signed 8- or 16-bit deltas, scaled so the loudest is 0.9 of full scale.
std::vector<int> Quantise(const std::vector<double>& wave, int bits) {
    double top = 1e-9;
    for (double v : wave)
        top = std::max(top, std::fabs(v));
    int full = bits == 8 ? 127 : 32767;
    std::vector<int> q(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        q[i] = static_cast<int>(std::lround(wave[i] / top * 0.9 * full));
    return q;
}

void WriteInstrument(int slot) {
    const Instrument& in = song.inst[slot];
    std::string name = in.name;
    if (slot == kInstrumentSlots) name = "by " + song.composer;
    if (!song.used[slot]) {
        U32(29);
        Text(slot == kInstrumentSlots ? name : "", 22);
        U8(0);
        U16(0);
        return;
    }
    int samples = static_cast<int>(in.samples.size());
    U32(263);
    Text(name, 22);
    U8(0);
    U16(samples);
    U32(40);
    for (int note = 1; note <= 96; ++note) {
        int z =
            in.firstZoneNote && note >= in.firstZoneNote ? 1 + (note - in.firstZoneNote) / 12 : 0;
        U8(std::min(z, samples - 1));
    }
    WriteEnvelope(in.env);
    WriteEnvelope(in.penv);
    U8(static_cast<int>(in.env.points.size()));
    U8(static_cast<int>(in.penv.points.size()));
    U8(std::max(in.env.sustain, 0));
    U8(std::max(in.env.loopFrom, 0));
    U8(std::max(in.env.loopTo, 0));
    U8(std::max(in.penv.sustain, 0));
    U8(std::max(in.penv.loopFrom, 0));
    U8(std::max(in.penv.loopTo, 0));
    U8(EnvelopeFlags(in.env));
    U8(EnvelopeFlags(in.penv));
    U8(0);                    // vibrato: sine
    U8(in.vibDepth ? 24 : 0); // sweep
    U8(in.vibDepth);
    U8(in.vibRate);
    U16(in.fade);
    Zeros(22);
    int bytes = in.bits / 8;
    std::vector<std::vector<int>> data;
    for (const Sample& s : in.samples) {
        data.push_back(Quantise(s.wave, in.bits));
        U32(static_cast<uint32_t>(s.wave.size() * bytes));
        U32(static_cast<uint32_t>(s.loopStart * bytes));
        U32(static_cast<uint32_t>(s.loopLength * bytes));
        U8(in.volume);
        U8(0);
        U8((s.loopLength ? 1 : 0) | (bytes == 2 ? 16 : 0));
        U8(in.pan);
        U8(s.relNote & 0xFF);
        U8(0);
        Text(in.name, 22);
    }
    for (const std::vector<int>& q : data) {
        int prev = 0;
        for (int v : q) {
            if (bytes == 2)
                U16(static_cast<uint16_t>(static_cast<int16_t>(v - prev)));
            else
                U8(static_cast<uint8_t>(static_cast<int8_t>(v - prev)));
            prev = v;
        }
    }
}

// How long the module as written plays before it comes back to a row it has
// played, walked as a player walks it: row by row, each at the speed and
// tempo its effects leave, on through the breaks and the jump at the end.
double PlayedSeconds(const std::vector<Grid>& patterns) {
    const int entries = static_cast<int>(song.order.size());
    std::vector<char> played(static_cast<size_t>(entries) * kMaxRows, 0);
    int speed = song.speed, tempo = song.tempo, entry = 0, row = 0;
    double seconds = 0;
    while (!played[static_cast<size_t>(entry) * kMaxRows + row]) {
        played[static_cast<size_t>(entry) * kMaxRows + row] = 1;
        const Grid& g = patterns[song.order[entry].first];
        int jump = -1, to = -1;
        for (int ch = 0; ch < g.channels; ++ch) {
            const Cell& c = g.cells[static_cast<size_t>(row) * g.channels + ch];
            if (c.fx == 0xF && c.param) (c.param < 0x20 ? speed : tempo) = c.param;
            if (c.fx == 0xB) jump = c.param, to = 0; // a jump goes to row 0 unless a break follows
            if (c.fx == 0xD) to = (c.param >> 4) * 10 + (c.param & 15);
        }
        seconds += speed * 2.5 / tempo;
        if (jump >= 0 || to >= 0) {
            entry = jump >= 0 ? jump : entry + 1;
            row = std::max(to, 0);
        } else if (++row == g.rows) {
            ++entry;
            row = 0;
        }
        if (entry >= entries) entry = 0; // the restart position
        if (row >= patterns[song.order[entry].first].rows) row = 0;
    }
    return seconds;
}

// The module of the parsed score, into `out`; `summary` gets what the tool
// prints about it.
void BuildModule(std::string* summary) {
    std::vector<Grid> patterns;
    for (const Section& s : song.sections)
        patterns.push_back(BuildPattern(s));
    bool tempoMoves = false;
    for (const Section& s : song.sections)
        tempoMoves |= s.tempo || s.speed || s.ritRow >= 0;
    // Tempo and speed: from the first row of every section once any section changes them.
    for (size_t i = 0; i < song.sections.size() && tempoMoves; ++i) {
        const Section& s = song.sections[i];
        std::string where = "section " + s.name;
        lineNo = s.line;
        GlobalFx(patterns[i], 0, 0xF, s.speed ? s.speed : song.speed, where);
        GlobalFx(patterns[i], 0, 0xF, SectionTempo(s, 0), where);
        for (int r = std::max(1, s.ritRow); s.ritRow >= 0 && r < s.rows; ++r)
            if (SectionTempo(s, r) != SectionTempo(s, r - 1))
                GlobalFx(patterns[i], r, 0xF, SectionTempo(s, r), where);
    }
    int loopAt = 0;
    lineNo = song.loopLine;
    if (!song.loop.empty()) {
        for (loopAt = 0; loopAt < static_cast<int>(song.order.size()); ++loopAt)
            if (song.sections[song.order[loopAt].first].name == song.loop) break;
        if (loopAt == static_cast<int>(song.order.size()))
            Fail("the loop names no section of the order: " + song.loop);
    }
    lineNo = song.orderLine;
    int last = song.order.back().first;
    for (size_t i = 0; i + 1 < song.order.size(); ++i)
        if (song.order[i].first == last && loopAt)
            Fail("the last section, which jumps back, plays only at the end");
    int loopRow = song.order[loopAt].second;
    for (auto [sec, row] : song.order) {
        const Section& s = song.sections[sec];
        if (row >= s.rows) Fail("section " + s.name + " has no row " + std::to_string(row));
    }
    // Where each section's end leads: the row the next entry starts at, or
    // after the last entry the loop's. A pattern ends the same way wherever
    // it plays, so every entry of a section must want the same row after it.
    std::map<int, int> breakTo; // section -> the row after it
    for (size_t i = 0; i < song.order.size(); ++i) {
        int sec = song.order[i].first;
        int row = i + 1 < song.order.size() ? song.order[i + 1].second : loopRow;
        if (breakTo.count(sec) && breakTo[sec] != row)
            Fail("section " + song.sections[sec].name + " breaks to two rows, " +
                 std::to_string(breakTo[sec]) + " and " + std::to_string(row) +
                 " (a section ends the same way wherever it plays)");
        breakTo[sec] = row;
    }
    for (auto [sec, row] : breakTo) {
        if (sec == last) continue;
        if (row)
            GlobalFx(patterns[sec], song.sections[sec].rows - 1, 0xD, (row / 10) * 16 + row % 10,
                     "a break");
    }
    // The jump back and the row it goes to: the break right of the jump, as
    // a player reads a row's effects from the left and a jump sets row 0.
    if (loopRow)
        GlobalFx(patterns[last], song.sections[last].rows - 1, 0xD,
                 (loopRow / 10) * 16 + loopRow % 10, "the loop");
    if (loopAt) GlobalFx(patterns[last], song.sections[last].rows - 1, 0xB, loopAt, "the loop");
    // A section entered past its first row sets its speed and tempo there too,
    // or it would play at those of the section before.
    std::map<int, std::vector<int>> entered; // section -> the rows past 0 it is entered at
    for (auto [sec, row] : song.order) {
        std::vector<int>& rows = entered[sec];
        if (row && tempoMoves && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    for (auto& [sec, rows] : entered)
        for (int r : rows) {
            const Section& s = song.sections[sec];
            std::string where = "section " + s.name + " from row " + std::to_string(r);
            GlobalFx(patterns[sec], r, 0xF, s.speed ? s.speed : song.speed, where);
            if (s.ritRow < 0 || r < std::max(1, s.ritRow) ||
                SectionTempo(s, r) == SectionTempo(s, r - 1))
                GlobalFx(patterns[sec], r, 0xF, SectionTempo(s, r), where);
        }

    // The length is the order's: its line carries the message.
    lineNo = song.orderLine;
    const double seconds = PlayedSeconds(patterns);
    if (seconds < 90 || seconds > 180) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", seconds);
        Fail("the song lasts " + std::string(shown) + " s before it loops; it wants 90..180");
    }
    int channels = static_cast<int>(song.tracks.size());
    Text("Extended Module: ", 17);
    Text(song.title, 20);
    U8(0x1A);
    Text("vortella-xmcompose", 20);
    U16(0x0104);
    U32(276);
    U16(static_cast<int>(song.order.size()));
    U16(0); // restart position: the loop is a jump in the last pattern
    U16(channels);
    U16(static_cast<int>(patterns.size()));
    U16(kInstrumentSlots);
    U16(1); // linear frequency table
    U16(song.speed);
    U16(song.tempo);
    for (int i = 0; i < 256; ++i)
        U8(i < static_cast<int>(song.order.size()) ? song.order[i].first : 0);
    for (const Grid& g : patterns)
        WritePattern(g);
    for (int slot = 1; slot <= kInstrumentSlots; ++slot)
        WriteInstrument(slot);
    char line[160];
    std::snprintf(line, sizeof line, "%d channels, %d orders, %.1f s before it loops, %zu bytes",
                  channels, static_cast<int>(song.order.size()), seconds, out.size());
    *summary = "\"" + song.title + "\" by " + song.composer + ", " + line;
}

} // namespace

void ComposeScore(const char* name, const std::string& text, std::vector<uint8_t>* module,
                  std::string* summary) {
    song = Song{};
    out.clear();
    scorePath = name;
    lineNo = 0;
    toneSteps = 0;
    ParseScore(text);
    BuildModule(summary);
    module->swap(out);
}

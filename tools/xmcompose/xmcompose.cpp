// vortella-xmcompose SCORE OUT.xm
//
// Turns a score into a 4-channel XM module (version 0x0104, tempo 6, BPM
// 125, restart position 0). The score names the instruments, which this tool
// synthesises (pulse, PWM, saw, detuned chord pads, noise drums), and the
// sections of the song: a chord progression, a drum line, a bass line and a
// comping line as one character per row, and the melody as note:rows tokens.
// Channel 1 plays the drums, 2 the bass, 3 the chords, 4 the melody.
//
//   title NAME / composer NAME
//   inst N KIND [vol=V] [pan=P] [env=A,D,S,R] [fade=F] [bright=B] [harm=H] [vib=depth,rate]
//        (harm: the highest harmonic; fewer for instruments that play high, so none folds back)
//        KIND: kick snare hat openhat pulse pwm saw soft bass pad:maj pad:min ...
//   use bass=N comp=N lead=N       (defaults for the sections that follow)
//   pads maj=N min=N ...            (pad instrument for each chord quality)
//   section NAME
//     chords Am:16 F:16 ...         (rows per chord, 16 when left out)
//     drums  k.h.s.h.              (k kick, s snare, g ghost snare, h hat, o open hat)
//     bass   R.R.O.F.               (R root, O octave up, F fifth, T third, f fifth below, 7 seventh, - off)
//     comp   A.......               (A arpeggiated chord, P pad chord, - off)
//     lead   E5:4 -:2 ~:2 G5:8      (- rest, ~ hold)
//   order NAME NAME ...
//
// Lines are checked: a section's lines must fill its rows exactly, the song
// must last at least 60 seconds, titles fit the magazine's status window.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kChannels = 4;
constexpr int kInstrumentSlots = 31;

const char* scorePath = "";
int lineNo = 0;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", scorePath, lineNo, why.c_str());
    std::exit(1);
}

// --- synthesis ----------------------------------------------------------------

struct Instrument {
    std::string name;
    std::vector<int16_t> pcm;
    int loopStart = 0, loopLength = 0;  // in samples; 0 length: no loop
    int relNote = 0, fineTune = 0;
    int volume = 64, pan = 128;
    int env[4] = {0, 0, 64, 8};  // attack, decay (ticks), sustain level, release (ticks)
    int useEnv = 0;
    int fade = 0;
    int vibDepth = 0, vibRate = 0;
};

uint32_t noiseState = 0x1234567u;
double Noise() {
    noiseState = noiseState * 1664525u + 1013904223u;
    return static_cast<int32_t>(noiseState) / 2147483648.0;
}

void Store(Instrument& in, const std::vector<double>& wave, double peak) {
    double top = 1e-9;
    for (double v : wave) top = std::max(top, std::fabs(v));
    in.pcm.resize(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) in.pcm[i] = static_cast<int16_t>(std::lround(wave[i] / top * peak * 32767));
}

// A looped band-limited tone of `length` samples: each part is a number of
// whole cycles over the loop, so it repeats without a seam. The harmonic
// weights come from `shape` (1 saw, 2 square-ish, 3 soft) and `bright`, and
// harmonics stop below `maxHarmonic` (cycles of 32 samples make C-4).
void Additive(std::vector<double>& out, const std::vector<double>& cycles, int shape, double bright, int maxHarmonic) {
    size_t n = out.size();
    for (double c : cycles) {
        double phase = Noise() * kPi;
        for (int k = 1; k <= maxHarmonic; ++k) {
            double w = 1.0 / k;
            if (shape == 2 && k % 2 == 0) w *= 0.15;
            if (shape == 3) w /= k;
            w *= std::exp(-(k - 1) / (bright * maxHarmonic));
            for (size_t i = 0; i < n; ++i)
                out[i] += w * std::sin(2 * kPi * k * c * static_cast<double>(i) / n + phase * k);
        }
    }
}

void MakeTone(Instrument& in, const std::string& kind, double bright, int harmonics) {
    // Root period 64 samples (C-3 at 8363 Hz), lifted one octave so C-4 sounds as middle C.
    const int period = 64;
    in.relNote = 12;
    if (kind == "pwm") {
        const int cyclesInLoop = 256;
        int n = period * cyclesInLoop;
        std::vector<double> w(n, 0.0);
        for (int i = 0; i < n; ++i) {
            double duty = 0.5 - 0.38 * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
            double t = static_cast<double>(i % period) / period;
            double v = 0;
            for (int k = 1; k <= harmonics; ++k)
                v += std::exp(-(k - 1) / (bright * harmonics)) * (2.0 / (k * kPi)) * std::sin(kPi * k * duty) *
                     std::cos(2 * kPi * k * (t - duty / 2));
            w[i] = v;
        }
        Store(in, w, 0.9);
    } else if (kind == "pulse" || kind == "saw" || kind == "soft" || kind == "bass") {
        int loops = 16;
        std::vector<double> w(period * loops, 0.0);
        int shape = kind == "saw" ? 1 : kind == "soft" ? 3 : kind == "bass" ? 1 : 2;
        Additive(w, {static_cast<double>(loops)}, shape, bright, harmonics);
        if (kind == "bass") in.relNote = 0;  // sounds an octave lower: note C-4 plays C3
        Store(in, w, 0.9);
    } else if (kind.rfind("pad:", 0) == 0) {
        std::string q = kind.substr(4);
        std::vector<int> tones;
        if (q == "maj") tones = {0, 4, 7, 12};
        else if (q == "min") tones = {0, 3, 7, 12};
        else if (q == "sus4") tones = {0, 5, 7, 12};
        else if (q == "7") tones = {0, 4, 7, 10};
        else if (q == "m7") tones = {0, 3, 7, 10};
        else if (q == "maj7") tones = {0, 4, 7, 11};
        else Fail("unknown pad chord " + q);
        const int rootCycles = 240;
        int n = 32 * rootCycles;  // root period 32: C-4 without lifting
        in.relNote = 0;
        std::vector<double> w(n, 0.0), cycles;
        for (int t : tones) {
            double c = std::round(rootCycles * std::pow(2.0, t / 12.0));
            cycles.push_back(c);
            cycles.push_back(c + 1);  // a slow chorus against its twin
        }
        Additive(w, cycles, 1, bright, std::min(harmonics, 12));
        Store(in, w, 0.9);
    } else {
        Fail("unknown instrument kind " + kind);
    }
    in.loopStart = 0;
    in.loopLength = static_cast<int>(in.pcm.size());
}

// Drums are made at 33452 Hz and played at C-4 (two octaves above 8363 Hz).
void MakeDrum(Instrument& in, const std::string& kind) {
    const double rate = 8363.0 * 4;
    in.relNote = 24;
    double seconds = kind == "kick" ? 0.32 : kind == "snare" ? 0.22 : kind == "hat" ? 0.05 : 0.16;
    int n = static_cast<int>(seconds * rate);
    std::vector<double> w(n);
    double phase = 0, low = 0, prev = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / rate;
        if (kind == "kick") {
            double f = 48 + 140 * std::exp(-t / 0.028);
            phase += 2 * kPi * f / rate;
            w[i] = std::sin(phase) * std::exp(-t / 0.16) + 0.3 * Noise() * std::exp(-t / 0.003);
        } else if (kind == "snare") {
            phase += 2 * kPi * 185 / rate;
            double nz = Noise();
            low += 0.45 * (nz - low);
            w[i] = 0.8 * low * std::exp(-t / 0.07) + 0.55 * std::sin(phase) * std::exp(-t / 0.04);
        } else {
            double nz = Noise();
            double high = nz - prev;  // a plain high-pass: cymbal hiss
            prev = nz;
            w[i] = high * std::exp(-t / (kind == "hat" ? 0.012 : 0.05));
        }
    }
    Store(in, w, 0.95);
}

// --- the score ----------------------------------------------------------------

struct Chord {
    int root;  // semitone 0..11 from C
    std::string quality;
    int rows;
};

struct Section {
    std::string name;
    std::vector<Chord> chords;
    int rows = 0;
    std::string drums, bass, comp;
    std::vector<std::pair<int, int>> lead;  // note (or 0 rest, -1 hold), rows
    int bassInst = 0, compInst = 0, leadInst = 0;
};

struct Cell {
    int note = 0, inst = 0, vol = 0, fx = 0, param = 0;
};

struct Song {
    std::string title, composer;
    Instrument inst[kInstrumentSlots + 1];
    int used[kInstrumentSlots + 1] = {};
    std::map<std::string, int> pads;
    std::map<std::string, int> drumInst;
    std::vector<Section> sections;
    std::vector<int> order;
} song;

int Semitone(const std::string& s, size_t* used) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') Fail("bad note name " + s);
    int v = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') ++v, ++i;
    else if (i < s.size() && s[i] == 'b') --v, ++i;
    *used = i;
    return (v + 12) % 12;
}

// "E5" -> XM note number (C-0 = 1, C-4 = 49).
int NoteNumber(const std::string& s) {
    size_t used = 0;
    int pc = Semitone(s, &used);
    if (used >= s.size() || !std::isdigit(static_cast<unsigned char>(s[used]))) Fail("note wants an octave: " + s);
    int octave = s[used] - '0';
    int n = octave * 12 + pc + 1;
    if (n < 1 || n > 96) Fail("note out of range: " + s);
    return n;
}

std::vector<int> Intervals(const std::string& q) {
    if (q == "" ) return {4, 7};
    if (q == "m") return {3, 7};
    if (q == "sus4") return {5, 7};
    if (q == "sus2") return {2, 7};
    if (q == "7") return {4, 10};
    if (q == "m7") return {3, 10};
    if (q == "maj7") return {4, 11};
    Fail("unknown chord quality '" + q + "'");
}

std::string PadQuality(const std::string& q) {
    if (q == "") return "maj";
    if (q == "m") return "min";
    return q;
}

void ParseInstrument(std::istringstream& in) {
    int slot = 0;
    std::string kind;
    if (!(in >> slot >> kind) || slot < 1 || slot > kInstrumentSlots) Fail("inst wants a slot 1..31 and a kind");
    Instrument& it = song.inst[slot];
    it = Instrument{};
    it.name = kind;
    double bright = 0.5;
    int harmonics = kind == "bass" ? 30 : 24;
    std::string opt;
    while (in >> opt) {
        size_t eq = opt.find('=');
        if (eq == std::string::npos) Fail("option wants a value: " + opt);
        std::string key = opt.substr(0, eq), val = opt.substr(eq + 1);
        if (key == "vol") it.volume = std::atoi(val.c_str());
        else if (key == "pan") it.pan = std::atoi(val.c_str());
        else if (key == "fade") it.fade = std::atoi(val.c_str());
        else if (key == "bright") bright = std::atof(val.c_str());
        else if (key == "harm") harmonics = std::atoi(val.c_str());
        else if (key == "env") {
            it.useEnv = 1;
            if (std::sscanf(val.c_str(), "%d,%d,%d,%d", &it.env[0], &it.env[1], &it.env[2], &it.env[3]) != 4)
                Fail("env wants attack,decay,sustain,release");
        } else if (key == "vib") {
            if (std::sscanf(val.c_str(), "%d,%d", &it.vibDepth, &it.vibRate) != 2) Fail("vib wants depth,rate");
        } else Fail("unknown option " + key);
    }
    if (kind == "kick" || kind == "snare" || kind == "hat" || kind == "openhat") {
        MakeDrum(it, kind);
        song.drumInst[kind] = slot;
    } else {
        if (harmonics < 1 || harmonics > 32) Fail("harm wants 1..32");
        MakeTone(it, kind, bright, harmonics);
    }
    song.used[slot] = 1;
}

std::string Repeat(const std::string& pattern, int rows) {
    if (pattern.empty()) return std::string(rows, '.');
    if (rows % static_cast<int>(pattern.size()) != 0) Fail("a line of " + std::to_string(pattern.size()) + " rows does not fill " + std::to_string(rows));
    std::string out;
    while (static_cast<int>(out.size()) < rows) out += pattern;
    return out;
}

void ParseScore(const char* path) {
    std::ifstream file(path);
    if (!file) Fail("cannot read the score");
    std::string line;
    Section* cur = nullptr;
    int bassInst = 0, compInst = 0, leadInst = 0;
    std::map<std::string, int> byName;
    while (std::getline(file, line)) {
        ++lineNo;
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '#') continue;  // a comment (sharps are notes)
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;
        if (key == "title" || key == "composer") {
            std::string rest;
            std::getline(in >> std::ws, rest);
            (key == "title" ? song.title : song.composer) = rest;
        } else if (key == "inst") {
            ParseInstrument(in);
        } else if (key == "use" || key == "pads") {
            std::string opt;
            while (in >> opt) {
                size_t eq = opt.find('=');
                if (eq == std::string::npos) Fail("wants name=slot: " + opt);
                std::string k = opt.substr(0, eq);
                int v = std::atoi(opt.c_str() + eq + 1);
                if (v < 1 || v > kInstrumentSlots || !song.used[v]) Fail("no instrument in slot " + opt.substr(eq + 1));
                if (key == "pads") song.pads[k] = v;
                else if (k == "bass") bassInst = v;
                else if (k == "comp") compInst = v;
                else if (k == "lead") leadInst = v;
                else Fail("use knows bass, comp and lead");
            }
            if (cur) cur->bassInst = bassInst, cur->compInst = compInst, cur->leadInst = leadInst;
        } else if (key == "section") {
            song.sections.push_back(Section{});
            cur = &song.sections.back();
            in >> cur->name;
            if (byName.count(cur->name)) Fail("section " + cur->name + " twice");
            byName[cur->name] = static_cast<int>(song.sections.size()) - 1;
            cur->bassInst = bassInst, cur->compInst = compInst, cur->leadInst = leadInst;
        } else if (key == "order") {
            std::string name;
            while (in >> name) {
                if (!byName.count(name)) Fail("no section " + name);
                song.order.push_back(byName[name]);
            }
        } else if (!cur) {
            Fail(key + " outside a section");
        } else if (key == "chords") {
            std::string tok;
            while (in >> tok) {
                size_t colon = tok.find(':');
                std::string name = tok.substr(0, colon);
                int rows = colon == std::string::npos ? 16 : std::atoi(tok.c_str() + colon + 1);
                size_t used = 0;
                int root = Semitone(name, &used);
                std::string q = name.substr(used);
                Intervals(q);
                cur->chords.push_back(Chord{root, q, rows});
                cur->rows += rows;
            }
        } else if (key == "drums" || key == "bass" || key == "comp") {
            std::string pattern, piece;
            while (in >> piece) pattern += piece;
            (key == "drums" ? cur->drums : key == "bass" ? cur->bass : cur->comp) = pattern;
        } else if (key == "lead") {
            std::string tok;
            while (in >> tok) {
                size_t colon = tok.find(':');
                if (colon == std::string::npos) Fail("lead token wants :rows: " + tok);
                std::string n = tok.substr(0, colon);
                int rows = std::atoi(tok.c_str() + colon + 1);
                if (rows < 1) Fail("bad length in " + tok);
                int note = n == "-" ? 0 : n == "~" ? -1 : NoteNumber(n);
                cur->lead.push_back({note, rows});
            }
        } else {
            Fail("unknown line " + key);
        }
    }
    lineNo = 0;
    if (song.title.empty() || song.title.size() > 20) Fail("the title wants 1..20 characters");
    if (song.composer.empty() || song.composer.size() > 7) Fail("the composer wants 1..7 characters");
    if (song.order.empty()) Fail("no order");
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

int DrumSlot(const char* kind) {
    auto it = song.drumInst.find(kind);
    if (it == song.drumInst.end()) Fail(std::string("the drums use ") + kind + " but no instrument is one");
    return it->second;
}

std::vector<Cell> BuildPattern(const Section& s) {
    if (s.rows < 1 || s.rows > 256) { Fail("section " + s.name + " wants 1..256 rows of chords"); }
    std::vector<Cell> cells(static_cast<size_t>(s.rows) * kChannels);
    auto at = [&](int row, int ch) -> Cell& { return cells[static_cast<size_t>(row) * kChannels + ch]; };
    std::string drums = Repeat(s.drums, s.rows), bass = Repeat(s.bass, s.rows), comp = Repeat(s.comp, s.rows);
    int lastCompMode = 0;  // 0 off, 'A' or 'P'
    for (int r = 0; r < s.rows; ++r) {
        int start = 0;
        const Chord& c = s.chords[ChordAt(s, r, &start)];
        char d = drums[r];
        Cell& dc = at(r, 0);
        // A hit plays at its instrument's volume (a ghost snare at 40 % of it).
        auto hit = [&](const char* kind, int percent) {
            int slot = DrumSlot(kind);
            return Cell{49, slot, 0x10 + song.inst[slot].volume * percent / 100, 0, 0};
        };
        if (d == 'k') dc = hit("kick", 100);
        else if (d == 's') dc = hit("snare", 100);
        else if (d == 'g') dc = hit("snare", 40);
        else if (d == 'h') dc = hit("hat", 100);
        else if (d == 'o') dc = hit("openhat", 100);
        else if (d != '.') Fail("section " + s.name + ": unknown drum " + std::string(1, d));

        char b = bass[r];
        std::vector<int> iv = Intervals(c.quality);
        // E-3 up to D#4; the bass instrument sounds an octave lower (E2..D#3).
        int root = 41 + (c.root + 8) % 12;
        int bn = 0;
        if (b == 'R') bn = root;
        else if (b == 'O') bn = root + 12;
        else if (b == 'F') bn = root + 7;
        else if (b == 'f') bn = root - 5;
        else if (b == 'T') bn = root + iv[0];
        else if (b == '7') bn = root + 10;
        else if (b == '-') at(r, 1) = Cell{97, 0, 0, 0, 0};
        else if (b != '.') Fail("section " + s.name + ": unknown bass step " + std::string(1, b));
        if (bn) {
            if (!s.bassInst) Fail("section " + s.name + " has a bass line but no bass instrument");
            at(r, 1) = Cell{bn, s.bassInst, 0, 0, 0};
        }

        char k = comp[r];
        int croot = 49 + c.root;  // C-4 upwards
        if (croot > 49 + 7) croot -= 12;
        int arp = iv[0] * 16 + iv[1];
        Cell& cc = at(r, 2);
        bool chordStarts = r == start && r > 0;
        if (k == 'A' || (k == '.' && lastCompMode == 'A' && chordStarts)) {
            if (!s.compInst) Fail("section " + s.name + " arpeggiates without a comp instrument");
            cc = Cell{croot, s.compInst, 0, 0, arp};
            lastCompMode = 'A';
        } else if (k == 'P' || (k == '.' && lastCompMode == 'P' && chordStarts)) {
            auto it = song.pads.find(PadQuality(c.quality));
            if (it == song.pads.end()) Fail("no pad for chord quality " + PadQuality(c.quality));
            cc = Cell{croot, it->second, 0, 0, 0};
            lastCompMode = 'P';
        } else if (k == '-') {
            cc = Cell{97, 0, 0, 0, 0};
            lastCompMode = 0;
        } else if (k == '.') {
            if (lastCompMode == 'A') cc.param = arp;  // the arpeggio runs only on rows that carry it
        } else {
            Fail("section " + s.name + ": unknown comp step " + std::string(1, k));
        }
    }
    int r = 0;
    for (auto [note, rows] : s.lead) {
        if (r + rows > s.rows) Fail("section " + s.name + ": the melody runs past its rows");
        if (note > 0) {
            if (!s.leadInst) Fail("section " + s.name + " has a melody but no lead instrument");
            at(r, 3) = Cell{note, s.leadInst, 0, 0, 0};
        } else if (note == 0) {
            at(r, 3) = Cell{97, 0, 0, 0, 0};
        }
        r += rows;
    }
    if (!s.lead.empty() && r != s.rows) Fail("section " + s.name + ": the melody fills " + std::to_string(r) + " of " + std::to_string(s.rows) + " rows");
    if (s.lead.empty()) at(0, 3) = Cell{97, 0, 0, 0, 0};
    return cells;
}

// --- XM writing ---------------------------------------------------------------

std::vector<uint8_t> out;
void U8(int v) { out.push_back(static_cast<uint8_t>(v)); }
void U16(int v) { U8(v & 0xFF); U8((v >> 8) & 0xFF); }
void U32(uint32_t v) { U16(static_cast<int>(v & 0xFFFF)); U16(static_cast<int>(v >> 16)); }
void Text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < s.size() ? s[i] : ' ');
}
void Zeros(size_t n) { out.insert(out.end(), n, 0); }

void WritePattern(const std::vector<Cell>& cells, int rows) {
    std::vector<uint8_t> packed;
    for (const Cell& c : cells) {
        int flags = (c.note ? 1 : 0) | (c.inst ? 2 : 0) | (c.vol ? 4 : 0) | (c.fx ? 8 : 0) | (c.param ? 16 : 0);
        packed.push_back(static_cast<uint8_t>(0x80 | flags));
        if (c.note) packed.push_back(static_cast<uint8_t>(c.note));
        if (c.inst) packed.push_back(static_cast<uint8_t>(c.inst));
        if (c.vol) packed.push_back(static_cast<uint8_t>(c.vol));
        if (c.fx) packed.push_back(static_cast<uint8_t>(c.fx));
        if (c.param) packed.push_back(static_cast<uint8_t>(c.param));
    }
    U32(9);
    U8(0);
    U16(rows);
    U16(static_cast<int>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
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
    U32(263);
    Text(name, 22);
    U8(0);
    U16(1);
    U32(40);
    Zeros(96);  // every note plays sample 0
    // Volume envelope: attack, decay to sustain (held), release to silence.
    int a = std::max(in.env[0], 0), d = std::max(in.env[1], 1), s = in.env[2], r = std::max(in.env[3], 1);
    int pts[4][2] = {{0, a ? 0 : 64}, {a ? a : 1, 64}, {a + d + 1, s}, {a + d + 1 + r, 0}};
    for (int i = 0; i < 12; ++i) {
        U16(i < 4 ? pts[i][0] : 0);
        U16(i < 4 ? pts[i][1] : 0);
    }
    Zeros(48);  // no panning envelope
    U8(in.useEnv ? 4 : 0);
    U8(0);
    U8(2);  // sustain on the third point
    U8(0);
    U8(0);
    U8(0);
    U8(0);
    U8(0);
    U8(in.useEnv ? 1 | 2 : 0);
    U8(0);
    U8(0);                       // vibrato: sine
    U8(in.vibDepth ? 24 : 0);    // sweep
    U8(in.vibDepth);
    U8(in.vibRate);
    U16(in.fade);
    Zeros(22);
    // The sample header; lengths in bytes of 16-bit data.
    U32(static_cast<uint32_t>(in.pcm.size() * 2));
    U32(static_cast<uint32_t>(in.loopStart * 2));
    U32(static_cast<uint32_t>(in.loopLength * 2));
    U8(in.volume);
    U8(in.fineTune & 0xFF);
    U8((in.loopLength ? 1 : 0) | 16);
    U8(in.pan);
    U8(in.relNote & 0xFF);
    U8(0);
    Text(in.name, 22);
    int16_t prev = 0;
    for (int16_t v : in.pcm) {
        U16(static_cast<uint16_t>(static_cast<int16_t>(v - prev)));
        prev = v;
    }
}

void WriteModule(const char* path) {
    std::vector<std::vector<Cell>> patterns;
    int totalRows = 0;
    for (const Section& s : song.sections) patterns.push_back(BuildPattern(s));
    for (int i : song.order) totalRows += song.sections[i].rows;
    double seconds = totalRows * 6 * 2.5 / 125;
    if (seconds < 60) Fail("the song lasts " + std::to_string(seconds) + " s before it loops; it wants 60");
    Text("Extended Module: ", 17);
    Text(song.title, 20);
    U8(0x1A);
    Text("vortella-xmcompose", 20);
    U16(0x0104);
    U32(276);
    U16(static_cast<int>(song.order.size()));
    U16(0);  // restart position
    U16(kChannels);
    U16(static_cast<int>(patterns.size()));
    U16(kInstrumentSlots);
    U16(1);  // linear frequency table
    U16(6);
    U16(125);
    for (int i = 0; i < 256; ++i) U8(i < static_cast<int>(song.order.size()) ? song.order[i] : 0);
    for (size_t i = 0; i < patterns.size(); ++i) WritePattern(patterns[i], song.sections[i].rows);
    for (int slot = 1; slot <= kInstrumentSlots; ++slot) WriteInstrument(slot);
    std::FILE* f = std::fopen(path, "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", path);
        std::exit(1);
    }
    std::printf("%s: \"%s\" by %s, %d orders, %.1f s before it loops, %zu bytes\n", path, song.title.c_str(),
                song.composer.c_str(), static_cast<int>(song.order.size()), seconds, out.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vortella-xmcompose SCORE OUT.xm\n");
        return 2;
    }
    scorePath = argv[1];
    ParseScore(argv[1]);
    WriteModule(argv[2]);
    return 0;
}

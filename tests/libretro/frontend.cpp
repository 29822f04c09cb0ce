// vortella-retro-frontend: a small libretro frontend that loads the core
// with dlopen and runs it from a capture-style script, giving the script's
// input through the libretro callbacks (the keyboard callback and key state,
// the pointer, the joypad, the mouse's wheel) and writing the pictures it
// asks for as the capture tool does, so the two tools' files can be compared.
// See --help.
#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "files/png.h"
#include "files/whole_file.h"
#include "host/key_names.h"
#include "platform/libretro/retro_map.h"
#include "tools/capture/script.h"
#include "tools/common/text.h"

#include <libretro.h>

namespace {

// The whole script is parsed into a list of items before the core is loaded, so a wrong line ends
// the program early. The main loop then calls the core's run entry, and the core calls back:
// InputPoll applies the items of the current picture count, InputState answers from the state it
// left, Video counts pictures and writes captures, and AudioBatch collects the sound. The libretro
// callbacks carry no user pointer, so they share one global record. What the core does wrong is
// noted there while the run goes on, and main turns it into the exit code at the end.
const char* kHelp =
    "usage: vortella-retro-frontend CORE SCRIPT [--out DIR] [--sound WAV]\n"
    "\n"
    "Loads the libretro core CORE (dlopen), starts it without content and runs\n"
    "it one retro_run a frame, with the input SCRIPT gives, till the core asks\n"
    "to shut down. Frame N is the core's N-th picture; what the script has at\n"
    "frame N the frontend holds at the core's poll after that picture (frame 0:\n"
    "the poll before the first). The script is the capture tool's\n"
    "(vortella-capture --help) less 'clock', 'no-display', 'no-audio' and 'open';\n"
    "its 'capture' and 'frames' pictures are written as the capture tool writes\n"
    "them (relative to DIR), its 'wav' line is left to the capture tool, and\n"
    "the joypad has actions of its own:\n"
    "  at FRAME pad BUTTON       BUTTON down, and up two frames later\n"
    "  at FRAME paddown BUTTON | padup BUTTON\n"
    "     BUTTON: up, down, left, right, a, b, x, y, l, r, select, start\n"
    "  at FRAME stick X Y        the right stick at X, Y (-32768..32767; 0 0 rests)\n"
    "  at FRAME reset            retro_reset after picture FRAME: the core starts anew\n"
    "                            (its poll before its new first picture brings nothing new)\n"
    "Moves are given as the pointer's absolute reading, the left button as the\n"
    "pointer's press. With --sound, the whole run's sound must equal WAV's\n"
    "(the capture tool's 'wav' of the same script), sample for sample.\n"
    "Exit code 0 when the core shut down by itself, every picture was written\n"
    "and the sound matched; 1 otherwise; 2 for a wrong script or argument.\n";

// InputPoll applies the input kinds. ItemCapture and ItemReset pass through its default case:
// Video looks for the captures and main's loop for the resets, each by the same picture count.
enum ItemKind {
    ItemKey,
    ItemMove,
    ItemButton,
    ItemWheel,
    ItemPad,
    ItemStick,
    ItemCapture,
    ItemReset
};

// What a and b hold depends on kind: a pad item has the button's id and down, a stick item X and
// Y, and a capture or reset leaves both 0. Only a capture fills path, and line is kept for the
// message about clashing button items.
struct Item {
    int frame;
    int kind;
    int a, b; // key/button and down; x, y; wheel notch
    std::string path;
    int line;
};

struct PadName {
    const char* name;
    unsigned id;
};

// The ids index fe.pad, which has 16 entries, so an id added here must stay below 16.
constexpr PadName kPadNames[] = {
    {"up", RETRO_DEVICE_ID_JOYPAD_UP},         {"down", RETRO_DEVICE_ID_JOYPAD_DOWN},
    {"left", RETRO_DEVICE_ID_JOYPAD_LEFT},     {"right", RETRO_DEVICE_ID_JOYPAD_RIGHT},
    {"a", RETRO_DEVICE_ID_JOYPAD_A},           {"b", RETRO_DEVICE_ID_JOYPAD_B},
    {"x", RETRO_DEVICE_ID_JOYPAD_X},           {"y", RETRO_DEVICE_ID_JOYPAD_Y},
    {"l", RETRO_DEVICE_ID_JOYPAD_L},           {"r", RETRO_DEVICE_ID_JOYPAD_R},
    {"select", RETRO_DEVICE_ID_JOYPAD_SELECT}, {"start", RETRO_DEVICE_ID_JOYPAD_START},
};

// The limit leaves room for the later frames that click, key and pad add (frame + 1, frame + 2)
// without overflowing an int. The messages in ReadFrontendScript and the help text spell the
// number out, so a change here needs them changed too.
constexpr int kMaxFrame = 10000000;

// One record for the whole run. A core reset does not clear it: the picture count, the held input
// and the sound go on across retro_reset, so script frames count from the start of the run.
struct FrontendRecord {
    std::vector<Item> items; // in the script's order
    std::string timeOfDay;   // empty: the core takes the system's
    // From this poll on InputPoll works Esc by itself. With a limit of 100, Esc is down at polls
    // 100 and 102 and up at 101 and 103, which gives the core fresh presses until it shuts down.
    int limit = 20000;
    // The input as the last poll left it.
    int polled = -1; // the picture count at the last poll
    // Indexed by the RETROK code, not by the script's VK code; SetKey translates between them.
    int keys[RETROK_LAST] = {};
    // Until the script's first move the pointer reads as kRetroNoPointer on both axes.
    int pointerX = kRetroNoPointer, pointerY = kRetroNoPointer;
    int pressed = 0;
    int wheel = 0; // +1 / -1: a notch at this poll
    int pad[16] = {};
    int stickX = 0, stickY = 0;
    // Null until the core registers a callback through Environment. SetKey checks for that, and
    // the key state works either way.
    retro_keyboard_event_t keyboard = nullptr;
    // What the core gave.
    int frames = 0;
    int shutdown = 0;
    int pixelFormatSet = 0;
    int unwritten = 0;
    std::vector<uint32_t> picture = std::vector<uint32_t>(800 * 600);
    // Left and right values interleaved, so one stereo sample takes two entries.
    std::vector<int16_t> sound;
    std::string fault; // the first thing the core did wrong
};

FrontendRecord fe;

// Keeps only the first fault, since later ones may merely follow from it, and does not stop the
// run. Main prints it after the core is unloaded.
void Fault(const std::string& what) {
    if (fe.fault.empty()) fe.fault = what;
}

// An absolute file name ignores dir. With dir "shots", "a.png" becomes "shots/a.png" and
// "/tmp/a.png" stays as it is.
std::string Join(const std::string& dir, const std::string& file) {
    if (dir.empty() || file[0] == '/') return file;
    return dir + "/" + file;
}

// Reads the script into fe.items; "name:line: reason" on stderr at the first fault.
bool ReadFrontendScript(const std::string& name, const std::string& text, const std::string& out) {
    int lineNo = 0;
    // The frame each item's button state was set at, so that a button
    // going down and up at one frame (which a state cannot show) is refused.
    std::vector<int> buttonFrames;
    for (std::string line : SplitLines(text)) {
        ++lineNo;
        const size_t hash = line.find('#');
        // Everything from the first # on is dropped, so a file name in the script cannot hold that
        // character.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string cmd, w, action;
        // A blank or comment-only line is skipped after lineNo has counted it, so messages give
        // the line's place in the file.
        if (!(words >> cmd)) continue;
        std::string fault;
        // Takes the next word and parses it within lo..hi. A missing word and a value out of range
        // both give false, so callers have one message for both. It overwrites w.
        auto number = [&](int lo, int hi, int* v) { return words >> w && ParseInt(w, lo, hi, v); };
        int frame = 0, from = 0, to = 0, x = 0, y = 0, n = 0, h = 0, m = 0, s = 0;
        auto add = [&](int at, int kind, int a, int b, const std::string& path = "") {
            fe.items.push_back({at, kind, a, b, path, lineNo});
        };
        if (cmd == "time") {
            // The parsed hours, minutes and seconds serve only to check the word. The text itself
            // is kept, because Environment hands it to the core as a string.
            if (!(words >> w) || !RetroParseTimeOfDay(w.c_str(), &h, &m, &s))
                fault = "time wants HH:MM:SS";
            else
                fe.timeOfDay = w;
        } else if (cmd == "limit") {
            if (!number(1, kMaxFrame, &fe.limit)) fault = "limit wants a frame count 1..10000000";
        } else if (cmd == "wav") {
            // The name is read and dropped, so that the check for leftover words below does not
            // refuse the line.
            if (!(words >> w)) fault = "wav wants a file name";
        } else if (cmd == "frames") {
            // FROM is the lower bound for TO, so a range that runs backwards is refused and the
            // loop below adds at least one item.
            if (!number(1, kMaxFrame, &from) || !number(from, kMaxFrame, &to) || !(words >> w)) {
                fault = "frames wants FROM TO PREFIX, frames 1..10000000";
            } else {
                for (int f = from; f <= to; ++f) {
                    char picture[32];
                    // Files are numbered from 1 within the range, not by picture. "frames 100 102
                    // run" writes pictures 100, 101 and 102 as run000001.png, run000002.png and
                    // run000003.png.
                    std::snprintf(picture, sizeof picture, "%06d.png", f - from + 1);
                    add(f, ItemCapture, 0, 0, Join(out, w) + picture);
                }
            }
        } else if (cmd == "at") {
            if (!number(0, kMaxFrame, &frame) || !(words >> action)) {
                fault = "at wants a frame 0..10000000 and an action";
            } else if (action == "move" || action == "click") {
                if (!number(-32768, 32767, &x) || !number(-32768, 32767, &y)) {
                    fault = "move wants X Y";
                } else {
                    // A position outside the picture is moved to its nearest edge instead of being
                    // refused: -5, 700 becomes 0, 599.
                    add(frame, ItemMove,
                        x < 0     ? 0
                        : x > 799 ? 799
                                  : x,
                        y < 0     ? 0
                        : y > 599 ? 599
                                  : y);
                    // The press shares the move's frame, so the core finds the pointer in place
                    // and pressed at one poll. The release comes at the next poll.
                    if (action == "click")
                        add(frame, ItemButton, 1, 0), add(frame + 1, ItemButton, 0, 0);
                }
            } else if (action == "down" || action == "up") {
                add(frame, ItemButton, action == "down", 0);
            } else if (action == "wheel") {
                // Only the sign is kept: "wheel -3" is a single notch down, and 0 counts as a
                // notch up.
                if (!number(-1000, 1000, &n))
                    fault = "wheel wants a number -1000..1000";
                else
                    add(frame, ItemWheel, n >= 0 ? 1 : -1, 0);
            } else if (action == "key" || action == "keydown" || action == "keyup") {
                // "key" holds the key for two polls: at frame 10 it is down at polls 10 and 11 and
                // comes up at poll 12.
                int vk = -1;
                if (!(words >> w))
                    fault = "a key action wants a key";
                else if ((vk = KeyOfScriptName(w)) < 0)
                    fault = "unknown key '" + w + "'";
                else if (action == "key")
                    add(frame, ItemKey, vk, 1), add(frame + 2, ItemKey, vk, 0);
                else
                    add(frame, ItemKey, vk, action == "keydown");
            } else if (action == "pad" || action == "paddown" || action == "padup") {
                int id = -1;
                // A missing word and an unknown name both leave id at -1 and share one message.
                if (words >> w)
                    for (const PadName& p : kPadNames)
                        if (w == p.name) id = static_cast<int>(p.id);
                if (id < 0)
                    fault = "a pad action wants a button: up, down, left, right, a, b, x, y, l, r, "
                            "select or start";
                else if (action == "pad")
                    add(frame, ItemPad, id, 1), add(frame + 2, ItemPad, id, 0);
                else
                    add(frame, ItemPad, id, action == "paddown");
            } else if (action == "reset") {
                // Main looks for resets only after a run, when the picture count is normally 1 or
                // more, so an item at frame 0 would not take effect.
                if (frame == 0)
                    fault = "reset wants a frame 1..10000000 (after a picture)";
                else
                    add(frame, ItemReset, 0, 0);
            } else if (action == "stick") {
                if (!number(-32768, 32767, &x) || !number(-32768, 32767, &y))
                    fault = "stick wants X Y, each -32768..32767";
                else
                    add(frame, ItemStick, x, y);
            } else if (action == "capture") {
                if (!(words >> w))
                    fault = "capture wants a file name";
                else if (frame == 0)
                    fault =
                        "capture wants a frame 1..10000000 (frame 0 is before the first picture)";
                else
                    add(frame, ItemCapture, 0, 0, Join(out, w));
            } else {
                fault = "unknown action '" + action + "'";
            }
        } else if (cmd == "clock" || cmd == "no-display" || cmd == "no-audio") {
            fault = "'" + cmd +
                    "' is the capture tool's alone: the core keeps its own clock and devices";
        } else {
            fault = "unknown command '" + cmd + "'";
        }
        // Leftover words are refused, so a misplaced argument is reported instead of silently
        // ignored.
        if (fault.empty() && words >> w) fault = "'" + w + "' after the command";
        if (!fault.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, fault.c_str());
            return false;
        }
    }
    // A button's state shows one change a poll: down and up at one frame
    // would be lost.
    for (size_t i = 0; i < fe.items.size(); ++i)
        for (size_t j = i + 1; j < fe.items.size(); ++j)
            if (fe.items[i].kind == ItemButton && fe.items[j].kind == ItemButton &&
                fe.items[i].frame == fe.items[j].frame && fe.items[i].a != fe.items[j].a) {
                // Two clicks on neighbouring frames end here. "at 5 click" goes down at 5 and up
                // at 6, "at 6 click" goes down at 6, and the two changes at frame 6 clash. The
                // earliest frame for the second click is 7.
                std::fprintf(
                    stderr,
                    "%s:%d: the button goes down and up at frame %d (line %d): a pointer's "
                    "state shows one of them a poll\n",
                    name.c_str(), fe.items[j].line, fe.items[j].frame, fe.items[i].line);
                return false;
            }
    return true;
}

// Changes the state that InputState reads and also sends the keyboard event, so the core sees the
// same key whichever way it listens. The code indexes fe.keys and must be below RETROK_LAST. The
// event carries no character and no modifiers.
void SetKey(int vk, int down) {
    const unsigned code = RetroKeyOf(vk);
    fe.keys[code] = down;
    if (fe.keyboard) fe.keyboard(down != 0, code, 0, 0);
}

// --- the callbacks the core calls ---------------------------------------------

void RETRO_CALLCONV Log(retro_log_level level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // Levels rise from debug through info and warn to error, so debug and info messages are
    // dropped.
    if (level >= RETRO_LOG_WARN) std::vfprintf(stderr, format, args);
    va_end(args);
}

// The result tells the core whether a request is honoured. The default refuses all that is not
// listed, and the core has to manage without it.
bool RETRO_CALLCONV Environment(unsigned cmd, void* data) {
    switch (cmd) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
        return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        static_cast<retro_log_callback*>(data)->log = Log;
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        // Any other format is refused. Video checks pixelFormatSet because a core that sets no
        // format delivers libretro's 16-bit default, which would be misread as 32-bit pixels.
        if (*static_cast<const retro_pixel_format*>(data) != RETRO_PIXEL_FORMAT_XRGB8888)
            return false;
        fe.pixelFormatSet = 1;
        return true;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
        // Only the function pointer is copied, so the core's struct need not outlive this call.
        fe.keyboard = static_cast<const retro_keyboard_callback*>(data)->callback;
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* v = static_cast<retro_variable*>(data);
        if (fe.timeOfDay.empty() || std::strcmp(v->key, "vortella_time_of_day") != 0) return false;
        // The core gets a pointer into fe.timeOfDay. It stays valid because the string is not
        // changed once the script has been read.
        v->value = fe.timeOfDay.c_str();
        return true;
    }
    case RETRO_ENVIRONMENT_SHUTDOWN:
        // Only sets a flag. The retro_run that asked finishes normally, and main's loop ends after
        // it returns.
        fe.shutdown = 1;
        return true;
    default:
        return false;
    }
}

void RETRO_CALLCONV Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    // Counted before any check, so the first picture is number 1 and a bad picture still moves the
    // script on.
    ++fe.frames;
    // In libretro a null picture means "repeat the last one", which a core may use only when the
    // frontend offers it. Environment does not, so this is a fault, and captures due at this
    // picture are not written.
    if (!data) return Fault("frame " + std::to_string(fe.frames) + ": no picture");
    // The pitch must be exactly one row of pixels, since the copy below runs through all rows as
    // one block.
    if (width != 800 || height != 600 || pitch != 800 * sizeof(uint32_t) || !fe.pixelFormatSet)
        return Fault("frame " + std::to_string(fe.frames) + ": not an 800x600 XRGB8888 picture");
    // XRGB8888: the top byte is no part of the colour.
    const uint32_t* pixels = static_cast<const uint32_t*>(data);
    for (size_t i = 0; i < fe.picture.size(); ++i)
        fe.picture[i] = pixels[i] & 0x00FFFFFFu;
    // Items stand in the script's order, not by frame, so the whole list is searched. Several
    // captures of one picture are each written.
    for (const Item& i : fe.items) {
        if (i.kind != ItemCapture || i.frame != fe.frames) continue;
        if (!WritePng(i.path.c_str(), fe.picture.data(), 800, 600)) {
            std::fprintf(stderr, "%s\n", WholeFileMessage(i.path, errno).c_str());
            ++fe.unwritten;
        }
    }
}

size_t RETRO_CALLCONV AudioBatch(const int16_t* data, size_t frames) {
    // One pass is 44100 / 60 = 735 stereo samples. A batch of another size is noted as a fault but
    // still stored, so the sound comparison sees all that the core gave.
    if (frames != 44100 / 60)
        Fault("frame " + std::to_string(fe.frames) + ": " + std::to_string(frames) +
              " samples, not one pass's 735");
    fe.sound.insert(fe.sound.end(), data, data + frames * 2);
    return frames;
}

void RETRO_CALLCONV AudioSample(int16_t, int16_t) {
    Fault("a single sample: the core hands its samples in batches");
}

// The poll after picture N holds what the script has at frame N.
void RETRO_CALLCONV InputPoll() {
    const int frame = fe.frames;
    // A notch is an event, not a held state, so it lasts one poll. It is cleared before the early
    // return below, so that a second poll does not show the same notch again.
    fe.wheel = 0;
    if (frame == fe.polled) {
        // Also a core that starts anew: it takes what the frontend holds once.
        Fault("two polls after picture " + std::to_string(frame));
        return;
    }
    // Items apply only at a poll whose picture count equals their frame. If a picture passes
    // without a poll, its input is lost, hence the fault. The start value of -1 makes the poll
    // before the first picture the expected one.
    if (frame != fe.polled + 1) Fault("no poll after picture " + std::to_string(frame - 1));
    fe.polled = frame;
    // Items of one frame apply in the script's order, so for moves, sticks and wheel notches the
    // last one stands.
    for (const Item& i : fe.items) {
        if (i.frame != frame) continue;
        switch (i.kind) {
        case ItemKey:
            SetKey(i.a, i.b);
            break;
        case ItemMove:
            fe.pointerX = RetroPointerCoordinate(i.a, 800);
            fe.pointerY = RetroPointerCoordinate(i.b, 600);
            break;
        case ItemButton:
            fe.pressed = i.a;
            break;
        case ItemWheel:
            fe.wheel = i.a;
            break;
        case ItemPad:
            fe.pad[i.a] = i.b;
            break;
        case ItemStick:
            fe.stickX = i.a;
            fe.stickY = i.b;
            break;
        default:
            break;
        }
    }
    // From the limit on, Esc goes down and up on alternate frames, as the
    // capture tool's limit has it.
    if (frame >= fe.limit) SetKey(VK_ESCAPE, (frame - fe.limit) % 2 == 0);
}

int16_t RETRO_CALLCONV InputState(unsigned port, unsigned device, unsigned index, unsigned id) {
    if (port != 0) return 0;
    switch (device) {
    case RETRO_DEVICE_KEYBOARD:
        // The bound keeps an id from the core inside fe.keys; an unknown key reads as up.
        return id < RETROK_LAST ? static_cast<int16_t>(fe.keys[id]) : 0;
    case RETRO_DEVICE_POINTER:
        if (index != 0) return 0;
        if (id == RETRO_DEVICE_ID_POINTER_X) return static_cast<int16_t>(fe.pointerX);
        if (id == RETRO_DEVICE_ID_POINTER_Y) return static_cast<int16_t>(fe.pointerY);
        if (id == RETRO_DEVICE_ID_POINTER_PRESSED) return static_cast<int16_t>(fe.pressed);
        return 0;
    case RETRO_DEVICE_MOUSE:
        if (id == RETRO_DEVICE_ID_MOUSE_WHEELUP) return fe.wheel > 0;
        if (id == RETRO_DEVICE_ID_MOUSE_WHEELDOWN) return fe.wheel < 0;
        return 0;
    case RETRO_DEVICE_JOYPAD:
        // Ids from 16 up read as 0, and that includes libretro's request for all buttons as one
        // bit mask.
        return id < 16 ? static_cast<int16_t>(fe.pad[id]) : 0;
    case RETRO_DEVICE_ANALOG:
        // Only the right stick can be moved by the script; the left stick reads as resting.
        if (index != RETRO_DEVICE_INDEX_ANALOG_RIGHT) return 0;
        return static_cast<int16_t>(id == RETRO_DEVICE_ID_ANALOG_X ? fe.stickX : fe.stickY);
    default:
        return 0;
    }
}

// The whole run's sound against a 16-bit stereo WAV's samples (after its
// 44-byte header, as the capture tool writes it); "" when they are equal.
std::string CompareSound(const std::string& path) {
    std::string bytes, why;
    if (!ReadFileAtMost(path, kMaxBinaryFile, &bytes, &why)) return path + ": " + why;
    if (bytes.size() < 44) return path + ": no WAV header";
    // Counts single 16-bit values, left and right apart, as fe.sound does; an odd last byte is
    // ignored.
    const size_t samples = (bytes.size() - 44) / 2;
    // Stops at the shorter of the two, so the first differing value is reported ahead of any
    // difference in length.
    for (size_t i = 0; i < samples && i < fe.sound.size(); ++i) {
        // WAV values are little-endian: bytes 34 12 (hex) give 0x1234, and FF FF gives -1. The
        // casts to uint8_t keep a low byte of 80 hex or more from being sign-extended over the
        // high one.
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * i]) |
                                               static_cast<uint8_t>(bytes[45 + 2 * i]) << 8);
        // Two values make one stereo sample, so index 5 is reported as sample 2 (right).
        if (v != fe.sound[i])
            return "sample " + std::to_string(i / 2) + (i % 2 ? " (right)" : " (left)") + ": " +
                   std::to_string(fe.sound[i]) + ", " + path + " has " + std::to_string(v);
    }
    if (samples != fe.sound.size())
        return std::to_string(fe.sound.size() / 2) + " stereo samples, " + path + " has " +
               std::to_string(samples / 2);
    return "";
}

// F is deduced from the caller's pointer variable, so the signature declared in main must match
// the core's function; dlsym cannot check it.
template <typename F> bool Symbol(void* core, const char* name, F* f) {
    *f = reinterpret_cast<F>(dlsym(core, name));
    if (!*f) std::fprintf(stderr, "vortella-retro-frontend: the core has no %s\n", name);
    return *f != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // CORE and SCRIPT in that order, the options anywhere.
    std::vector<std::string> named;
    std::string outDir, soundPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Points at the string an option fills, and is null for anything else.
        std::string* value = a == "--out" ? &outDir : a == "--sound" ? &soundPath : nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // An option that comes last has no value to take and falls through to the error below, as
        // do an unknown option and a third name.
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (!value && a[0] != '-' && named.size() < 2) {
            named.push_back(a);
        } else {
            std::fprintf(stderr, "vortella-retro-frontend: '%s' unknown or without its value\n",
                         a.c_str());
            return 2;
        }
    }
    if (named.size() != 2) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    const std::string& corePath = named[0];
    const std::string& scriptPath = named[1];
    std::string text;
    // Left to right, each step runs only if the one before succeeded: no output folder is made for
    // a faulty script, and the core is not loaded in either case.
    if (!ReadScriptFile(scriptPath, &text) || !ReadFrontendScript(scriptPath, text, outDir) ||
        !MakeOutputFolder(outDir))
        return 2;

    // RTLD_NOW resolves the core's symbols here, so a missing one fails with a message from
    // dlerror instead of in the middle of the run.
    void* core = dlopen(corePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!core) {
        std::fprintf(stderr, "vortella-retro-frontend: %s\n", dlerror());
        return 1;
    }
    unsigned (*apiVersion)() = nullptr;
    void (*setEnvironment)(retro_environment_t) = nullptr;
    void (*setVideo)(retro_video_refresh_t) = nullptr;
    void (*setAudio)(retro_audio_sample_t) = nullptr;
    void (*setAudioBatch)(retro_audio_sample_batch_t) = nullptr;
    void (*setPoll)(retro_input_poll_t) = nullptr;
    void (*setState)(retro_input_state_t) = nullptr;
    void (*init)() = nullptr;
    void (*deinit)() = nullptr;
    void (*avInfo)(retro_system_av_info*) = nullptr;
    bool (*loadGame)(const retro_game_info*) = nullptr;
    void (*unloadGame)() = nullptr;
    void (*run)() = nullptr;
    void (*reset)() = nullptr;
    if (!Symbol(core, "retro_reset", &reset) || !Symbol(core, "retro_api_version", &apiVersion) ||
        !Symbol(core, "retro_set_environment", &setEnvironment) ||
        !Symbol(core, "retro_set_video_refresh", &setVideo) ||
        !Symbol(core, "retro_set_audio_sample", &setAudio) ||
        !Symbol(core, "retro_set_audio_sample_batch", &setAudioBatch) ||
        !Symbol(core, "retro_set_input_poll", &setPoll) ||
        !Symbol(core, "retro_set_input_state", &setState) || !Symbol(core, "retro_init", &init) ||
        !Symbol(core, "retro_deinit", &deinit) ||
        !Symbol(core, "retro_get_system_av_info", &avInfo) ||
        !Symbol(core, "retro_load_game", &loadGame) ||
        !Symbol(core, "retro_unload_game", &unloadGame) || !Symbol(core, "retro_run", &run))
        return 1;
    if (apiVersion() != RETRO_API_VERSION) {
        std::fprintf(stderr, "vortella-retro-frontend: the core speaks API %u, not %u\n",
                     apiVersion(), RETRO_API_VERSION);
        return 1;
    }
    // libretro wants the environment callback set before retro_init, and the others before the
    // first retro_run.
    setEnvironment(Environment);
    setVideo(Video);
    setAudio(AudioSample);
    setAudioBatch(AudioBatch);
    setPoll(InputPoll);
    setState(InputState);
    init();
    retro_system_av_info av{};
    avInfo(&av);
    // Both rates are whole numbers that a double holds exactly, so comparing with != is sound. A
    // mismatch is noted as a fault and the run still goes on.
    if (av.geometry.base_width != 800 || av.geometry.base_height != 600 || av.timing.fps != 60.0 ||
        av.timing.sample_rate != 44100.0)
        Fault("the core's picture and sound are not 800x600 at 60 a second with 44100 Hz");
    // A null game is libretro's way to start without content.
    if (!loadGame(nullptr)) {
        std::fprintf(stderr, "vortella-retro-frontend: the core starts not without content\n");
        return 1;
    }
    // A run past the limit by far has not ended as the limit ends it.
    const int most = fe.limit + 600;
    // With the default limit of 20000 the loop gives up after picture 20601, leaving the core 600
    // pictures of alternating Esc in which to shut down.
    while (!fe.shutdown && fe.frames <= most) {
        run();
        // A reset after picture N: between the run that gave it and the next.
        for (const Item& i : fe.items)
            if (i.kind == ItemReset && i.frame == fe.frames) {
                // At most one reset follows a picture, even if the script names that frame twice.
                reset();
                break;
            }
    }
    // The game is unloaded before deinit, and dlclose comes last because it may unmap the core's
    // code. From here on the report uses only what fe copied, and fe.keyboard must not be called.
    unloadGame();
    deinit();
    dlclose(core);

    // Each check below runs whatever the others found, so a single run can report several
    // problems.
    int code = 0;
    if (!fe.shutdown) {
        std::fprintf(stderr,
                     "vortella-retro-frontend: the core did not ask to shut down in %d frames\n",
                     most);
        code = 1;
    }
    if (!fe.fault.empty()) {
        std::fprintf(stderr, "vortella-retro-frontend: %s\n", fe.fault.c_str());
        code = 1;
    }
    if (!soundPath.empty()) {
        const std::string diff = CompareSound(soundPath);
        if (!diff.empty()) {
            std::fprintf(stderr, "vortella-retro-frontend: the sound differs: %s\n", diff.c_str());
            code = 1;
        }
    }
    // Video has already printed a message for each of these files, so only the exit code is left
    // to set.
    if (fe.unwritten) code = 1;
    std::printf("vortella-retro-frontend: %d frames%s\n", fe.frames,
                fe.shutdown ? ", shut down" : "");
    return code;
}

// vortella-preview: the magazine in a window, made from an issue folder's
// files and made again as they are saved. The engine is the program's own,
// on the same SDL display; its content comes from the content tools run on
// the folder (tools/check/issue_steps.h) instead of the build's embedded
// copy, handed in through the engine's content hooks. A save that does not
// build leaves the last good content showing and the tools' first message
// over the ticker (all of them on stderr) until the next save that builds.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/program.h"
#include "audio/audio_out.h"
#include "audio/sid_player.h"
#include "content/blobs.h"
#include "content/format/format.h"
#include "content/records.h"
#include "display/clock.h"
#include "display/display.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/text.h"
#include "host/backend.h"
#include "intro/intro.h"
#include "platform/sdl/sdl_loop.h"
#include "platform/sdl/sdl_window.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/mouse.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/ticker.h"
#include "reader/tune_modules.h"
#include "reader/tunes.h"
#include "tools/check/issue_steps.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"

namespace {

constexpr const char* kHelp =
    "Usage: vortella-preview FOLDER [--page N|NAME] [--line N] [--full-screen] [--work DIR]\n"
    "Shows the issue in FOLDER (magazine.txt, pages/, music/, ...) as the program\n"
    "shows it, in a window, made with the tools the build runs. Each save of a\n"
    "file of the folder makes again what reads it (a page, the ticker, the menu's\n"
    "rows and art, the titles, the intro texts, a score) and shows it in place: the\n"
    "same page from the same line, the tune that changed played again, the intro\n"
    "from its start when its texts changed. A file that\n"
    "does not build keeps the last good content on screen and shows its\n"
    "file:line: reason over the ticker (every message on stderr) until a save\n"
    "that builds. The intro plays the build's own intro tune.\n"
    "  --page N|NAME   start on that page (its number in the page list, or its\n"
    "                  name), skipping the intro\n"
    "  --line N        and from its line N at the top of the view (0 its start)\n"
    "  --full-screen   full screen, as the program opens (else in a window)\n"
    "  --work DIR      where the tools write (made when missing, kept; default a\n"
    "                  temporary folder, removed at the end)\n"
    "Esc, the close tab or the window's close button ends it; F11 switches between\n"
    "the window and full screen. Exit code 0, or 1\n"
    "when the folder does not build at the start, 2 for a wrong command line.\n";

// What the steps made, read into memory: the engine reads from these.
struct Made {
    std::string pages, records, introTexts;
    std::string art[7];
    std::vector<std::string> tunes; // tune n at [n - 1]
};

struct Preview {
    std::string folder, work;
    std::vector<IssueStep> steps;
    std::set<std::string> pending; // steps to run again: changed, or failed last time
    Made made;
    // The fault shown over the ticker: empty when the last round built.
    std::string fault;
    uint32_t faultSinceMs = 0;
    // The folder's files as last seen: (modification time, size) by path.
    std::map<std::string, std::pair<long long, long long>> seen;
    uint32_t lastPollMs = 0;
    // A round's report, said once its picture is on the screen.
    std::string shownReport;
    long long savedNs = 0; // the newest change the round took in
} P;

const char* const kArtFiles[7] = {"background.bmp",  "font_sheet.bin",         "font_palette.bin",
                                  "intro_font.bin",  "intro_font_palette.bin", "logo.bin",
                                  "logo_palette.bin"};
const int32_t kArtBytes[7] = {kBackgroundBytes, kFontSheetBytes, kPaletteBytes, kIntroFontBytes,
                              kPaletteBytes,    kLogoBytes,      kPaletteBytes};

// The files of the folder that steps read (the folder's top, pages/, music/).
std::map<std::string, std::pair<long long, long long>> LookAtFolder() {
    std::map<std::string, std::pair<long long, long long>> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(P.folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it.depth() > 1) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat st;
        const std::string path = it->path().string();
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const long long ns =
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        files[path.substr(P.folder.size() + 1)] = {ns, static_cast<long long>(st.st_size)};
    }
    return files;
}

bool ReadMade(const std::string& name, std::string* bytes, std::string* why) {
    return ReadFileAtMost(P.work + "/" + name, kMaxBinaryFile, bytes, why);
}

// The message to show: the first line that is not a warning (else the
// first), without the folder's path, and how many more there are.
std::string ShownFault(const std::string& said) {
    std::vector<std::string> lines;
    for (const std::string& l : SplitLines(said))
        if (!l.empty()) lines.push_back(l);
    if (lines.empty()) return "";
    std::string pick = lines[0];
    for (const std::string& l : lines)
        if (l.find(": warning") == std::string::npos) {
            pick = l;
            break;
        }
    const std::string prefix = P.folder + "/";
    for (size_t at; (at = pick.find(prefix)) != std::string::npos;)
        pick.erase(at, prefix.size());
    if (lines.size() > 1)
        pick += "  (" + std::to_string(lines.size() - 1) + " more on the terminal)";
    return pick;
}

// Runs the pending steps; true when all of them built. What they made is
// read into `next`, each piece apart (what they did not make stays empty
// there: the engine goes on reading the current content's, in place).
bool RunPending(Made* next, std::string* said, std::vector<int>* tunesMade, bool* pagesMade,
                bool* artMade, bool* introMade) {
    bool ok = true;
    for (const IssueStep& step : P.steps) {
        if (!P.pending.count(step.name)) continue;
        std::string out;
        const bool built = RunIssueStep(step, &out);
        said->append(out);
        ok = ok && built;
    }
    if (!ok) return false;
    std::string why;
    for (const IssueStep& step : P.steps) {
        if (!P.pending.count(step.name)) continue;
        bool read = true;
        if (step.name == "pages") {
            read = ReadMade("pages.bin", &next->pages, &why) &&
                   ReadMade("records.bin", &next->records, &why);
            *pagesMade = true;
        } else if (step.name == "art") {
            for (int i = 0; i < 7 && read; ++i) {
                read = ReadMade(std::string("art/") + kArtFiles[i], &next->art[i], &why);
                if (read && static_cast<int32_t>(next->art[i].size()) != kArtBytes[i]) {
                    why = std::string(kArtFiles[i]) + " is not of its size";
                    read = false;
                }
            }
            *artMade = true;
        } else if (step.name == "intro texts") {
            read = ReadMade("intro_texts.bin", &next->introTexts, &why);
            *introMade = true;
        } else if (step.tune > 0) {
            if (next->tunes.size() < static_cast<size_t>(step.tune))
                next->tunes.resize(static_cast<size_t>(step.tune));
            read = ReadMade(step.makes[0], &next->tunes[static_cast<size_t>(step.tune) - 1], &why);
            tunesMade->push_back(step.tune);
        }
        if (!read) {
            said->append(step.name + ": cannot read what it made: " + why + "\n");
            return false;
        }
    }
    return true;
}

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::vector<const unsigned char*> tunePointers;
std::vector<std::size_t> tuneSizes;

// Hands the content in `P.made` to the engine, before start-up (`started`
// 0) or in place while it runs.
void HandIn(bool started, bool pages, bool art, bool intro, const std::vector<int>& tunes) {
    const Made& m = P.made;
    tunePointers.clear();
    tuneSizes.clear();
    for (const std::string& t : m.tunes) {
        tunePointers.push_back(Bytes(t));
        tuneSizes.push_back(t.size());
    }
    UseTuneModules(tunePointers.data(), tuneSizes.data(), static_cast<int32_t>(m.tunes.size()));
    if (pages) {
        UsePageBlob(Bytes(m.pages), m.pages.size());
        UseRecordBlob(Bytes(m.records), m.records.size());
    }
    if (art)
        UseArtPictures({Bytes(m.art[0]), Bytes(m.art[1]), Bytes(m.art[2]), Bytes(m.art[3]),
                        Bytes(m.art[4]), Bytes(m.art[5]), Bytes(m.art[6])});
    if (intro) UseIntroTexts(m.introTexts.data(), m.introTexts.size());
    if (!started) return;
    if (const char* error =
            TakeNewContent(art, intro, pages, tunes.data(), static_cast<int>(tunes.size())))
        std::fprintf(stderr, "vortella-preview: the intro tune: %s\n", error);
}

// One round: the steps that read what changed (and those that failed last
// time) run; all built, their content goes in; else the fault shows.
void Rebuild(bool started) {
    Made next;
    std::string said;
    std::vector<int> tunes;
    bool pages = false, art = false, intro = false;
    const uint32_t startMs = ClockTicksMs();
    const bool ok = RunPending(&next, &said, &tunes, &pages, &art, &intro);
    std::fputs(said.c_str(), stderr);
    if (!ok) {
        P.fault = ShownFault(said);
        if (P.fault.empty()) P.fault = "the issue does not build (see the terminal)";
        P.faultSinceMs = ClockTicksMs();
        MarkAllDrawn();
        return;
    }
    P.pending.clear();
    // The pieces made anew go in; the ones they replace live on in `next`
    // until the engine reads the new ones (its pages and texts are views of
    // the bytes it was handed).
    Made& m = P.made;
    if (pages) {
        m.pages.swap(next.pages);
        m.records.swap(next.records);
    }
    if (art)
        for (int i = 0; i < 7; ++i)
            m.art[i].swap(next.art[i]);
    // The intro starts again only for texts that read differently (the
    // issue file's values may not have moved).
    if (intro && next.introTexts == m.introTexts) intro = false;
    if (intro) m.introTexts.swap(next.introTexts);
    int tuneCount = 0; // only the tunes the issue lists now
    for (const IssueStep& step : P.steps)
        tuneCount = std::max(tuneCount, step.tune);
    m.tunes.resize(static_cast<size_t>(tuneCount));
    for (int n : tunes)
        m.tunes[static_cast<size_t>(n) - 1].swap(next.tunes[static_cast<size_t>(n) - 1]);
    HandIn(started, pages, art, intro, tunes);
    P.fault.clear();
    P.shownReport = "made again in " + std::to_string(ClockTicksMs() - startMs) + " ms";
}

// The folder looked at again (every 50 ms): a change seen twice the same
// (the save is over) sends the steps that read the changed files round.
bool Changed() {
    const uint32_t now = ClockTicksMs();
    if (now - P.lastPollMs < 50) return false;
    P.lastPollMs = now;
    static std::map<std::string, std::pair<long long, long long>> settling;
    const auto files = LookAtFolder();
    if (files == P.seen) {
        settling.clear();
        return false;
    }
    if (files != settling) {
        settling = files;
        return false;
    }
    std::set<std::string> changed;
    for (const auto& [path, stamp] : files) {
        auto old = P.seen.find(path);
        if (old == P.seen.end() || old->second != stamp) changed.insert(path);
        P.savedNs = std::max(P.savedNs, stamp.first);
    }
    for (const auto& [path, stamp] : P.seen)
        if (!files.count(path)) changed.insert(path);
    P.seen = files;
    settling.clear();
    // The issue file names the tunes: the steps are listed anew, all of them
    // to run, as a list of pages or tunes may have moved.
    if (changed.count("magazine.txt")) {
        P.steps = IssueSteps(P.folder, P.work);
        for (const IssueStep& step : P.steps)
            P.pending.insert(step.name);
    }
    bool any = false;
    for (const IssueStep& step : P.steps)
        for (const std::string& path : changed)
            if (StepReads(step, path)) {
                P.pending.insert(step.name);
                any = true;
            }
    // The intro tune is the build's own (its opening is rendered with it).
    P.pending.erase("intro tune");
    if (!any && P.pending.empty()) return false;
    for (const std::string& path : changed)
        std::fprintf(stderr, "vortella-preview: %s changed\n", path.c_str());
    return true;
}

// The fault over the ticker: its frame filled dark red, the message in
// yellow ink; a message wider than the ticker runs along it after 2 s.
void DrawFault() {
    if (P.fault.empty()) return;
    const ScreenBox frame = kScreenAreas[AreaTicker].frame;
    const ScreenBox inside = kScreenAreas[AreaTicker].inside;
    for (int32_t y = frame.top; y <= frame.bottom; ++y)
        for (int32_t x = frame.left; x <= frame.right; ++x)
            FrameBuffer[y * kScreenWidth + x] = 0x5A0000;
    MarkDrawn(frame.top, frame.bottom, frame.left, frame.right);
    std::string shown;
    for (unsigned char c : P.fault)
        shown += c >= 32 && c < 127 ? static_cast<char>(c) : (c >= 0xC0 || c < 0x80 ? '?' : '\0');
    shown.erase(std::remove(shown.begin(), shown.end(), '\0'), shown.end());
    const int32_t width = 9 * static_cast<int32_t>(shown.size());
    const int32_t room = inside.right - inside.left + 1;
    int32_t x = inside.left;
    const uint32_t since = ClockTicksMs() - P.faultSinceMs;
    if (width > room && since > 2000) {
        const int32_t lap = width + 9 * 8;
        x -= static_cast<int32_t>(((since - 2000) / 16) % static_cast<uint32_t>(lap));
        DrawText(x + lap, inside.top, shown, inside.left, inside.right, inside.top, inside.bottom,
                 kShadeYellowInk);
    }
    DrawText(x, inside.top, shown, inside.left, inside.right, inside.top, inside.bottom,
             kShadeYellowInk);
}

// The page asked for by number or name; 0 (said on stderr) when none is.
int32_t PageAsked(const std::string& asked) {
    int n = 0;
    if (ParseInt(asked, 1, kMaxPages, &n)) return n;
    IssueFile issue;
    if (!LoadIssueFile(P.folder + "/magazine.txt", &issue)) return 0;
    for (size_t i = 0; i < issue.pages.size(); ++i)
        if (issue.pages[i].name == asked) return static_cast<int32_t>(i + 1);
    std::fprintf(stderr, "vortella-preview: --page %s: the issue has no such page\n",
                 ShownInMessage(asked).c_str());
    return 0;
}

// Over each magazine picture, before its present: the fault, if any.
void DrawFaultOverMagazine() {
    if (Flow.stage == FlowMagazine) DrawFault();
}

} // namespace

int main(int argc, char** argv) {
    std::string pageAsked;
    int line = 0;
    bool fullScreen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--page" && i + 1 < argc) {
            pageAsked = argv[++i];
        } else if (a == "--line" && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, kMaxPageLines, &line)) {
                std::fprintf(stderr, "vortella-preview: --line wants a line 0..%d\n",
                             kMaxPageLines);
                return 2;
            }
        } else if (a == "--full-screen") {
            fullScreen = true;
        } else if (a == "--work" && i + 1 < argc) {
            P.work = argv[++i];
        } else if (P.folder.empty() && !a.empty() && a[0] != '-') {
            P.folder = a;
        } else {
            std::fprintf(stderr, "vortella-preview: unknown argument '%s' (see --help)\n",
                         ShownInMessage(a).c_str());
            return 2;
        }
    }
    if (P.folder.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    bool keep = false;
    if (!PrepareIssueRun("vortella-preview", &P.folder, &P.work, &keep)) return 2;
    std::error_code error;

    // The whole issue made once; it must build before anything shows.
    P.seen = LookAtFolder();
    P.steps = IssueSteps(P.folder, P.work);
    for (const IssueStep& step : P.steps)
        if (step.name != "intro tune") P.pending.insert(step.name);
    Rebuild(false);
    int32_t page = 0;
    if (!P.fault.empty() || (!pageAsked.empty() && (page = PageAsked(pageAsked)) == 0)) {
        if (!P.fault.empty())
            std::fprintf(stderr, "vortella-preview: %s does not build yet\n", P.folder.c_str());
        if (!keep) std::filesystem::remove_all(P.work, error);
        return 1;
    }
    P.shownReport.clear();

    SidPlayer::Prepare();
    SdlOpenAsWindow(fullScreen ? 0 : 1);
    int code = 0;
    if (!StartUp()) {
        code = 1;
    } else {
        PauseMs(kScreenSettleMs);
        ResetFlow();
        if (page > 0) {
            // The magazine from page `page` at its line `line`, as after the hand-over.
            AskForPage(page > PageCount ? PageCount : page, line, 0);
            SkipIntro();
        }
        for (;;) {
            if (Changed()) Rebuild(true);
            if (SdlStep(DrawFaultOverMagazine) == FlowEnded) break;
            if (!P.shownReport.empty()) {
                // The first present after the round: the save is on screen.
                struct timespec now;
                clock_gettime(CLOCK_REALTIME, &now);
                const long long nowNs = now.tv_sec * 1000000000LL + now.tv_nsec;
                std::fprintf(stderr, "vortella-preview: %s, on the screen %lld ms after the save\n",
                             P.shownReport.c_str(), (nowNs - P.savedNs) / 1000000);
                P.shownReport.clear();
            }
        }
    }
    AudioOutputClose();
    SidPlayer::Finish();
    if (!keep) std::filesystem::remove_all(P.work, error);
    return code;
}

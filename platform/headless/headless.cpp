// The display seam without a screen: input comes from a schedule, the clock
// advances exactly 1/60 s per present, pictures can be written to PNG files.
#include "platform/headless/headless.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/keys.h"
#include "files/png.h"
#include "files/whole_file.h"
#include "host/backend.h"
#include "host/input.h"
#include "host/scale.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/virtual_clock.h"

namespace {

// Runs the display seam from a frame-numbered script held in one shared record, `head`. The
// control functions queue entries or set switches; OpenDisplay applies the entries for frame 0,
// and PresentFrame counts the frame, applies what has come due, takes in a window message, then
// keeps the picture and renders audio. Both clock readings and the time of day are computed from
// that frame count, so a run does not depend on real time. HeadlessReset closes the display, so
// OpenDisplay has to succeed again before presents count.
enum ScheduledKind { ScheduledMessage, ScheduledKey, ScheduledCapture };

struct Scheduled {
    int frame;
    int order; // keeps the script's order within a frame
    int kind;
    WindowMessage message;
    int vk, down;
    std::string path;
};

struct HeadlessRecord {
    std::vector<Scheduled> schedule; // key changes and window messages
    size_t next;
    std::vector<Scheduled> captures;
    size_t nextCapture;
    int order;
    int inputFrame; // the present whose input was last taken
    int displayFails;
    int displayOpen;
    int frameLimit;
    int barePresent;
    int cursorCount;
    void (*hook)(int, const uint32_t*);
    std::vector<uint32_t> last;
    int lastKnown;    // `last` is the picture of the last present taken
    int unmarkedRows; // rows changed with no mark of the program's (TrackFrameRows)
    std::string errorTitle;
    int errorCount;
    int captureFailures;
};

HeadlessRecord head;

void Schedule(Scheduled s) {
    s.order = head.order++;
    const int capture = s.kind == ScheduledCapture;
    std::vector<Scheduled>& list = capture ? head.captures : head.schedule;
    const size_t next = capture ? head.nextCapture : head.next;
    // Kept in frame order, the script's order within a frame.
    auto at =
        std::upper_bound(list.begin() + static_cast<long>(next), list.end(), s,
                         [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
    list.insert(at, std::move(s));
}

// Applies the key changes and window messages scheduled up to and
// including `frame`.
void ApplyScheduled(int frame) {
    while (head.next < head.schedule.size() && head.schedule[head.next].frame <= frame) {
        const Scheduled& s = head.schedule[head.next++];
        if (s.kind == ScheduledMessage)
            InputPostMessage(s.message);
        else
            InputKeyEvent(s.vk, s.down, 0);
    }
}

// Writes the pictures asked of the present of `frame`.
void CaptureScheduled(int frame, const uint32_t* picture) {
    while (head.nextCapture < head.captures.size() &&
           head.captures[head.nextCapture].frame <= frame) {
        const Scheduled& s = head.captures[head.nextCapture++];
        if (!WritePng(s.path.c_str(), picture, 800, 600)) {
            std::fprintf(stderr, "%s\n", WholeFileMessage(s.path, errno).c_str());
            ++head.captureFailures;
        }
    }
}

} // namespace

void HeadlessReset() {
    head.schedule.clear();
    head.next = 0;
    head.captures.clear();
    head.nextCapture = 0;
    head.order = 0;
    head.inputFrame = 0;
    VirtualClockReset();
    head.displayFails = 0;
    head.displayOpen = 0;
    head.frameLimit = 0;
    head.barePresent = 0;
    head.cursorCount = 0;
    head.hook = nullptr;
    head.last.assign(800 * 600, 0);
    head.lastKnown = 0;
    head.unmarkedRows = 0;
    head.errorTitle.clear();
    head.errorCount = 0;
    head.captureFailures = 0;
    InputReset();
    HeadlessAudioReset(0);
}

void HeadlessSetStartClock(double seconds) {
    VirtualClockSetStart(seconds);
}
void HeadlessSetLocalTime(int hours, int minutes, int seconds) {
    VirtualClockSetLocalTime(hours, minutes, seconds);
}
void HeadlessSetDisplayFails(int fails) {
    head.displayFails = fails;
}

void HeadlessMessageAt(int frame, const WindowMessage& message) {
    Scheduled s{};
    s.frame = frame;
    s.kind = ScheduledMessage;
    s.message = message;
    Schedule(std::move(s));
}
void HeadlessMoveAt(int frame, int x, int y) {
    HeadlessMessageAt(frame, WindowMessage{MsgMouseMove, x, y, 0});
}
void HeadlessButtonAt(int frame, int down) {
    HeadlessMessageAt(frame, WindowMessage{down ? MsgButtonDown : MsgButtonUp, 0, 0, 0});
}
void HeadlessWheelAt(int frame, int delta) {
    HeadlessMessageAt(frame, WindowMessage{MsgWheel, 0, 0, delta});
}
void HeadlessKeyAt(int frame, int vk, int down) {
    Scheduled s{};
    s.frame = frame;
    s.kind = ScheduledKey;
    s.vk = vk;
    s.down = down;
    Schedule(std::move(s));
}
void HeadlessCaptureAt(int frame, const char* pngPath) {
    Scheduled s{};
    s.frame = frame;
    s.kind = ScheduledCapture;
    s.path = pngPath;
    Schedule(std::move(s));
}
void HeadlessSetFrameLimit(int frames) {
    head.frameLimit = frames;
}
void HeadlessSetBarePresent(int bare) {
    head.barePresent = bare;
}
void HeadlessSetFrameHook(void (*hook)(int, const uint32_t*)) {
    head.hook = hook;
}
int HeadlessFrameCount() {
    return VirtualClockFrames();
}
const uint32_t* HeadlessLastFrame() {
    return head.last.data();
}
int HeadlessCursorShown() {
    return head.cursorCount >= 0;
}
const char* HeadlessErrorTitle() {
    return head.errorTitle.c_str();
}
int HeadlessUnmarkedRows() {
    return head.unmarkedRows;
}
int HeadlessErrorCount() {
    return head.errorCount;
}
int HeadlessCaptureFailures() {
    return head.captureFailures;
}
int64_t HeadlessPausedMs() {
    return VirtualClockPausedMs();
}

// --- the seam -----------------------------------------------------------------

int OpenDisplay(const char*, int width, int height) {
    if (head.displayFails || width != 800 || height != 600) return 0;
    head.displayOpen = 1;
    head.last.resize(800 * 600); // also without a HeadlessReset before
    // What was scheduled before the first present is already pending.
    ApplyScheduled(0);
    return 1;
}

namespace {

// Keeps the picture, as a real backend takes it: a row that changed since
// the last one taken must carry the program's mark, or a real screen would
// keep showing the old row.
void TakeFrame(const uint32_t* frame) {
    uint8_t* marks = TrackedFrameRows();
    for (int y = 0; y < 600; ++y) {
        const size_t at = static_cast<size_t>(y) * 800;
        if (marks && !marks[y] && head.lastKnown &&
            std::memcmp(head.last.data() + at, frame + at, 800 * sizeof(uint32_t)) != 0) {
            if (head.unmarkedRows++ == 0)
                std::fprintf(stderr, "headless: frame %d: row %d changed without a mark\n",
                             VirtualClockFrames(), y);
        }
        if (marks) marks[y] = 0;
    }
    std::memcpy(head.last.data(), frame, 800 * 600 * sizeof(uint32_t));
    head.lastKnown = 1;
}

} // namespace

void PresentFrame(const uint32_t* frame) {
    if (!head.displayOpen) return;
    const int number = VirtualClockPresent();
    CaptureScheduled(number, frame);
    if (!head.barePresent) {
        if (InputActive()) TakeFrame(frame);
        HeadlessAudioFrame();
    }
    if (head.hook) head.hook(number, head.last.data());
}

void TakePassInput() {
    const int frame = VirtualClockFrames();
    if (!head.displayOpen || head.inputFrame == frame) return;
    head.inputFrame = frame;
    ApplyScheduled(frame);
    InputTakeMessage();
    if (head.frameLimit > 0 && frame >= head.frameLimit)
        InputKeyEvent(VK_ESCAPE, (frame - head.frameLimit) % 2 == 0, 0);
}

// Scheduled key changes are applied when their frame begins.
void BackendTakeKeyEvents() {}

// Calls add up: from 0, two hides give -2, and two shows are needed before HeadlessCursorShown
// reports 1 again.
int ShowCursor(int show) {
    head.cursorCount += show ? 1 : -1;
    return head.cursorCount;
}

void BackendReportError(const char* title, const char*) {
    head.errorTitle = title;
    ++head.errorCount;
}

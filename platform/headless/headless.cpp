// The display seam without a screen: input comes from a schedule, the clock
// advances exactly 1/60 s per present, pictures can be written to PNG files.
#include "platform/headless/headless.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/display.h"
#include "display/input.h"
#include "display/keys.h"
#include "display/png.h"
#include "display/scale.h"
#include "display/whole_file.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/virtual_clock.h"

namespace {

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
    std::vector<Scheduled> schedule;
    size_t next;
    int sorted;
    int order;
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
    head.schedule.push_back(std::move(s));
    head.sorted = 0;
}

void SortSchedule() {
    if (head.sorted) return;
    std::stable_sort(head.schedule.begin() + static_cast<long>(head.next), head.schedule.end(),
                     [](const Scheduled& a, const Scheduled& b) {
                         return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
                     });
    head.sorted = 1;
}

// Applies everything scheduled up to and including `frame`.
void ApplyScheduled(int frame, const uint32_t* picture) {
    SortSchedule();
    while (head.next < head.schedule.size() && head.schedule[head.next].frame <= frame) {
        const Scheduled& s = head.schedule[head.next++];
        if (s.kind == ScheduledMessage)
            InputPostMessage(s.message);
        else if (s.kind == ScheduledKey)
            InputKeyEvent(s.vk, s.down, 0);
        else if (s.kind == ScheduledCapture && picture) {
            if (!WritePng(s.path.c_str(), picture, 800, 600)) {
                std::fprintf(stderr, "%s\n", WholeFileMessage(s.path, errno).c_str());
                ++head.captureFailures;
            }
        }
    }
}

} // namespace

void HeadlessReset() {
    head.schedule.clear();
    head.next = 0;
    head.sorted = 1;
    head.order = 0;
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
    ApplyScheduled(0, nullptr);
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
    ApplyScheduled(number, frame);
    InputTakeMessage();
    if (!head.barePresent) {
        if (InputActive()) TakeFrame(frame);
        HeadlessAudioFrame();
    }
    if (head.frameLimit > 0 && number >= head.frameLimit)
        InputKeyEvent(VK_ESCAPE, (number - head.frameLimit) % 2 == 0, 0);
    if (head.hook) head.hook(number, head.last.data());
}

// Scheduled key changes are applied when their frame begins.
void BackendTakeKeyEvents() {}

int ShowCursor(int show) {
    head.cursorCount += show ? 1 : -1;
    return head.cursorCount;
}

void BackendReportError(const char* title, const char*) {
    head.errorTitle = title;
    ++head.errorCount;
}

/*
 * Shows a modal error message and waits for a key or a click on OK. OpenErrorBox wraps the texts,
 * places the box and composes the whole picture once into `under`; each ErrorBoxPass then reads
 * the input, copies that picture back and adds only the pressed button and the pointer. The record
 * `box` carries the layout and the click's state from pass to pass. Closing blanks the frame, and
 * ErrorBoxPass returns 0 from then on, which lets FlowStep go on to the intro.
 */
#include "app/error_box.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "display/display.h"
#include "display/keys.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "gfx/primitives.h"
#include "gfx/text.h"
#include "intro/intro.h"

namespace {

constexpr int32_t kBoxWidth = 440;
constexpr int32_t kBoxTop = 236;
constexpr int32_t kTitleHeight = 20;
constexpr int32_t kLinePitch = 14;
constexpr int32_t kButtonWidth = 80, kButtonHeight = 24;
constexpr int kCloseKeys[3] = {VK_RETURN, VK_SPACE, VK_ESCAPE};

struct ErrorBoxRecord {
    int open;
    int buttonWasDown; // the left button at the previous test
    int armed;         // it went down over OK and is still down
    int lines;
    char text[kErrorBoxLines][kErrorBoxColumns + 1];
    char title[kErrorBoxColumns + 1];
    ErrorBoxLayout at;
};
ErrorBoxRecord box;

// The picture under the box: the intro's first picture with the box on it.
uint32_t under[kScreenPixels];

// Takes corners and hands BlendBox their differences, so a line one pixel thick goes in as a width
// or height of 0, as Frame does. The colour splits from the top byte down: 0x902020 gives 144, 32,
// 32.
void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    BlendBox(left, top, right - left, bottom - top, 256, static_cast<int32_t>(colour >> 16 & 0xff),
             static_cast<int32_t>(colour >> 8 & 0xff), static_cast<int32_t>(colour & 0xff));
}

void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
    Fill(left, top, right, top, colour);
    Fill(left, bottom, right, bottom, colour);
    Fill(left, top, left, bottom, colour);
    Fill(right, top, right, bottom, colour);
}

void Text(int32_t x, int32_t y, std::string_view text, int32_t shade) {
    DrawText(x, y, text, 0, kScreenWidth - 1, 0, kScreenHeight - 1, shade);
}

void DrawButton(int pressed) {
    const ErrorBoxLayout& a = box.at;
    Fill(a.buttonLeft, a.buttonTop, a.buttonRight, a.buttonBottom, pressed ? 0x606060 : 0x000000);
    Frame(a.buttonLeft, a.buttonTop, a.buttonRight, a.buttonBottom, 0xc0c0c0);
    // `pressed` is also the shift in pixels, so it must be 0 or 1: a button from 360 to 439 puts
    // the label at 391, or 392 when pressed.
    const int32_t x = (a.buttonLeft + a.buttonRight + 1) / 2 - 9 + pressed;
    const int32_t y = a.buttonTop + (kButtonHeight - 12) / 2 + pressed;
    Text(x, y, "OK", kShadeYellowInk);
}

void DrawBox() {
    const ErrorBoxLayout& a = box.at;
    // A shadow, the body, its frame, the title bar.
    BlendBox(a.left + 6, a.top + 6, a.right - a.left, a.bottom - a.top, 128, 0, 0, 0);
    Fill(a.left, a.top, a.right, a.bottom, 0x000000);
    Frame(a.left, a.top, a.right, a.bottom, 0xc0c0c0);
    Fill(a.left + 1, a.top + 1, a.right - 1, a.top + kTitleHeight, 0x902020);
    Text(a.left + 8, a.top + 5, box.title, kShadeYellowInk);
    for (int i = 0; i < box.lines; ++i)
        Text(a.left + 12, a.top + kTitleHeight + 14 + i * kLinePitch, box.text[i], 1);
    DrawButton(0);
}

int OverButton(int32_t x, int32_t y) {
    const ErrorBoxLayout& a = box.at;
    return x >= a.buttonLeft && x <= a.buttonRight && y >= a.buttonTop && y <= a.buttonBottom;
}

// FlowStep runs an intro pass in the same step once the box closes, so the box's picture has to be
// gone from the frame by then.
void Close() {
    box.open = 0;
    std::memset(FrameBuffer, 0, sizeof FrameBuffer);
    MarkAllDrawn();
    MarkAllRowsTouched();
}

} // namespace

// Each turn cuts one line off the front of `rest`, at a line break or at the width limit. A null
// text counts as empty and gives 0 lines.
int WrapErrorText(const char* text, char out[kErrorBoxLines][kErrorBoxColumns + 1]) {
    std::string_view rest = text ? text : "";
    int lines = 0;
    while (!rest.empty() && lines < kErrorBoxLines) {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        size_t n = rest.find('\n');
        if (n == std::string_view::npos) n = rest.size();
        size_t next = n + (n < rest.size() ? 1 : 0); // past the line break
        if (n > static_cast<size_t>(kErrorBoxColumns)) {
            // Break at the last space that leaves the line short enough, or
            // mid-word when there is none.
            n = rest.find_last_of(' ', kErrorBoxColumns);
            // The search includes index 44, so a space right after 44 characters still allows a
            // full line. A word of 50 letters is cut into 44 and 6.
            if (n == std::string_view::npos || n == 0) n = kErrorBoxColumns;
            // The space at the break stays in `rest`; the next turn strips it.
            next = n;
        }
        std::string_view line = rest.substr(0, n);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.remove_suffix(1);
        rest.remove_prefix(next);
        // Blank lines inside the text are kept, but a final one is dropped: "a\n\nb" gives three
        // lines, "a\n\n" one.
        if (line.empty() && rest.empty()) break;
        std::memcpy(out[lines], line.data(), line.size());
        out[lines][line.size()] = 0;
        ++lines;
    }
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (!rest.empty() && lines == kErrorBoxLines) {
        char* last = out[lines - 1];
        // At most 41 characters stay, so the three dots and the terminator fit the 45 bytes of the
        // row. A shorter last line gets the dots at its own end.
        const size_t keep = std::min(std::strlen(last), static_cast<size_t>(kErrorBoxColumns - 3));
        std::memcpy(last + keep, "...", 4);
    }
    return lines;
}

// The count is clamped to 1..kErrorBoxLines, so an empty text still gets room for one line. One
// line puts the button's top at 236 + 20 + 14 + 14 + 12 = 296 and the box's bottom at 331; eight
// lines give 394 and 429.
ErrorBoxLayout ErrorBoxPlace(int lines) {
    if (lines < 1) lines = 1;
    if (lines > kErrorBoxLines) lines = kErrorBoxLines;
    ErrorBoxLayout a{};
    a.left = (kScreenWidth - kBoxWidth) / 2;
    a.right = a.left + kBoxWidth - 1;
    a.top = kBoxTop;
    a.buttonTop = a.top + kTitleHeight + 14 + lines * kLinePitch + 12;
    a.buttonBottom = a.buttonTop + kButtonHeight - 1;
    a.buttonLeft = (kScreenWidth - kButtonWidth) / 2;
    a.buttonRight = a.buttonLeft + kButtonWidth - 1;
    a.bottom = a.buttonBottom + 12;
    return a;
}

void OpenErrorBox(const char* title, const char* text) {
    ReportError(title, text);
    box.lines = WrapErrorText(text, box.text);
    char titleLines[kErrorBoxLines][kErrorBoxColumns + 1];
    if (WrapErrorText(title, titleLines) > 0)
        std::memcpy(box.title, titleLines[0], sizeof box.title);
    else
        box.title[0] = 0;
    box.at = ErrorBoxPlace(box.lines);

    // The intro's first picture, composed and then forgotten by the intro,
    // which starts from its own first frame when the box is closed.
    const IntroStateRecord intro = IntroState;
    std::memset(FrameBuffer, 0, sizeof FrameBuffer);
    IntroFrame();
    IntroState = intro;
    DrawBox();
    // Saved before any pointer is drawn, so copying it back wipes the last pass's pointer and
    // pressed button.
    std::memcpy(under, FrameBuffer, sizeof under);
    MarkAllDrawn();
    MarkAllRowsTouched();

    // Only what happens while the box shows closes it: a key pressed or a
    // button held before it opened does not.
    for (int key : kCloseKeys)
        KeyPressedSince(key);
    box.buttonWasDown = MouseButton();
    box.armed = 0;
    box.open = 1;
}

void ResetErrorBox() {
    box.open = 0;
}

int ErrorBoxOpen() {
    return box.open;
}

int ErrorBoxPass() {
    if (!box.open) return 0;
    int keyed = 0;
    for (int key : kCloseKeys)
        keyed |= KeyPressedSince(key); // each one asked, so none stays new
    const int down = MouseButton();
    const int x = MouseX(), y = MouseY();
    const int over = OverButton(x, y);
    // Judged before `armed` is cleared below, since the release itself ends the arming. As a click
    // counts on release, the intro pass that follows in the same step does not take that press as
    // its own signal to end.
    const int clicked = box.armed && !down && over;
    // Only a fresh press sets this: one begun outside OK and dragged onto it stays unarmed, while
    // one begun on OK may leave and come back before the release.
    if (down && !box.buttonWasDown) box.armed = over;
    if (!down) box.armed = 0;
    box.buttonWasDown = down;
    if (keyed || clicked) {
        Close();
        return 0;
    }
    std::memcpy(FrameBuffer, under, sizeof under);
    MarkAllRowsTouched();
    if (box.armed && over) DrawButton(1);
    DrawPointer(over ? PointerOverControl : PointerPlain, x, y);
    return 1;
}

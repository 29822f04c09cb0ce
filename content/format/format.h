// The magazine's embedded formats, shared by the build tools that write them
// (tools/pagec, tools/artgen) and the program that reads them: the page and
// ticker limits, the page markup's tags, the layout of the record list (an
// issue's records.txt), and the screen's areas the art frames and the
// program draws into.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// --- Pages, ticker, titles ----------------------------------------------------
// An issue has as many pages as its pages/ folder holds files (01.txt, 02.txt,
// ...), up to the tables' room; the pages blob names the count first.
inline constexpr int kMaxPages = 24;
// The most tunes an issue may list (its file, tools/common/issue_file.h):
// the keys 1..6 choose them. The issue's own count the program learns from
// its content (<content/blobs.h>, content/music/blobs.cmake).
inline constexpr int kMaxTunes = 6;
// A page's "<END>" line may be at most line 5000; the program copies lines
// 0..5000 of a page into the view and keeps 5101 store lines (0..5100).
inline constexpr int kMaxPageLines = 5000;
inline constexpr int kPageLines = kMaxPageLines + 1;
inline constexpr int kStoreLines = 5101;
// The view shows 80 characters of a line.
inline constexpr int kMaxLineChars = 80;
// The ticker text: 101 blanks, the pieces (at most 6000 characters, each
// piece meant to be 64..81), the closing notice.
inline constexpr int kTickerLeadIn = 101;
inline constexpr int kTickerMax = 6000;
inline constexpr int kTickerPieceMin = 64;
inline constexpr int kTickerPieceMax = 81;
inline constexpr int kTickerCapacity = kTickerLeadIn + kTickerMax + 24;
inline constexpr int kIssueTitleMax = 24;
inline constexpr int kPageTitleMax = 27;
inline constexpr int kTuneTitleMax = 22;
inline constexpr int kComposerMax = 7;

// --- The page markup: each tag is a whole line --------------------------------
// Colour tags, colour index 1..8 in this order (the one set shared with the
// ticker codes and the text shades).
inline constexpr std::string_view kColourTags[8] = {"<WHITE>", "<RED>",    "<GREEN>",  "<BLUE>",
                                                    "<GREY>",  "<YELLOW>", "<PURPLE>", "<CYAN>"};
// Rule tags "<H1>".."<H13>": rules, ramps, the rainbow and bars.
inline constexpr std::string_view kRuleTags[13] = {"<H1>",  "<H2>",  "<H3>", "<H4>", "<H5>",
                                                   "<H6>",  "<H7>",  "<H8>", "<H9>", "<H10>",
                                                   "<H11>", "<H12>", "<H13>"};
// The last line of every page.
inline constexpr std::string_view kEndTag = "<END>";

// 1..8 for a colour tag, 0 for any other line.
constexpr int ColourTag(std::string_view line) {
    for (int c = 0; c < 8; ++c)
        if (line == kColourTags[c]) return c + 1;
    return 0;
}
// 1..13 for "<H1>".."<H13>", 0 for any other line.
constexpr int RuleTag(std::string_view line) {
    if (line.size() < 4 || line[0] != '<' || line[1] != 'H') return 0;
    for (int t = 0; t < 13; ++t)
        if (line == kRuleTags[t]) return t + 1;
    return 0;
}
// Any tag of the markup.
constexpr bool IsTag(std::string_view line) {
    return line == kEndTag || ColourTag(line) || RuleTag(line);
}

// The ticker's colour codes: "{W}" "{R}" "{G}" "{B}" "{D}" "{Y}" "{P}" "{C}",
// colour index 1..8 in this order ("{D}" dark grey is index 5).
inline constexpr std::string_view kTickerCodeLetters = "WRGBDYPC";
// The colour index of the code starting at text[i] (0-based), 0 for none.
constexpr int TickerCode(std::string_view text, std::size_t i) {
    if (i + 3 > text.size() || text[i] != '{' || text[i + 2] != '}') return 0;
    const std::size_t c = kTickerCodeLetters.find(text[i + 1]);
    return c == std::string_view::npos ? 0 : static_cast<int>(c) + 1;
}

// --- The record list ------------------------------------------------------------
// Packed by tools/pagec from an issue's records.txt. First the pointer
// sprites, 16 rows of 16 colour indices each (0 transparent, 1 outline, 2
// body, 3 lit edge), then the hotspots, kHotspotFields integers each: x, y,
// w, h (covering x..x+w, y..y+h), the glow's r, g, b, the action and its
// number, then 1 and the mark's r, g, b for a hotspot marked while its action
// is the current one (its page chosen, the music muted, its tune playing),
// else four zeros.
inline constexpr int kSpriteCount = 5;
inline constexpr int kSpriteSide = 16;
inline constexpr int kSpriteValues = kSpriteSide * kSpriteSide;
inline constexpr int kDragMarkerSprite = 4;
inline constexpr int kMaxHotspots = 48;
inline constexpr int kHotspotFields = 13;

// What a click on a hotspot does, as the record list numbers it; the words
// are how records.txt writes it.
enum HotspotAction : int32_t {
    ActionNone = 0,
    ActionPage = 1,  // "page N": open page N
    ActionMute = 2,  // "mute": music off, again: on
    ActionClose = 3, // "close": leave
    ActionUp = 4,    // "up": scroll up while held
    ActionDown = 5,  // "down": scroll down while held
    ActionTune = 6,  // "tune N": play tune N
};
inline constexpr std::string_view kActionWords[7] = {"",   "page", "mute", "close",
                                                     "up", "down", "tune"};

// --- The screen's areas ----------------------------------------------------------
// Left, top, right and bottom, all included.
struct ScreenBox {
    int left, top, right, bottom;
    constexpr int Width() const { return right - left + 1; }
    constexpr int Height() const { return bottom - top + 1; }
};
// Each area of the screen the art frames and the program draws into: its
// frame (the art's plate; no hotspot may lie on it, the art has no room
// there) and the box inside it the program writes (the page's text, the
// ticker's row, the panel's lines, the thumb's track, the name).
struct ScreenArea {
    std::string_view name;
    ScreenBox frame, inside;
};
enum ScreenAreaId { AreaPageView, AreaTicker, AreaStatusPanel, AreaScrollTrough, AreaTitlePlate };
inline constexpr ScreenArea kScreenAreas[5] = {
    {"the page view", {18, 163, 758, 562}, {24, 169, 751, 554}},
    {"the ticker", {18, 564, 759, 585}, {24, 569, 753, 580}},
    {"the status panel", {262, 37, 515, 156}, {266, 61, 511, 150}},
    {"the scrollbar's trough", {765, 125, 778, 551}, {765, 126, 778, 550}},
    {"the title plate", {14, 8, 250, 31}, {14, 8, 250, 31}}};
// The status panel's top row, above its lines: the issue title.
inline constexpr ScreenBox kIssueTitleBox = {282, 40, 502, 55};
// (tests/e2e/journey.sh reads the rows above, one area a line.)

constexpr bool BoxHolds(const ScreenBox& outer, const ScreenBox& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom && inner.left <= inner.right && inner.top <= inner.bottom;
}
constexpr bool AreasHoldTheirInsides() {
    for (const ScreenArea& a : kScreenAreas)
        if (!BoxHolds({0, 0, 799, 599}, a.frame) || !BoxHolds(a.frame, a.inside)) return false;
    return BoxHolds(kScreenAreas[AreaStatusPanel].frame, kIssueTitleBox);
}
static_assert(AreasHoldTheirInsides(), "each area inside the screen, each inside in its frame");

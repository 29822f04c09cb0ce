/*
 * Answers a host's questions straight from the flow's and the reader's records and keeps no state
 * of its own. The chosen page, the tunes and the controls hang on MagazineRuns, while titles, page
 * lines and scroll positions are looked up at any stage. A host takes ControlCount, then asks
 * ControlField for each index below it.
 */
#include "app/asks.h"

#include "app/program.h"
#include "audio/sid_player.h"
#include "audio/xm_player.h"
#include "content/format/cp437.h"
#include "content/format/format.h"
#include "reader/content.h"
#include "reader/keys.h"
#include "reader/mouse.h"
#include "reader/scroll.h"
#include "reader/state.h"
#include "reader/tunes.h"

int MagazineRuns() {
    return Flow.stage == FlowMagazine;
}

int32_t ChosenPage() {
    return MagazineRuns() ? ReaderState.selectedPage : 0;
}
int32_t ChosenTune() {
    return MagazineRuns() ? ReaderState.currentTune : 0;
}
int32_t HeardTune() {
    return ReaderState.muted ? 0 : ChosenTune();
}

int32_t IssuePageCount() {
    return PageCount;
}
std::string PageTitleText(int32_t page) {
    return page >= 1 && page <= PageCount ? Cp437ToUtf8(PageTitles[page]) : std::string();
}
std::string TuneTitleText(int32_t tune) {
    return tune >= 1 && tune <= TuneCount ? Cp437ToUtf8(Tunes[tune].title) : std::string();
}
std::string TuneComposerText(int32_t tune) {
    return tune >= 1 && tune <= TuneCount ? Cp437ToUtf8(Tunes[tune].composer) : std::string();
}

int TouchScrollsAt(int x, int y) {
    return MagazineRuns() && PointOverScrollingText(x, y);
}

int ControlCount() {
    if (!MagazineRuns()) return 0;
    return HotspotCount + (PageScrolls() ? 1 : 0);
}

int ControlField(int control, int field) {
    if (control < 0 || control >= ControlCount() || field < 0 || field > 4) return -1;
    // This index passes the range test only when PageScrolls added one to the count.
    if (control == HotspotCount) { // the track, where a press reaches (strictly inside its edges)
        // A box reaches x..x+w: edges at 10 and 30 give x 11 and w 18, ending at 29.
        const int box[5] = {kTrackLeft + 1, kTrackTop + 1, kTrackRight - kTrackLeft - 2,
                            kTrackBottom - kTrackTop - 2, 2};
        return box[field];
    }
    // Hotspot records count from 1, so control 0 is Hotspots[1].
    const Hotspot& h = Hotspots[control + 1];
    const int held = h.action == ActionUp || h.action == ActionDown ? 1 : 0;
    const int box[5] = {h.x, h.y, h.w, h.h, held};
    return box[field];
}

int FingerScrollTaken() {
    return ReaderState.fingerSeen;
}

int ScrollPosition() {
    return ScrollPixels() - ScrollTopPixels();
}

int32_t FirstLineShown() {
    return ReaderState.firstLine;
}

int PageLineCount(int32_t page) {
    if (page < 1 || page > PageCount) return 0;
    int n = 0;
    // The bound is tested first, so a page without an end tag stops at kPageLines.
    while (n < kPageLines && PageStore[n][page] != kEndTag)
        ++n;
    return n;
}

std::string PageLineText(int32_t page, int line) {
    if (page < 1 || page > PageCount || line < 0 || line >= PageLineCount(page) ||
        IsTag(PageStore[line][page]))
        return std::string();
    return Cp437ToUtf8(PageStore[line][page]);
}

void StopMusic() {
    XmPlayer::Stop();
    SidPlayer::Stop();
}

/*
 * Holds the reader's one shared record and its reset, which zeroes every field before setting
 * particular start values.
 */
#include "reader/state.h"

#include "gfx/primitives.h"

ReaderStateRecord ReaderState;

void ResetReaderState() {
    ReaderState = ReaderStateRecord{};
    ReaderState.selectedPage = 1;
    ReaderState.shownPage = 1;
    ReaderState.tickerSpeed = -1;
    ReaderState.tickerKeyLatch = LatchNone;
    ReaderState.pointerMode = PointerOverText;
    ReaderState.currentTune = 1;
}

#include "reader/state.h"

ReaderStateRecord ReaderState;

void ResetReaderState() {
    ReaderState = ReaderStateRecord{};
    ReaderState.selectedPage = 1;
    ReaderState.shownPage = 1;
    ReaderState.tickerSpeed = -1;
    ReaderState.tickerKeyLatch = LatchNone;
    ReaderState.pointerMode = 1;
    ReaderState.currentTune = 1;
}

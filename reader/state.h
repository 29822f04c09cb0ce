// The reader's one state record. Every field is a 32-bit signed integer and
// is written by one part of the reader: scrolling and page changes
// (reader/scroll.cpp, keys.cpp), the mouse (mouse.cpp), the tunes
// (tunes.cpp); headingPhase is advanced by the frame loop and read by the
// page renderer.
#pragma once
#include <cstdint>

enum TickerLatch { LatchNone = 0, LatchLeft = 1, LatchRight = 2 };
// The page change: no wipe, the wipe closing over the old page, opening on the new.
enum TransitionState { TransitionIdle = 0, TransitionClosing = 1, TransitionOpening = 2 };

struct ReaderStateRecord {
    // scrolling, page changes, ticker speed
    int32_t selectedPage;    // 1 at start
    int32_t shownPage;       // 1
    int32_t firstLine;       // set by LoadPage
    int32_t fineOffset;      // set by LoadPage
    int32_t lineCount;       // set by LoadPage
    int32_t transitionState; // TransitionIdle
    int32_t wipeExtent;      // 0
    int32_t tickerSpeed;     // -1
    int32_t tickerKeyLatch;  // LatchNone
    // mouse
    int32_t pointerMode;   // PointerOverText (a PointerMode, gfx/primitives.h)
    int32_t hitX, hitY;    // 0
    int32_t thumbDrag;     // 0
    int32_t thumbGlow;     // 0
    int32_t clickCooldown; // 0
    int32_t wheelSeen;     // the wheel counter when the display opened
    int32_t exitRequested; // 0
    int32_t fingerSeen;    // the finger scroll counter when the display opened
    // tunes
    int32_t currentTune; // 1
    int32_t muted;       // 0
    // frame loop
    int32_t headingPhase; // 0, +14 every magazine frame
};

extern ReaderStateRecord ReaderState;

// Every field back to its start value.
void ResetReaderState();

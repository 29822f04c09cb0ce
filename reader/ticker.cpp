// The bottom ticker.
#include "reader/ticker.h"

#include <algorithm>

#include "content/format/format.h"
#include "gfx/text.h"
#include "reader/content.h"
#include "reader/state.h"

TickerRecord Ticker;

namespace {

constexpr int32_t kWindow = 97;
// The ticker's row: its text from the top of the box, clipped to its sides.
constexpr ScreenBox kTickerBox = kScreenAreas[AreaTicker].inside;
constexpr int32_t kTickerY = kTickerBox.top;

// The colour index of the code starting at text[i] (0-based), 0 for none.
int32_t CodeAt(std::string_view text, std::size_t i) {
    return TickerCode(text, i);
}

// The code test at the 1-based position pos of the whole ticker text.
void TakeCodeAt(int32_t pos) {
    if (pos < 1) return;
    const int32_t c = CodeAt(TickerText, static_cast<std::size_t>(pos - 1));
    if (c) Ticker.tickerStartColour = c;
}

} // namespace

void ResetTicker() {
    Ticker = TickerRecord{0, 0, 1, 1};
}

void DrawTickerText(int32_t x, int32_t y, std::string_view text, int32_t clipLeft,
                    int32_t clipRight, int32_t clipTop, int32_t clipBottom) {
    const std::size_t n = text.size();
    int32_t hide = 0;
    for (std::size_t i = 0; i < n; ++i) { // i is 0-based; position i + 1
        if (i + 4 <= n) { // positions 1..n-3: a code in the last three changes nothing
            const int32_t c = CodeAt(text, i);
            if (c) Ticker.tickerColour = c;
        }
        if (text[i] == '{' && i + 2 < n && text[i + 2] == '}') hide = 3;
        if (hide <= 0) {
            // A byte below 32 draws the blank cell of 32.
            const int32_t ch = std::max<int32_t>(static_cast<unsigned char>(text[i]), 32);
            DrawGlyph(x, y, GlyphColumn(ch), clipLeft, clipRight, clipTop, clipBottom,
                      Ticker.tickerColour);
        }
        if (hide > 0) --hide;
        x += 8;
    }
}

void UpdateTicker() {
    TickerRecord& t = Ticker;
    const int32_t length = static_cast<int32_t>(TickerText.size());
    t.tickerColour = t.tickerStartColour;
    std::string_view window;
    if (t.tickerPos >= 1 && t.tickerPos <= length)
        window = TickerText.substr(static_cast<std::size_t>(t.tickerPos - 1), kWindow);
    DrawTickerText(t.tickerX, kTickerY, window, kTickerBox.left, kTickerBox.right, 0, 600);
    const int32_t speed = ReaderState.tickerSpeed;
    t.tickerX += speed;
    if (speed <= 0 && t.tickerX < 0) {
        TakeCodeAt(t.tickerPos);
        t.tickerPos += 1;
        if (t.tickerPos > length) t.tickerPos = 0;
        t.tickerX += 8;
    }
    if (speed > 0 && t.tickerX > 8) {
        TakeCodeAt(t.tickerPos);
        t.tickerPos -= 1;
        if (t.tickerPos < 1) t.tickerPos = length;
        t.tickerX -= 8;
    }
}

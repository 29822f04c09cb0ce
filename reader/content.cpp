// The page store and its colour pass, the view, the titles and the ticker
// text, all unpacked from the pages blob at start-up without allocating.
#include "reader/content.h"

#include <cstring>

#include "content/blobs.h"
#include "reader/state.h"

std::string_view IssueTitle;
int32_t PageCount = 0;
std::string_view PageStore[kStoreLines][kMaxPages + 1];
int32_t LineColours[kStoreLines][kMaxPages + 1];
std::string_view ViewLines[kStoreLines];
std::string_view PageTitles[kMaxPages + 1];
std::string_view TickerText;

PageBlobRecord PageBlob = {reinterpret_cast<const char*>(BlobPages), BlobPagesSize};

namespace {

// Where each piece of the blob starts: after the line with the number of
// pages, the pages' first lines, then the ticker line and the title lines:
// the issue's, the pages', then the tunes' titles and their composers, as
// many of each as the issue has tunes.
struct BlobIndex {
    std::size_t pageStart[kMaxPages + 1];
    std::string_view ticker;
    std::string_view issue;
    std::string_view pageTitles[kMaxPages + 1];
    std::string_view tuneLines[2 * kMaxTunes]; // the titles, then the composers
    int32_t tuneLineCount;
};
BlobIndex Index;

char TickerBuffer[kTickerCapacity];
constexpr std::string_view kClosingNotice = "{W}Scroll text restarts!";

// The line starting at pos (without its line feed); pos moves past it.
std::string_view NextLine(std::size_t& pos) {
    if (pos >= PageBlob.size) return {};
    const char* start = PageBlob.data + pos;
    const void* nl = std::memchr(start, '\n', PageBlob.size - pos);
    const std::size_t len =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : PageBlob.size - pos;
    pos += len + 1;
    return {start, len};
}

// The number of pages the blob's first line gives, 0 unless it is a whole
// number 1..kMaxPages (the packer writes no other).
int32_t CountOf(std::string_view line) {
    int32_t n = 0;
    for (char c : line) {
        if (c < '0' || c > '9' || n > kMaxPages) return 0;
        n = 10 * n + (c - '0');
    }
    return n <= kMaxPages ? n : 0;
}

void IndexBlob() {
    Index = BlobIndex{};
    std::size_t pos = 0;
    PageCount = CountOf(NextLine(pos));
    for (int p = 1; p <= PageCount; ++p) {
        Index.pageStart[p] = pos;
        while (pos < PageBlob.size && NextLine(pos) != kEndTag) {
        }
    }
    Index.ticker = NextLine(pos);
    Index.issue = NextLine(pos);
    for (int p = 1; p <= PageCount; ++p)
        Index.pageTitles[p] = NextLine(pos);
    while (pos < PageBlob.size && Index.tuneLineCount < 2 * kMaxTunes)
        Index.tuneLines[Index.tuneLineCount++] = NextLine(pos);
}

void ColourPass(int p) {
    int32_t colour = 1;
    // A page without "<END>" (the packer refuses one) stops at the table's end.
    for (int line = 1; line < kStoreLines && PageStore[line][p] != kEndTag; ++line) {
        if (const int c = ColourTag(PageStore[line][p])) {
            PageStore[line][p] = {};
            colour = c;
        }
        LineColours[line][p] = colour;
    }
}

} // namespace

void SetIssueTitle() {
    IndexBlob();
    IssueTitle = Index.issue;
}

void SetPageTitles() {
    for (int p = 0; p <= kMaxPages; ++p)
        PageTitles[p] = Index.pageTitles[p];
}

int32_t PackedTuneCount() {
    return Index.tuneLineCount / 2;
}
std::string_view PackedTuneTitle(int32_t n) {
    return n >= 1 && n <= PackedTuneCount() ? Index.tuneLines[n - 1] : std::string_view{};
}
std::string_view PackedComposer(int32_t n) {
    return n >= 1 && n <= PackedTuneCount() ? Index.tuneLines[PackedTuneCount() + n - 1]
                                            : std::string_view{};
}

void SetTickerLeadIn() {
    std::memset(TickerBuffer, ' ', kTickerLeadIn);
    TickerText = {TickerBuffer, kTickerLeadIn};
}

void InitContent() {
    for (auto& row : PageStore)
        for (auto& s : row)
            s = {};
    std::memset(LineColours, 0, sizeof LineColours);
    for (int p = 1; p <= PageCount; ++p) {
        std::size_t pos = Index.pageStart[p];
        for (int line = 1; line < kPageLines && pos < PageBlob.size; ++line) {
            const std::string_view s = NextLine(pos);
            PageStore[line][p] = s;
            if (s == kEndTag) break;
        }
    }

    std::size_t n = TickerText.size();
    const std::size_t room = kTickerCapacity - n - kClosingNotice.size();
    const std::size_t take = Index.ticker.size() < room ? Index.ticker.size() : room;
    std::memcpy(TickerBuffer + n, Index.ticker.data(), take);
    n += take;
    std::memcpy(TickerBuffer + n, kClosingNotice.data(), kClosingNotice.size());
    n += kClosingNotice.size();
    TickerText = {TickerBuffer, n};

    for (int p = 1; p <= PageCount; ++p)
        ColourPass(p);
}

void LoadPage(int32_t page) {
    const int32_t p = page >= 1 && page <= PageCount ? page : 0;
    int32_t count = -1;
    for (int i = 0; i < kPageLines; ++i) {
        ViewLines[i] = PageStore[i][p];
        if (count < 0 && ViewLines[i] == kEndTag) count = i;
    }
    ReaderState.lineCount = count < 0 ? 1 : count;
    ReaderState.firstLine = kOpenFirstLine;
    ReaderState.fineOffset = kOpenFineOffset;
}

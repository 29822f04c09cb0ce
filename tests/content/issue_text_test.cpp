// The issue as text, as the build writes it, against the pages the program
// embeds: every page is there under its anchor and title, its words are the
// packed page's words in the same order, the plain text holds every shown
// line, and both files are valid UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "content/format/cp437.h"
#include "platform/headless/headless.h"
#include "reader/content.h"

namespace {

std::string ReadAll(const char* path) {
    std::string out;
    if (FILE* f = std::fopen(path, "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        if (!DecodeUtf8(s, i, &cp)) return false;
    }
    return true;
}

std::string Utf8Of(std::string_view bytes) {
    return Cp437ToUtf8(bytes);
}

// The words of a text; box drawing (U+2500..U+257F, a table's lines, which
// the HTML draws as the table's own) parts words as a blank does.
std::vector<std::string> Words(const std::string& text) {
    std::string spaced;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        if (a == 0xE2 && i + 2 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0x94) {
            spaced += ' ';
            i += 2;
        } else {
            spaced += text[i];
        }
    }
    std::vector<std::string> words;
    std::istringstream in(spaced);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The text of an HTML fragment: tags dropped, the four entities decoded.
std::string TextOf(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            i = html.find('>', i);
            out += ' ';
            if (i == std::string::npos) break;
        } else if (html[i] == '&') {
            const size_t end = html.find(';', i);
            const std::string e = html.substr(i, end - i + 1);
            out += e == "&amp;" ? "&" : e == "&lt;" ? "<" : e == "&gt;" ? ">" : "\"";
            i = end;
        } else {
            out += html[i];
        }
    }
    return out;
}

// Page p's section of the HTML, its title heading left out.
std::string PageSection(const std::string& html, int p) {
    const std::string open = "<section class=\"page\" id=\"page-" + std::to_string(p) + "\"";
    const size_t at = html.find(open);
    if (at == std::string::npos) return {};
    const size_t body = html.find("</h2>", at);
    return html.substr(body + 5, html.find("</section>", at) - body - 5);
}

// The words of page p as the program holds it: its lines before "<END>",
// colour tags (empty after the colour pass) and rules left out.
std::string PackedText(int p) {
    std::string out;
    for (int line = 1; line < kStoreLines && PageStore[line][p] != kEndTag; ++line)
        if (!IsTag(PageStore[line][p])) out += Utf8Of(PageStore[line][p]) + "\n";
    return out;
}

class IssueText : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        ASSERT_EQ(StartUp(), 1);
        html = ReadAll(ISSUE_HTML);
        text = ReadAll(ISSUE_TEXT);
        ASSERT_FALSE(html.empty()) << ISSUE_HTML;
        ASSERT_FALSE(text.empty()) << ISSUE_TEXT;
    }
    std::string html, text;
};

TEST_F(IssueText, BothFilesAreUtf8AndTheHtmlSaysItsLanguage) {
    EXPECT_TRUE(ValidUtf8(html));
    EXPECT_TRUE(ValidUtf8(text));
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST_F(IssueText, EveryPageIsThereWithItsTitleAndItsPackedWordsInOrder) {
    for (int p = 1; p <= PageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const std::string title = Utf8Of(PageTitles[p]);
        EXPECT_NE(html.find("<h2 id=\"page-" + std::to_string(p) + "-title\">" + title + "</h2>"),
                  std::string::npos);
        EXPECT_NE(html.find("href=\"#page-" + std::to_string(p) + "\""), std::string::npos)
            << "the list of pages links it";
        const std::string section = PageSection(html, p);
        ASSERT_FALSE(section.empty());
        EXPECT_EQ(Words(TextOf(section)), Words(PackedText(p)));
    }
}

// A screen reader reads no block-letter picture (each is aria-hidden), and
// a page's columns under a box-drawn header line are a table with headers.
TEST_F(IssueText, PicturesAreHiddenFromScreenReadersAndColumnsAreTables) {
    std::string read = html;
    for (size_t at; (at = read.find("<pre class=")) != std::string::npos;) {
        const size_t end = read.find("</pre>", at);
        ASSERT_NE(end, std::string::npos);
        const std::string pre = read.substr(at, end - at);
        if (pre.find("aria-hidden=\"true\"") != std::string::npos)
            read.erase(at, end + 6 - at);
        else
            read.replace(at, 4, "<PRE");
    }
    for (const char* block :
         {"\u2588", "\u2584", "\u2580", "\u258C", "\u2590", "\u2591", "\u2592", "\u2593"})
        EXPECT_EQ(read.find(block), std::string::npos) << "a block letter read out: " << block;
    for (int p = 1; p <= PageCount; ++p) {
        bool header = false;
        for (int line = 1; line < kStoreLines && PageStore[line][p] != kEndTag; ++line) {
            const std::string_view l = PageStore[line][p];
            bool box = false, letter = false;
            for (const char c : l) {
                const int b = static_cast<unsigned char>(c);
                box = box || (b >= 179 && b <= 218);
                letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            }
            header = header || (box && letter);
        }
        if (!header) continue;
        SCOPED_TRACE("page " + std::to_string(p));
        const std::string section = PageSection(html, p);
        EXPECT_NE(section.find("<table"), std::string::npos);
        EXPECT_NE(section.find("<th scope=\"col\">"), std::string::npos);
    }
}

TEST_F(IssueText, ThePlainTextHoldsEveryShownLineInOrder) {
    for (int p = 1; p <= PageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const size_t start = text.find("Page " + std::to_string(p) + ": " + Utf8Of(PageTitles[p]));
        ASSERT_NE(start, std::string::npos);
        size_t at = start;
        for (int line = 1; line < kStoreLines && PageStore[line][p] != kEndTag; ++line) {
            if (IsTag(PageStore[line][p]) || PageStore[line][p].empty()) continue;
            std::string shown = "\n";
            shown += Utf8Of(PageStore[line][p]);
            shown += '\n';
            const size_t found = text.find(shown, at);
            ASSERT_NE(found, std::string::npos) << "line " << line;
            at = found + 1;
        }
    }
}

TEST_F(IssueText, TheTickerAndTheTunesAreThere) {
    for (int t = 1; t <= PackedTuneCount(); ++t) {
        const std::string line = Utf8Of(PackedTuneTitle(t)) + " by " + Utf8Of(PackedComposer(t));
        EXPECT_NE(html.find(line), std::string::npos) << line;
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The ticker's words, its colour codes left out, in both.
    std::string ticker;
    for (size_t i = kTickerLeadIn; i < TickerText.size();) {
        if (TickerCode(TickerText, i)) {
            ticker += ' ';
            i += 3;
        } else {
            ticker += TickerText[i++];
        }
    }
    const std::vector<std::string> words = Words(Utf8Of(ticker));
    ASSERT_GT(words.size(), 20u);
    const std::string htmlTicker = TextOf(html.substr(html.find("<section id=\"ticker\"")));
    const std::vector<std::string> shown = Words(htmlTicker);
    // After the section's heading ("The ticker"), the pieces, then the
    // closing notice that only the program adds.
    ASSERT_GT(shown.size(), words.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.begin() + 2 + words.size() - 3),
              std::vector<std::string>(words.begin(), words.end() - 3));
}

} // namespace

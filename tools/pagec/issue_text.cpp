// The issue as HTML and as plain text. A page is cut into blocks at empty
// lines, colour tags (which show as empty lines) and rules; a block is a
// heading, a paragraph, a table or a picture by the shape of its lines.
#include "tools/pagec/issue_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "content/format/cp437.h"

namespace {

// Builds two documents from one IssueContent. For HTML, ItemsOf cuts a page into items, KindOf
// sorts each block by its lines, and FindHeadings promotes single lines once their neighbours are
// known; AppendPageHtml then writes the items in order. The plain text skips all this and walks
// the raw page lines. Texts stay code page 437 bytes while their shape is tested and are converted
// only on output, so sizes and byte ranges there count characters. The ticker's colour runs across
// its pieces, which must therefore be written in order.
constexpr const char* kColourNames[9] = {"",     "white",  "red",    "green", "blue",
                                         "grey", "yellow", "purple", "cyan"};

std::string Utf8(std::string_view bytes) {
    return Cp437ToUtf8(bytes);
}

std::string Escaped(std::string_view bytes) {
    std::string out;
    // Conversion comes before escaping: in UTF-8 every byte of a multi-byte character is 128 or
    // more, so none can be mistaken for one of the four ASCII characters replaced here.
    for (const char c : Utf8(bytes)) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string_view Trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    // With nothing but blanks, a is npos and the substr below would throw, so the empty view is
    // returned first.
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool IsBlank(std::string_view s) {
    return Trimmed(s).empty();
}

// Block elements (code page 437's shades and halves): a picture drawn in them.
bool IsBlockByte(int b) {
    return (b >= 176 && b <= 178) || (b >= 219 && b <= 223);
}
bool IsPictureLine(std::string_view s) {
    bool any = false;
    for (const char ch : s) {
        // Plain char may be signed, where byte 176 would read as -80 and miss the ranges; hence
        // the cast.
        const int b = static_cast<unsigned char>(ch);
        if (IsBlockByte(b))
            any = true;
        else if (b != ' ')
            return false;
    }
    // False for a line of blanks alone: at least one block element is needed.
    return any;
}
// Columns: two blanks inside the text, a run of dots, or box drawing.
bool IsColumnLine(std::string_view s) {
    // Trimmed first, so an indent or trailing blanks do not count as columns: "   Hello" is prose,
    // "1  Hello" is a table line.
    const std::string_view t = Trimmed(s);
    if (t.find("  ") != std::string_view::npos || t.find("...") != std::string_view::npos)
        return true;
    for (const char ch : t) {
        const int b = static_cast<unsigned char>(ch);
        if (b >= 179 && b <= 218) return true;
    }
    return false;
}

enum BlockKind { BlockHeading, BlockParagraph, BlockTable, BlockPicture };

struct Block {
    int kind;
    int colour;
    int joined; // follows the block before with only a colour tag between
    // Views into the page's own strings, so the page must outlive the block and stay unchanged
    // meanwhile.
    std::vector<std::string_view> lines;
};

// One line standing alone, short, not ending as a sentence does.
bool LooksLikeHeading(std::string_view line) {
    const std::string_view t = Trimmed(line);
    // The empty test also guards back() below, which needs at least one character.
    if (t.empty() || t.size() > 76) return false;
    const char last = t.back();
    return last != '.' && last != ',' && last != '?' && last != '!' && last != ')' && last != ':' &&
           last != ';';
}

bool IsUpperCase(std::string_view line) {
    bool letters = false;
    for (const char c : line) {
        if (c >= 'a' && c <= 'z') return false;
        letters = letters || (c >= 'A' && c <= 'Z');
    }
    // Digits and signs neither help nor hurt, but one capital is needed: "TOP 40" passes, "1997"
    // does not. Only ASCII letters are looked at.
    return letters;
}

// A picture first: block letters have blanks inside them as columns do.
int KindOf(const std::vector<std::string_view>& lines) {
    bool picture = true, columns = false;
    for (const std::string_view l : lines) {
        columns = columns || IsColumnLine(l);
        picture = picture && IsPictureLine(l);
    }
    return picture ? BlockPicture : columns ? BlockTable : BlockParagraph;
}

bool IsBoxByte(int b) {
    return b >= 179 && b <= 218;
}

// A table's columns: the spans of its rows' text between runs of two blanks
// or more that every row has at the same place. The rows are the block's
// lines but for a first line of box drawing with words in it (a header:
// its words go to the columns they lie over). Empty when the lines do not
// make two columns, or a row draws boxes (shown as it is, preformatted).
struct Columns {
    std::vector<std::pair<size_t, size_t>> spans; // [first, end) of each column
    std::vector<bool> right;                      // the column's cells end in one place
    bool header = false;
};

bool DrawsBoxes(std::string_view line) {
    for (const char ch : line)
        if (IsBoxByte(static_cast<unsigned char>(ch))) return true;
    return false;
}

// A line of box drawing with words in it: a table's header.
bool IsHeaderLine(std::string_view line) {
    if (!DrawsBoxes(line)) return false;
    for (const char ch : line)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
    return false;
}

Columns ColumnsOf(const std::vector<std::string_view>& lines) {
    Columns c;
    auto boxes = DrawsBoxes;
    c.header = lines.size() > 1 && IsHeaderLine(lines[0]);
    size_t width = 0;
    for (size_t i = c.header ? 1 : 0; i < lines.size(); ++i) {
        if (boxes(lines[i])) return {};
        width = std::max(width, lines[i].size());
    }
    std::vector<bool> blank(width, true);
    for (size_t i = c.header ? 1 : 0; i < lines.size(); ++i)
        for (size_t x = 0; x < lines[i].size(); ++x)
            if (lines[i][x] != ' ') blank[x] = false;
    for (size_t x = 0; x < width;) {
        if (blank[x]) {
            ++x;
            continue;
        }
        size_t end = x;
        // A column goes on over single blanks; two or more end it.
        while (end < width && (!blank[end] || (end + 1 < width && !blank[end + 1])))
            ++end;
        c.spans.push_back({x, end});
        x = end;
    }
    if (c.spans.size() < 2) return {};
    // Right-aligned: every row's text in the column ends at one place, and
    // not every one starts at one or all are numbers.
    for (const auto& [a, z] : c.spans) {
        size_t end = 0, start = 0;
        bool oneEnd = true, oneStart = true, numbers = true;
        for (size_t i = c.header ? 1 : 0; i < lines.size(); ++i) {
            const std::string_view cell =
                lines[i].substr(std::min(a, lines[i].size()),
                                std::min(z, lines[i].size()) - std::min(a, lines[i].size()));
            const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
            if (first == std::string_view::npos) continue;
            if (!end) {
                end = last + 1;
                start = first + 1;
            }
            oneEnd = oneEnd && last + 1 == end;
            oneStart = oneStart && first + 1 == start;
            for (size_t k = first; k <= last; ++k)
                numbers = numbers && ((cell[k] >= '0' && cell[k] <= '9') || cell[k] == '.');
        }
        c.right.push_back(oneEnd && (!oneStart || numbers));
    }
    return c;
}

// The text of `line` in a column span, without its blanks at either end.
std::string_view Cell(std::string_view line, std::pair<size_t, size_t> span) {
    if (span.first >= line.size()) return {};
    return Trimmed(line.substr(span.first, std::min(line.size(), span.second) - span.first));
}

// The header line's words, each given to the column it lies over (or the
// nearest), several in one column joined by a blank.
std::vector<std::string> HeaderCells(std::string_view line, const Columns& c) {
    std::vector<std::string> cells(c.spans.size());
    for (size_t x = 0; x < line.size();) {
        const int b = static_cast<unsigned char>(line[x]);
        if (b == ' ' || IsBoxByte(b)) {
            ++x;
            continue;
        }
        size_t end = x;
        while (end < line.size() && line[end] != ' ' &&
               !IsBoxByte(static_cast<unsigned char>(line[end])))
            ++end;
        const size_t middle = (x + end) / 2;
        size_t best = 0, bestDistance = std::string::npos;
        for (size_t k = 0; k < c.spans.size(); ++k) {
            const auto [a, z] = c.spans[k];
            const size_t d = middle < a ? a - middle : middle >= z ? middle - z + 1 : 0;
            if (d < bestDistance) {
                best = k;
                bestDistance = d;
            }
        }
        if (!cells[best].empty()) cells[best] += ' ';
        cells[best].append(line.substr(x, end - x));
        x = end;
    }
    return cells;
}

// A page as it is shown: each item a block of text or a rule (rule > 0).
struct Item {
    int rule;
    Block block;
};

// A line alone is a heading when it is in capitals or labels the text that
// follows it in another colour (a section's title, a month over its list).
void FindHeadings(std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        Block& b = items[i].block;
        if (items[i].rule || b.kind != BlockParagraph || b.lines.size() != 1 ||
            !LooksLikeHeading(b.lines[0]))
            continue;
        // Only joined on the next block tells that nothing but a colour tag lies between, so "May"
        // followed by a tag and a list becomes a heading, while "May" followed by an empty line
        // stays a paragraph.
        const bool labels = i + 1 < items.size() && !items[i + 1].rule && items[i + 1].block.joined;
        if (labels || IsUpperCase(b.lines[0])) b.kind = BlockHeading;
    }
}

std::vector<Item> ItemsOf(const std::vector<std::string>& page) {
    std::vector<Item> items;
    Block open{0, 1, 0, {}};
    int colour = 1;
    bool gap = true; // a blank line or a rule since the last text line
    auto close = [&] {
        // Makes close harmless to repeat, as when several blank lines or tags follow each other.
        if (open.lines.empty()) return;
        open.kind = KindOf(open.lines);
        items.push_back(Item{0, open});
        open.lines.clear();
    };
    for (const std::string& line : page) {
        if (const int c = ColourTag(line)) {
            close();
            // Unlike a rule or a blank line, a colour tag leaves gap as it is; that is how the
            // next block learns it is joined to the one before.
            colour = c;
        } else if (const int r = RuleTag(line)) {
            close();
            // The empty Block has kind 0, which equals BlockHeading, and no lines, so users of an
            // item must test rule before they touch the block.
            items.push_back(Item{r, Block{}});
            gap = true;
        } else if (IsBlank(line)) {
            close();
            gap = true;
        } else {
            if (open.lines.empty()) {
                // Colour and joined are fixed by a block's first line; close does not reset them,
                // so they must be set anew here.
                open.colour = colour;
                open.joined = !gap && !items.empty();
            }
            // Kept untrimmed, since tables and pictures need their indent. The view is of the
            // page's string, which works because line is a reference and not a copy.
            open.lines.push_back(line);
            gap = false;
        }
    }
    // A page may end without a blank line, so the last block is still open here. Headings are
    // sought only afterwards, as the test looks at the following item.
    close();
    FindHeadings(items);
    return items;
}

// The rule's look: H1 a white line, H2..H5 fading lines, H6 the rainbow,
// H7..H13 bars.
const char* RuleClass(int rule) {
    static constexpr const char* kClasses[14] = {
        "",        "line white", "line grey", "line red",   "line green", "line blue", "rainbow",
        "bar red", "bar green",  "bar blue",  "bar yellow", "bar purple", "bar cyan",  "bar grey"};
    // No range check: rule must lie in 0..13. The first word gives the thickness and the second
    // the colour, so 8 yields "bar green".
    return kClasses[rule];
}

// A block as it is shown, preformatted; a picture hidden from screen
// readers (its letters are drawn, not written: the words come as text too).
void AppendPre(std::string& out, const Block& b, const std::string& colour, bool picture) {
    out += "<pre class=\"" + colour + "\"";
    if (picture) out += " aria-hidden=\"true\"";
    out += ">";
    for (size_t i = 0; i < b.lines.size(); ++i) {
        if (i) out += '\n';
        out += Escaped(b.lines[i]);
    }
    out += "</pre>\n";
}

void AppendPageHtml(std::string& out, int p, const IssueContent& issue) {
    const std::string n = std::to_string(p);
    out +=
        "<section class=\"page\" id=\"page-" + n + "\" aria-labelledby=\"page-" + n + "-title\">\n";
    out += "<h2 id=\"page-" + n + "-title\">" + Escaped(issue.pageTitles[p]) + "</h2>\n";
    std::vector<Item> items = ItemsOf(issue.pages[p]);
    // A header line in a colour of its own before its table's rows: the
    // table's first line.
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        Block& head = items[i].block;
        Block& rows = items[i + 1].block;
        if (!items[i].rule && !items[i + 1].rule && head.kind == BlockTable &&
            head.lines.size() == 1 && IsHeaderLine(head.lines[0]) && rows.kind == BlockTable &&
            rows.joined) {
            rows.lines.insert(rows.lines.begin(), head.lines[0]);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const Item& item : items) {
        if (item.rule) {
            out += std::string("<hr class=\"") + RuleClass(item.rule) + "\">\n";
            continue;
        }
        const Block& b = item.block;
        const std::string colour = kColourNames[b.colour];
        switch (b.kind) {
        case BlockHeading:
            out += "<h3 class=\"" + colour + "\">" + Escaped(Trimmed(b.lines[0])) + "</h3>\n";
            break;
        case BlockParagraph: {
            out += "<p class=\"" + colour + "\">";
            for (size_t i = 0; i < b.lines.size(); ++i) {
                if (i) out += ' ';
                out += Escaped(Trimmed(b.lines[i]));
            }
            out += "</p>\n";
            break;
        }
        case BlockTable: {
            const Columns c = ColumnsOf(b.lines);
            if (c.spans.empty()) {
                AppendPre(out, b, colour, false);
                break;
            }
            out += "<div class=\"wide\"><table class=\"" + colour + "\">\n";
            if (c.header) {
                out += "<thead><tr>";
                const std::vector<std::string> heads = HeaderCells(b.lines[0], c);
                for (size_t k = 0; k < heads.size(); ++k)
                    out += std::string(c.right[k] ? "<th scope=\"col\" class=\"r\">"
                                                  : "<th scope=\"col\">") +
                           Escaped(heads[k]) + "</th>";
                out += "</tr></thead>\n";
            }
            out += "<tbody>\n";
            for (size_t i = c.header ? 1 : 0; i < b.lines.size(); ++i) {
                out += "<tr>";
                for (size_t k = 0; k < c.spans.size(); ++k)
                    out += std::string(c.right[k] ? "<td class=\"r\">" : "<td>") +
                           Escaped(Cell(b.lines[i], c.spans[k])) + "</td>";
                out += "</tr>\n";
            }
            out += "</tbody></table></div>\n";
            break;
        }
        case BlockPicture: {
            AppendPre(out, b, colour, true);
            break;
        }
        default:
            break;
        }
    }
    out += "</section>\n";
}

// A ticker piece with its colour codes as coloured spans; the colour runs on
// from the piece before.
void AppendTickerHtml(std::string& out, std::string_view piece, int& colour) {
    out += "<li>";
    size_t i = 0;
    while (i < piece.size()) {
        if (const int c = TickerCode(piece, i)) {
            colour = c;
            // A colour code takes three bytes; WithoutCodes steps by the same width.
            i += 3;
            continue;
        }
        size_t end = i;
        // The byte at i is known not to start a code, so end moves by at least one and the outer
        // loop always advances. A code at the very end opens no span but still colours the next
        // piece.
        while (end < piece.size() && !TickerCode(piece, end))
            ++end;
        out += "<span class=\"";
        out += kColourNames[colour];
        out += "\">";
        out += Escaped(piece.substr(i, end - i));
        out += "</span>";
        i = end;
    }
    out += "</li>\n";
}

std::string WithoutCodes(std::string_view piece) {
    std::string out;
    for (size_t i = 0; i < piece.size();) {
        if (TickerCode(piece, i)) {
            i += 3;
            continue;
        }
        out += piece[i++];
    }
    return out;
}

constexpr const char* kStyle = R"(<style>
  .issue { background: #07070c; color: #e6e6e6; margin: 0; padding: 1em;
           font: 16px/1.35 "DejaVu Sans Mono", monospace; }
  .issue h1, .issue h2, .issue h3 { font-size: 1em; margin: 0.8em 0 0.4em; }
  .issue h2 { font-size: 1.25em; }
  .issue p { max-width: 80ch; margin: 0.6em 0; }
  .issue pre { font: inherit; margin: 0.6em 0; overflow-x: auto; }
  .issue .wide { margin: 0.6em 0; overflow-x: auto; }
  .issue table { font: inherit; border-collapse: collapse; }
  .issue th, .issue td { padding: 0 1ch; text-align: left; white-space: pre; font-weight: normal; }
  .issue th { color: #b3b3b3; border-bottom: 1px solid #7a7a7a; }
  .issue th.r, .issue td.r { text-align: right; }
  .issue hr { border: 0; height: 3px; margin: 0.6em 0; max-width: 80ch; }
  .issue hr.bar { height: 8px; }
  .issue a { color: #9cc4ff; }
  .issue .white { color: #e6e6e6; } .issue .red { color: #ff7a6e; }
  .issue .green { color: #7ee07e; } .issue .blue { color: #93a8ff; }
  .issue .grey { color: #b3b3b3; } .issue .yellow { color: #f2e06a; }
  .issue .purple { color: #d88cf2; } .issue .cyan { color: #6ee0e0; }
  .issue hr.white { background: #e6e6e6; } .issue hr.red { background: #c0473d; }
  .issue hr.green { background: #3f9c3f; } .issue hr.blue { background: #4a5fc0; }
  .issue hr.grey { background: #7a7a7a; } .issue hr.yellow { background: #b8a432; }
  .issue hr.purple { background: #9a4ab8; } .issue hr.cyan { background: #35a3a3; }
  .issue hr.rainbow { background: linear-gradient(90deg, #f44, #fb4, #4f4, #4cf, #66f, #c4f); }
</style>
)";

} // namespace

std::string IssueHtml(const IssueContent& issue) {
    const std::string title = Escaped(issue.issue);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + title + " - the issue as text</title>\n";
    out += "<meta name=\"description\" content=\"" + title +
           ", a charts disk magazine: every page, the ticker and the tunes as text.\">\n";
    out += kStyle;
    out += "</head>\n<body style=\"margin: 0; background: #07070c\">\n<main class=\"issue\">\n";
    out += "<h1>" + title + "</h1>\n";
    const std::string magazine = Escaped(issue.magazinePage);
    if (!magazine.empty()) out += "<p><a href=\"" + magazine + "\">Back to the magazine</a></p>\n";
    out += "<nav aria-label=\"Pages\">\n<ol>\n";
    // An unlisted page is left out; the items after it keep their pages'
    // numbers.
    bool skipped = false;
    for (int p = 1; p <= issue.pageCount; ++p) {
        if (issue.unlisted[p]) {
            skipped = true;
            continue;
        }
        out += (skipped ? "<li value=\"" + std::to_string(p) + "\">" : std::string("<li>")) +
               "<a href=\"#page-" + std::to_string(p) + "\">" + Escaped(issue.pageTitles[p]) +
               "</a>";
        if (!magazine.empty())
            out += " &middot; <a href=\"" + magazine + "#page-" + std::to_string(p) +
                   "\">in the magazine</a>";
        out += "</li>\n";
    }
    out += "<li><a href=\"#ticker\">The ticker</a></li>\n<li><a href=\"#tunes\">The "
           "tunes</a></li>\n</ol>\n</nav>\n";
    for (int p = 1; p <= issue.pageCount; ++p)
        AppendPageHtml(out, p, issue);
    out += "<section id=\"ticker\" aria-labelledby=\"ticker-title\">\n<h2 "
           "id=\"ticker-title\">The ticker</h2>\n<ul>\n";
    int colour = 1;
    for (const std::string& piece : issue.tickerPieces)
        AppendTickerHtml(out, piece, colour);
    out += "</ul>\n</section>\n<section id=\"tunes\" aria-labelledby=\"tunes-title\">\n<h2 "
           "id=\"tunes-title\">The tunes</h2>\n<ol>\n";
    for (int t = 1; t <= issue.tuneCount; ++t)
        out += "<li>" + Escaped(issue.tuneTitles[t]) + " by " + Escaped(issue.composers[t]) +
               "</li>\n";
    out += "</ol>\n</section>\n</main>\n</body>\n</html>\n";
    return out;
}

std::string IssueText(const IssueContent& issue) {
    // Pages are set apart by lines of '=', their rules drawn in box lines.
    const std::string bar(80, '=');
    std::string thinRule, thickRule;
    for (int i = 0; i < 80; ++i) {
        AppendUtf8(thinRule, 0x2500);  // light horizontal
        AppendUtf8(thickRule, 0x2550); // double horizontal
    }
    std::string out = Utf8(issue.issue) + "\n" + std::string(issue.issue.size(), '=') + "\n\n";
    for (int p = 1; p <= issue.pageCount; ++p)
        if (!issue.unlisted[p]) out += std::to_string(p) + ". " + Utf8(issue.pageTitles[p]) + "\n";
    out += "\n";
    for (int p = 1; p <= issue.pageCount; ++p) {
        const std::string heading = "Page " + std::to_string(p) + ": " + Utf8(issue.pageTitles[p]);
        out += "\n" + bar + "\n" + heading + "\n" + bar + "\n";
        for (const std::string& line : issue.pages[p]) {
            const int r = RuleTag(line);
            if (ColourTag(line))
                out += "\n";
            else if (r)
                out += (r >= 7 ? thickRule : thinRule) + "\n";
            else
                out += Utf8(line) + "\n";
        }
    }
    out += "\n" + bar + "\nThe ticker\n" + bar + "\n";
    for (const std::string& piece : issue.tickerPieces)
        out += Utf8(Trimmed(WithoutCodes(piece))) + "\n";
    out += "\n" + bar + "\nThe tunes\n" + bar + "\n";
    for (int t = 1; t <= issue.tuneCount; ++t)
        out += std::to_string(t) + ". " + Utf8(issue.tuneTitles[t]) + " by " +
               Utf8(issue.composers[t]) + "\n";
    return out;
}

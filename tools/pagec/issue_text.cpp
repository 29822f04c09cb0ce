// The issue as HTML and as plain text. A page is cut into blocks at empty
// lines, colour tags (which show as empty lines) and rules; a block is a
// heading, a paragraph, a table or a picture by the shape of its lines.
#include "tools/pagec/issue_text.h"

#include <cstdint>
#include <string_view>

#include "content/format/cp437.h"

namespace {

constexpr const char* kColourNames[9] = {"",     "white",  "red",    "green", "blue",
                                         "grey", "yellow", "purple", "cyan"};

std::string Utf8(std::string_view bytes) {
    return Cp437ToUtf8(bytes);
}

std::string Escaped(std::string_view bytes) {
    std::string out;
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
        const int b = static_cast<unsigned char>(ch);
        if (IsBlockByte(b))
            any = true;
        else if (b != ' ')
            return false;
    }
    return any;
}
// Columns: two blanks inside the text, a run of dots, or box drawing.
bool IsColumnLine(std::string_view s) {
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
    std::vector<std::string_view> lines;
};

// One line standing alone, short, not ending as a sentence does.
bool LooksLikeHeading(std::string_view line) {
    const std::string_view t = Trimmed(line);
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
    return letters;
}

int KindOf(const std::vector<std::string_view>& lines) {
    bool picture = true;
    for (const std::string_view l : lines) {
        if (IsColumnLine(l)) return BlockTable;
        picture = picture && IsPictureLine(l);
    }
    return picture ? BlockPicture : BlockParagraph;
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
        if (open.lines.empty()) return;
        open.kind = KindOf(open.lines);
        items.push_back(Item{0, open});
        open.lines.clear();
    };
    for (const std::string& line : page) {
        if (const int c = ColourTag(line)) {
            close();
            colour = c;
        } else if (const int r = RuleTag(line)) {
            close();
            items.push_back(Item{r, Block{}});
            gap = true;
        } else if (IsBlank(line)) {
            close();
            gap = true;
        } else {
            if (open.lines.empty()) {
                open.colour = colour;
                open.joined = !gap && !items.empty();
            }
            open.lines.push_back(line);
            gap = false;
        }
    }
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
    return kClasses[rule];
}

void AppendPageHtml(std::string& out, int p, const IssueContent& issue) {
    const std::string n = std::to_string(p);
    out +=
        "<section class=\"page\" id=\"page-" + n + "\" aria-labelledby=\"page-" + n + "-title\">\n";
    out += "<h2 id=\"page-" + n + "-title\">" + Escaped(issue.pageTitles[p]) + "</h2>\n";
    for (const Item& item : ItemsOf(issue.pages[p])) {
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
        case BlockTable:
        case BlockPicture: {
            out += "<pre class=\"" + colour + "\"";
            if (b.kind == BlockPicture) out += " aria-hidden=\"true\"";
            out += ">";
            for (size_t i = 0; i < b.lines.size(); ++i) {
                if (i) out += '\n';
                out += Escaped(b.lines[i]);
            }
            out += "</pre>\n";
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
            i += 3;
            continue;
        }
        size_t end = i;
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
    out += "<h1>" + title + "</h1>\n<nav aria-label=\"Pages\">\n<ol>\n";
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
               "</a></li>\n";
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

// introc: checks the intro's texts and packs them for embedding.
//
//   introc TEXTS.txt OUT.bin
//
// TEXTS.txt holds lines "SET TEXT PIECE..." (see an issue's intro.txt);
// OUT.bin gets the twelve texts in the program's order, each ended by a line
// feed. Every fault is reported with the file, its line and the text it is in
// (a character's with its column on that line), and nothing is written then
// (a text over its length is reported once; after 20 faults of one kind the
// packer stops). The file may start with a byte order mark and end its lines
// in CR LF or CR; a text holds at most 10000 characters. The command line is
// in introc_main.cpp.
#include "tools/introc/introc.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/codepage.h"
#include "tools/common/issue_file.h"
#include "tools/common/text.h"

namespace {

constexpr int kTexts = 12;
// What each of the five lines is drawn on (intro/intro.cpp): a line is
// centred on x = 400, one 16-pixel cell a character, so it is 16 pixels wide
// a character. The title crosses the green band and lines 3 and 4 lie on the
// red and the blue bar, each 700 pixels wide (columns 50..749); lines 2 and
// 5 lie on the black of the 800-pixel screen.
struct LineGround {
    const char* name;
    int width; // in pixels
};
constexpr LineGround kGrounds[5] = {
    {"the green band", 700}, {"the screen", 800}, {"the red bar", 700},
    {"the blue bar", 700},   {"the screen", 800},
};
constexpr int kCellWidth = 16;
// The font's cells are codes 32..95; the art generator draws 33..93 (32 is
// the blank), and leaves those of ^ and _ blank.
constexpr int kLastGlyph = 93;
constexpr int kLeadIn = 61;
constexpr size_t kLongestText = 10000;
const char* const kSetNames[2] = {"normal", "alternate"};
const char* const kTextNames[6] = {"line1", "line2", "line3", "line4", "line5", "scroller"};

// Past this many faults of one kind the packer stops: the file is then most
// likely not intro texts at all, and one more line of the same says nothing.
constexpr int kFaultsOfAKind = 20;

// The kinds of fault, each counted on its own.
enum Kind { kNoQuote, kSpaces, kNoPiece, kTooLong, kNoName, kNoText, kTwice, kChecks, kKinds };

// Where a character of a text was written: its line and column (in
// characters, from 1).
struct Place {
    int line = 0, column = 0;
};

struct Text {
    std::string value;     // UTF-8, as written
    std::vector<Place> at; // the place of each byte of value
    int line = 0;          // where it was named, 0 when it never was
    bool full = false;     // over its length, and reported so once
};

struct Packer {
    std::string path;
    Text texts[kTexts];
    const IssueFile* values = nullptr; // the issue whose {word}s the texts use
    int errors = 0;
    int ofKind[kKinds] = {};
    bool stopped = false; // too many faults of one kind: nothing more is read
};

std::string TextName(int n) {
    return std::string(kSetNames[n / 6]) + " " +
           (n % 6 < 5 ? "line " + std::to_string(n % 6 + 1) : "scroller");
}

void Fault(Packer& p, int line, const std::string& what, Kind kind = kChecks) {
    if (p.stopped) return;
    std::fprintf(stderr, "%s:%d: %s\n", p.path.c_str(), line, ShownInMessage(what).c_str());
    ++p.errors;
    if (++p.ofKind[kind] < kFaultsOfAKind) return;
    std::fprintf(stderr, "%s:%d: %d faults of this kind; stopping here\n", p.path.c_str(), line,
                 kFaultsOfAKind);
    p.stopped = true;
}

// The columns of one line, counted on as the reading moves right: Of(i) is
// the column of s[i] (the characters before it, plus one).
struct Columns {
    const std::string& s;
    size_t at = 0;
    int column = 1;
    int Of(size_t i) {
        for (; at < i; ++at)
            column += (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80;
        return column;
    }
};

// Reads the pieces from `s` at `i` (on line `line`) onto `t`; 0 after a
// fault. A text over its length is reported once and takes no more pieces.
int ReadPieces(Packer& p, int line, const std::string& s, size_t i, Text& t,
               const std::string& name) {
    std::string& out = t.value;
    if (t.full) return 0;
    Columns columns{s};
    for (;;) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size()) return 1;
        if (s[i] == '"') {
            const size_t close = s.find('"', i + 1);
            if (close == std::string::npos) {
                Fault(p, line, name + ": a quoted piece has no closing quote", kNoQuote);
                return 0;
            }
            for (size_t k = i + 1; k < close; ++k) {
                // {word}: the issue's value, each of its characters placed
                // where the brace is.
                size_t end = 0;
                if (IssueWordAt(std::string_view(s).substr(0, close), k, &end)) {
                    const std::string word = s.substr(k + 1, end - k - 1);
                    std::string value;
                    if (!p.values) {
                        Fault(p, line,
                              name + ": {" + word +
                                  "} needs the issue file (magazine.txt beside this file) for its "
                                  "value");
                        return 0;
                    }
                    if (!IssueValue(*p.values, word, &value)) {
                        Fault(p, line,
                              name + ": {" + word + "} is no value of the issue (they are " +
                                  IssueValueWords() + ")");
                        return 0;
                    }
                    const Place at{line, columns.Of(k)};
                    out += value;
                    t.at.resize(out.size(), at);
                    k = end;
                    continue;
                }
                t.at.push_back({line, columns.Of(k)});
                out += s[k];
            }
            i = close + 1;
        } else if (s.compare(i, 7, "spaces:") == 0) {
            size_t end = i + 7;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9')
                ++end;
            int count = 0;
            if (end == i + 7) {
                Fault(p, line, name + ": spaces: needs a number", kSpaces);
                return 0;
            }
            if (!ParseInt(std::string_view(s).substr(i + 7, end - i - 7), 0,
                          static_cast<long long>(kLongestText), &count)) {
                Fault(p, line,
                      name + ": spaces:" + s.substr(i + 7, end - i - 7) + " is over the " +
                          std::to_string(kLongestText) + " characters of a text",
                      kSpaces);
                return 0;
            }
            out.append(static_cast<size_t>(count), ' ');
            t.at.resize(out.size(), Place{line, columns.Of(i)});
            i = end;
        } else {
            Fault(p, line, name + ": expected a \"quoted piece\" or spaces:N", kNoPiece);
            return 0;
        }
        if (out.size() > kLongestText) {
            Fault(p, line, name + ": over " + std::to_string(kLongestText) + " characters",
                  kTooLong);
            t.full = true;
            return 0;
        }
    }
}

// `last` is the file's last line, where a missing text is reported.
void CheckText(Packer& p, int n, int last) {
    const Text& t = p.texts[n];
    const std::string name = TextName(n);
    if (t.line == 0) {
        Fault(p, last, name + ": missing");
        return;
    }
    for (size_t k = 0; k < t.value.size();) {
        const Place where = t.at[k];
        const std::string column = name + ": column " + std::to_string(where.column) + ": ";
        const CodePageChar c = ReadCodePageChar(t.value, k);
        if (!c.valid) {
            Fault(p, where.line,
                  column + "the byte " + t.value.substr(k - 1, 1) + " is not valid UTF-8");
            return;
        }
        uint32_t ch = c.cp;
        if (n < 6 && ch >= 'a' && ch <= 'z')
            ch -= 'a' - 'A'; // the normal set is upper-cased at start-up
        if (ch == '^' || ch == '_') {
            Fault(p, where.line,
                  column + CharacterName(ch) + " has a blank cell in the intro font");
            return;
        }
        if (ch < 32 || ch > kLastGlyph) {
            Fault(p, where.line,
                  column + CharacterName(c.cp) +
                      " is not in the intro font (it has codes 32..93: blank, digits, "
                      "punctuation, A..Z)" +
                      (n >= 6 && ch >= 'a' && ch <= 'z'
                           ? " (the alternate set is written in upper case)"
                           : ""));
            return;
        }
    }
    if (n % 6 < 5) {
        // Every character is one byte here: the check above let only 32..93 through.
        const LineGround& ground = kGrounds[n % 6];
        const size_t most = static_cast<size_t>(ground.width / kCellWidth);
        if (t.value.size() > most) {
            const Place past = t.at[most];
            Fault(p, past.line,
                  name + ": " + std::to_string(t.value.size()) + " characters are " +
                      std::to_string(t.value.size() * kCellWidth) + " pixels wide, over the " +
                      std::to_string(ground.width) + " of " + ground.name +
                      " it lies on: " + std::to_string(t.value.size() - most) +
                      " too many (character " + std::to_string(most + 1) + " is at column " +
                      std::to_string(past.column) + ")");
        }
        if (t.value.empty()) Fault(p, t.line, name + ": empty");
    } else {
        size_t blanks = 0;
        while (blanks < t.value.size() && t.value[blanks] == ' ')
            ++blanks;
        if (blanks < static_cast<size_t>(kLeadIn) || blanks == t.value.size())
            Fault(p, t.line,
                  name + ": without its " + std::to_string(kLeadIn) +
                      "-blank lead-in (it starts with " + std::to_string(blanks) + " blanks)");
    }
}

} // namespace

int PackIntroTexts(const std::string& name, const std::string& source, std::string* packed,
                   const IssueFile* values) {
    Packer p;
    p.path = name;
    p.values = values;
    int line = 0, current = -1;
    for (const std::string& s : SplitLines(source)) {
        if (p.stopped) break;
        ++line;
        size_t i = s.find_first_not_of(" \t");
        if (i == std::string::npos || s[i] == '#') continue;
        if (i > 0) { // pieces going on from the line above
            if (current < 0)
                Fault(p, line, "pieces with no text named before them", kNoName);
            else
                ReadPieces(p, line, s, i, p.texts[current], TextName(current));
            continue;
        }
        std::istringstream words(s);
        std::string set, text;
        words >> set >> text;
        int n = -1;
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 6; ++b)
                if (set == kSetNames[a] && text == kTextNames[b]) n = a * 6 + b;
        current = n;
        if (n < 0) {
            Fault(p, line,
                  "'" + set + " " + text + "' is no text (normal|alternate line1..line5|scroller)",
                  kNoText);
            continue;
        }
        if (p.texts[n].line != 0)
            Fault(p, line,
                  TextName(n) + ": given twice (first on line " + std::to_string(p.texts[n].line) +
                      ")",
                  kTwice);
        p.texts[n] = Text{};
        p.texts[n].line = line;
        ReadPieces(p, line, s, s.find(text) + text.size(), p.texts[n], TextName(n));
    }
    for (int n = 0; n < kTexts && !p.stopped; ++n)
        CheckText(p, n, std::max(line, 1));
    if (p.errors) return p.errors;
    packed->clear();
    for (const Text& t : p.texts)
        *packed += t.value + "\n";
    return 0;
}

// Reading what an author writes: text files and the numbers in them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The most bytes a text file an author writes (a page, a score, a script,
// the releases data) may hold: many times what any of them needs, so a file
// that large is a mistake (a device, a wrong name), refused before it fills
// the memory. A binary input (a picture, a module, a tune) may hold
// kMaxBinaryFile.
constexpr size_t kMaxTextFile = size_t{4} << 20;
constexpr size_t kMaxBinaryFile = size_t{64} << 20;

// The whole file at `path` as bytes, at most `limit` of them; false when it
// cannot be read or holds more, with the reason in `why` (when given): the
// system's ("No such file or directory") or "over 4 MB (4194304 bytes), ...".
bool ReadFileAtMost(const std::string& path, size_t limit, std::string* bytes, std::string* why);
// A text file: at most kMaxTextFile bytes.
bool ReadTextFile(const std::string& path, std::string* text, std::string* why = nullptr);

// The lines of a text: a UTF-8 byte order mark at its start is dropped, a
// line ends at LF, at CR LF or at a lone CR (the line ends are not kept). A
// last line without its end still counts; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// A whole token as a number within lo..hi (both included); false for an
// empty token, any other character, or a value outside the range. Decimal
// integers take an optional sign; hex integers are digits 0-9, A-F, a-f
// only; reals are decimal with an optional sign, point and exponent.
bool ParseInt(std::string_view token, long long lo, long long hi, int* value);
bool ParseHex(std::string_view token, long long lo, long long hi, int* value);
bool ParseReal(std::string_view token, double lo, double hi, double* value);

// An author's text as a message shows it: a control character (a NUL would
// end the message early, a tab or an escape would move the terminal) and a
// byte that is not part of a valid UTF-8 character as \xNN.
std::string ShownInMessage(std::string_view text);

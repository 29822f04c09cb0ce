// Reading what an author writes: text files and the numbers in them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The whole file at `path` as bytes; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string* text);

// The lines of a text: a UTF-8 byte order mark at its start is dropped, a
// line ends at LF and a CR before the LF is dropped with it. A last line
// without its LF still counts; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// A whole token as a number within lo..hi (both included); false for an
// empty token, any other character, or a value outside the range. Decimal
// integers take an optional sign; hex integers are digits 0-9, A-F, a-f
// only; reals are decimal with an optional sign, point and exponent.
bool ParseInt(std::string_view token, long long lo, long long hi, int* value);
bool ParseHex(std::string_view token, long long lo, long long hi, int* value);
bool ParseReal(std::string_view token, double lo, double hi, double* value);

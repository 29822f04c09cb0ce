// The composer as a library: the tool (xmcompose_main.cpp) and the fuzz
// harness (tests/fuzz) call it. The score language is described in
// docs/score-language.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Turns the score `text`, named `name` in messages, into an XM module. A
// fault is reported on stderr as "NAME:LINE: reason" and then ends the run
// through XmcomposeStop, so `module` is only filled for a score that plays.
// `summary` gets a line about the module (title, channels, length).
void ComposeScore(const char* name, const std::string& text, std::vector<uint8_t>* module,
                  std::string* summary);

// How a fault ends the run, supplied by the caller: the tool exits with 1; a
// harness that goes on with the next input unwinds instead.
[[noreturn]] void XmcomposeStop();

// Where the four tunes' XM modules come from: built in as they were composed
// at build time (tune_modules_built_in.cpp), or composed here at start-up from
// their built-in scores (tune_modules_composed.cpp, a download a fraction of
// the size). The build chooses one (VORTELLA_COMPOSE_TUNES); the modules are
// the same bytes either way.
#pragma once
#include <cstdint>

// The module of tune n (1..4): its bytes and their count.
void TuneModule(int32_t n, const unsigned char** module, int32_t* size);

// Where the four tunes' XM modules come from. One of three, chosen by the
// build for each program:
//  - built in as they were composed at build time (tune_modules_built_in.cpp:
//    the native editions);
//  - composed in the program from their built-in scores, the first time they
//    are asked for (tune_modules_composed.cpp: the capture tool built for
//    node, with VORTELLA_COMPOSE_TUNES);
//  - handed in by the host as they are made elsewhere (tune_modules_handed.cpp:
//    the browser page, whose worker composes them while the page loads and
//    the intro plays).
// The modules are the same bytes every way.
#pragma once
#include <cstdint>
#include <vector>

// The module of tune n (1..4): its bytes and their count; none (nullptr, 0)
// while tune n is not there.
void TuneModule(int32_t n, const unsigned char** module, int32_t* size);
// 1 when tune n's module is there, or will not come (the host could not make
// it: nothing is worth waiting for); built in and composed, always 1.
int TuneReady(int32_t n);

// Composes tune n (1..4) from its built-in score (tune_modules_composed.cpp;
// the browser's worker calls it too).
void ComposeTune(int32_t n, std::vector<uint8_t>* module);

// How a host hands the tunes in (tune_modules_handed.cpp): room for tune n's
// `size` bytes (nullptr for a tune out of 1..4, already there, or a size out
// of 1..16 MB), which the host fills, then TuneArrived(n). TunesFailed: none
// of the missing tunes will come.
unsigned char* TuneRoom(int32_t n, int32_t size);
void TuneArrived(int32_t n);
void TunesFailed();

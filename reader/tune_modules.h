// Where the tunes' XM modules come from. One of three, chosen by the
// build for each program:
//  - built in as they were composed at build time (tune_modules_built_in.cpp:
//    the native editions);
//  - composed in the program from their built-in scores, the first time they
//    are asked for (tools/xmcompose/tune_modules_composed.cpp: the capture tool built for
//    node, with VORTELLA_COMPOSE_TUNES);
//  - handed in by the host as they are made elsewhere (tune_modules_handed.cpp:
//    the browser page, whose worker composes them while the page loads and
//    the intro plays).
// The modules are the same bytes every way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// How many tunes the issue has, 1..kMaxTunes: as many as the program's
// content holds (<content/blobs.h>).
int32_t TuneModuleCount();
// The module of tune n (1..TuneModuleCount()): its bytes and their count;
// none (nullptr, 0) while tune n is not there.
void TuneModule(int32_t n, const unsigned char** module, int32_t* size);
// 1 when tune n's module is there, or will not come (the host could not make
// it: nothing is worth waiting for); built in and composed, always 1.
int TuneReady(int32_t n);

// Composes tune n (1..TuneModuleCount()) from its built-in score
// (tools/xmcompose/tune_modules_composed.cpp; the browser's worker calls it too).
void ComposeTune(int32_t n, std::vector<uint8_t>* module);

// How a host hands the tunes in (tune_modules_handed.cpp): room for tune n's
// `size` bytes (nullptr for a tune out of 1..TuneModuleCount(), already there, or a size out
// of 1..16 MB), which the host fills, then TuneArrived(n). TunesFailed: none
// of the missing tunes will come.
unsigned char* TuneRoom(int32_t n, int32_t size);
void TuneArrived(int32_t n);
void TunesFailed();

// The built-in modules (tune_modules_built_in.cpp) replaced by `count` (1..
// kMaxTunes) of a test's own, tune n at modules[n - 1]; from the next
// SetTuneSizes.
void UseTuneModules(const unsigned char* const* modules, const std::size_t* sizes, int32_t count);

#!/usr/bin/env bash
# lib_source_fix on sidplay-libs in both forms the archive may serve: the
# original tarball alone, and with Debian's changes applied (dpkg-source -x).
# On each, the fixed SmartPtr.h says this-> once per use, compiles without
# -fpermissive (as emscripten's clang takes it) with each C++ compiler here,
# and a second run of the fix leaves it byte for byte as it was. Skipped (exit
# code 77) when the source package cannot be fetched; a form the archive does
# not serve is skipped with its reason.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$here/scripts/lib-sources.sh"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
pkg="$(lib_source_package sidplay-libs 2>"$work/fetch.log")" || {
  echo "skipped: the source package sidplay-libs cannot be fetched: $(tail -n 3 "$work/fetch.log")"; exit 77; }
compilers=()
for cxx in g++ clang++; do command -v "$cxx" >/dev/null && compilers+=("$cxx"); done
cat >"$work/use.cpp" <<'CPP'
#include <cstdlib>
#include <cstring>
#include "sidplay/SmartPtr.h"
template class SmartPtrBase_sidtt<const char>;
template class SmartPtr_sidtt<const char>;
CPP
failed=0 tried=0
fail() { echo "FAIL: $*"; failed=1; }
header=libsidplay/include/sidplay/SmartPtr.h
for form in tarball debian; do
  tree="$work/$form"
  case "$form" in
    tarball)
      mkdir -p "$tree" && tar -xf "$(ls "$pkg"/*.orig.tar.* | head -n1)" -C "$tree" --strip-components=1 ||
        { fail "cannot unpack the original tarball"; continue; } ;;
    debian)
      if ! ls "$pkg"/*.debian.tar.* >/dev/null 2>&1; then
        echo "skipped the form with Debian's changes: the archive serves none for sidplay-libs"; continue
      fi
      dpkg-source -x "$(ls "$pkg"/*.dsc | head -n1)" "$tree" >"$work/$form.log" 2>&1 ||
        { fail "dpkg-source: $(tail -n 3 "$work/$form.log")"; continue; } ;;
  esac
  # Unfixed, the form the archive serves without Debian's changes is refused.
  if [[ "$form" == tarball ]] && g++ -std=gnu++98 -fsyntax-only -I"$tree/libsidplay/include" "$work/use.cpp" 2>/dev/null; then
    fail "$form: the unfixed header compiles, so this test shows nothing"
  fi
  lib_source_fix sidplay-libs "$tree" || { fail "$form: the fix failed"; continue; }
  cp "$tree/$header" "$work/once.h"
  grep -n 'this->this->' "$tree/$header" && fail "$form: this-> twice"
  grep -q 'this->pBufCurrent = this->bufBegin = this->bufEnd = 0;' "$tree/$header" ||
    fail "$form: SmartPtr_sidtt::setBuffer's members not qualified"
  for cxx in "${compilers[@]}"; do
    "$cxx" -std=gnu++98 -fsyntax-only -I"$tree/libsidplay/include" "$work/use.cpp" >"$work/cxx.log" 2>&1 ||
      fail "$form: $cxx refuses the fixed header: $(head -n 3 "$work/cxx.log")"
  done
  lib_source_fix sidplay-libs "$tree" || fail "$form: the fix failed the second time"
  cmp -s "$work/once.h" "$tree/$header" || fail "$form: a second run of the fix changed the header"
  tried=$((tried + 1))
done
((failed)) || echo "ok: the fix holds on $tried form(s) of sidplay-libs, compiled with ${compilers[*]}"
exit "$failed"

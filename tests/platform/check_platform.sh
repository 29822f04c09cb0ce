#!/usr/bin/env bash
# scripts/check-platform.sh on small trees: each case is one line put into
# one file, and what the check must say of it (its file:line, or nothing).
#   check_platform.sh PATH/TO/check-platform.sh
set -uo pipefail
check="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
# folder/file | the line | what the check says (empty: the tree passes)
cases=(
  'reader/a.cpp|#include <SDL.h>|reader/a.cpp:2: includes a platform header'
  'display/b.h|#include <X11/Xlib.h>|display/b.h:2: includes a platform header'
  'app/c.cpp|#  include <emscripten/html5.h>|app/c.cpp:2: includes a platform header'
  'audio/d.cpp|#include <windows.h>|audio/d.cpp:2: includes a platform header'
  'gfx/e.cpp|#include <unistd.h>|gfx/e.cpp:2: includes a platform header'
  'intro/f.cpp|#ifdef _WIN32|intro/f.cpp:2: tests a platform macro'
  'audio/g.cpp|#if defined(__EMSCRIPTEN__) \&\& X|audio/g.cpp:2: tests a platform macro'
  'reader/h.cpp|#elif __APPLE__|reader/h.cpp:2: tests a platform macro'
  'reader/i.cpp|#include "reader/sdl_like.h"|'
  'display/j.cpp|#ifdef SIGXFSZ|'
  'app/k.cpp|// #include <SDL.h> is for platform/ only|'
  'tools/l.cpp|#include <SDL.h>|'
)
for row in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$row"
  line="${line//\\&/&}"
  rm -rf "$work/tree"; mkdir -p "$work/tree/$(dirname "$file")"
  printf '// one line\n%s\n' "$line" >"$work/tree/$file"
  said="$("$check" "$work/tree" 2>&1)"; code=$?
  if [[ -z "$want" ]]; then
    ((code == 0)) || { echo "FAIL: '$line' in $file refused: $said"; failed=1; }
  elif ((code == 0)) || [[ "$said" != "$want"* ]]; then
    echo "FAIL: '$line' in $file: wanted '$want...', got (exit $code) '$said'"; failed=1
  fi
done
((failed)) || echo "ok: ${#cases[@]} cases"
exit "$failed"

#!/usr/bin/env bash
# lib_build (scripts/lib-sources.sh) on a small library of our own: each case
# is a build recipe, and what must come of it. A failing step, also one inside
# an "&&" list, stops the build naming the library and the command and leaves
# it unmarked; a library marked built that lacks a file is built again.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
echo 'int demo;' >"$work/src/demo.c"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs lib_build for the library "demo" with the recipe given, in a shell of
# its own (lib_build ends the script on a failure); its stderr in $work/err.
# Never called in an "||" list: bash ignores set -e in all that runs there.
run() {
  (
    set -euo pipefail
    . "$here/scripts/lib-sources.sh"
    local root="$work"
    lib_source() { echo "$root/src"; }  # the source folder, already unpacked
    prefix="$root/prefix" work="$root/build" LIB_TARGET="a test" jobs=1
    mkdir -p "$prefix/lib" "$prefix/include"
    eval "build_demo() { $1; }"
    lib_build demo demo lib/libdemo.a include/demo.h
  ) >/dev/null 2>"$work/err"
}
installs='cp demo.c "$prefix/lib/libdemo.a"; echo "extern int demo;" >"$prefix/include/demo.h"'

# recipe | exit | what stderr must hold (a grep -E pattern)
cases=(
  "echo configure; false; $installs|1|demo for a test failed at: false \(build_demo line"
  "false && echo made; echo installed|1|demo for a test installed no lib/libdemo.a include/demo.h"
  "make -C nowhere; $installs|1|failed at: make -C nowhere"
  "$installs|0|demo: [0-9]+ s"
)
for row in "${cases[@]}"; do
  IFS='|' read -r recipe want said <<<"$row"
  rm -rf "$work/prefix" "$work/build"
  run "$recipe"; code=$?
  [[ $code == "$want" ]] || fail "'$recipe': exit code $code, not $want: $(cat "$work/err")"
  grep -qE "$said" "$work/err" || fail "'$recipe': stderr lacks '$said': $(cat "$work/err")"
  if ((want)); then
    [[ -e "$work/prefix/.built-demo" ]] && fail "'$recipe': marked built"
  else
    [[ -e "$work/prefix/.built-demo" ]] || fail "'$recipe': not marked built"
  fi
done

# Built and marked: trusted while its files are there, built again when one is gone.
run "$installs"; code=$?
((code == 0)) || fail "the build that installs failed: $(cat "$work/err")"
run "false"; code=$?
((code == 0)) || fail "a library built and whole was built again: $(cat "$work/err")"
rm "$work/prefix/include/demo.h"
run "$installs; echo again >>\"\$prefix/lib/libdemo.a\""; code=$?
((code == 0)) || fail "the rebuild failed: $(cat "$work/err")"
grep -q 'marked built but lacks include/demo.h: building it again' "$work/err" || fail "no word of the rebuild: $(cat "$work/err")"
grep -q again "$work/prefix/lib/libdemo.a" || fail "a library marked built but lacking a file was trusted"
((failed)) || echo "ok: ${#cases[@]} recipes, and the rebuild of a library that lost a file"
exit "$failed"

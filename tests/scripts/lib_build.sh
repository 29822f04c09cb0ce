#!/usr/bin/env bash
# The libraries' steps (cmake/libraries, as scripts/build-libs.sh runs them)
# on a small library of our own: each case is a recipe for its build step,
# and what must come of it. A failing step, also one inside an "&&" list,
# stops the build naming the library and the command and leaves it unmarked;
# a library marked built is left alone while its files are there, and built
# again from a fresh copy of its source when one is gone.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
echo 'int demo;' >"$work/src/demo.c"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Configures and builds the steps of the library "demo", whose build step
# runs the recipe given (in bash, stopping at its first failing command);
# all it said in $work/out.
run() {
  printf '%s\n' '[[ $2 == build ]] || exit 0' 'set -e' "$1" >"$work/recipe.sh"
  mkdir -p "$work/prefix"
  {
    cmake -S "$here/cmake/libraries" -B "$work/steps" -DVORTELLA_LIBS_PREFIX="$work/prefix" \
      -DVORTELLA_LIBS_TARGET="a test" -DVORTELLA_LIBS=demo -DVORTELLA_LIBS_SOURCE_demo="$work/src" \
      "-DVORTELLA_LIBS_FILES_demo=lib/libdemo.a;include/demo.h" "-DVORTELLA_LIBS_COMMAND=bash;$work/recipe.sh" &&
      cmake --build "$work/steps"
  } >"$work/out" 2>&1
}
installs='mkdir -p "$P/lib" "$P/include"; cp demo.c "$P/lib/libdemo.a"; echo "extern int demo;" >"$P/include/demo.h"'
installs="P='$work/prefix'; $installs"

# recipe | exit | what the output must hold (a grep -E pattern)
cases=(
  "echo configure; false; $installs|1|'bash' '[^']*recipe.sh' 'demo' 'build'"
  "false && echo made; echo installed|1|demo for a test installed no lib/libdemo.a include/demo.h"
  "make -C nowhere; $installs|1|\*\*\* nowhere: No such file or directory"
  "$installs|0|Building demo for a test"
)
for row in "${cases[@]}"; do
  IFS='|' read -r recipe want said <<<"$row"
  rm -rf "$work/prefix" "$work/steps"
  run "$recipe"; code=$?
  (( (code != 0) == want )) || fail "'$recipe': exit code $code, not $want: $(cat "$work/out")"
  grep -qE "$said" "$work/out" || fail "'$recipe': the output lacks '$said': $(cat "$work/out")"
  if ((want)); then
    [[ -e "$work/prefix/.built-demo" ]] && fail "'$recipe': marked built"
  else
    [[ -e "$work/prefix/.built-demo" ]] || fail "'$recipe': not marked built"
  fi
done

# Built and marked: trusted while its files are there, built again when one is gone.
run "$installs"; code=$?
((code == 0)) || fail "the build that installs failed: $(cat "$work/out")"
run "false"; code=$?
((code == 0)) || fail "a library built and whole was built again: $(cat "$work/out")"
rm "$work/prefix/include/demo.h"
echo changed >>"$work/steps/demo/source/demo.c"
run "$installs; echo again >>\"\$P/lib/libdemo.a\""; code=$?
((code == 0)) || fail "the rebuild failed: $(cat "$work/out")"
grep -q 'marked built but lacks include/demo.h: building it again' "$work/out" || fail "no word of the rebuild: $(cat "$work/out")"
grep -q again "$work/prefix/lib/libdemo.a" || fail "a library marked built but lacking a file was trusted"
grep -q changed "$work/prefix/lib/libdemo.a" && fail "the rebuild took the old copy of the source"
((failed)) || echo "ok: ${#cases[@]} recipes, and the rebuild of a library that lost a file"
exit "$failed"

#!/usr/bin/env bash
# The desktop program's arguments, with no display at all (opening one would
# end the program with 255): --help and --version print and end with exit
# code 0 without opening it, the first of them that is given counting; any
# other argument is ignored, as if none were given; a standard output that
# cannot be written makes the exit code 1, the reason on stderr.
# It names itself by the issue's program name and says its version and what
# the issue is.
#   arguments.sh PATH/TO/vortella NAME "VERSION: ABOUT"
set -uo pipefail
prog="$1"
name="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 10 "$prog" "$@"; }
failed=0
# the arguments | the exit code | the first line printed (empty: nothing)
while IFS='|' read -r args code first; do
  # shellcheck disable=SC2086 # the arguments are words
  run $args >"$work/out" 2>"$work/err"
  rc=$?
  got="$(head -1 "$work/out")"
  if [[ $rc -ne $code ]]; then echo "'$args': exit code $rc, not $code"; failed=1; fi
  if [[ "$got" != "$first" ]]; then echo "'$args': prints '$got', not '$first'"; failed=1; fi
  if [[ $code -eq 0 && -s "$work/err" ]]; then echo "'$args': says on stderr:"; cat "$work/err"; failed=1; fi
done <<CASES
--help|0|Usage: $name [--help | --version]
--version|0|$name $version
--version --help|0|$name $version
--full-screen --help|0|Usage: $name [--help | --version]
|255|
--full-screen|255|
-h|255|
help|255|
CASES
lines=$(run --help | wc -l)
((lines >= 2 && lines <= 8)) || { echo "--help prints $lines lines"; failed=1; }

if [[ -w /dev/full ]]; then
  run --version >/dev/full 2>"$work/err"
  rc=$?
  [[ $rc -eq 1 ]] || { echo "--version into a full device: exit code $rc, not 1"; failed=1; }
  grep -q 'cannot write' "$work/err" || { echo "--version into a full device: no reason on stderr"; failed=1; }
fi
((failed == 0)) && echo "ok: --help and --version print and end, other arguments are ignored"
exit "$failed"

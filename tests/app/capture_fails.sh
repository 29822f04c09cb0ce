#!/usr/bin/env bash
# Every output the capture tool cannot write is named on stderr and makes the
# exit code 2; the outputs it can write are still written.
set -uo pipefail
capture="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/out/taken.png"
failed=0
# what | the script's output lines | the path that must be named
while IFS='|' read -r what lines named; do
  printf 'at 2 key ESC\n%b\nlimit 12\n' "$lines" > "$work/script"
  rm -f "$work/out/good.png"
  "$capture" "$work/script" --out "$work/out" > /dev/null 2> "$work/stderr"
  code=$?
  if [[ $code -ne 2 ]]; then
    echo "$what: exit code $code, not 2"; failed=1
  fi
  if ! grep -qF "$work/out/$named" "$work/stderr"; then
    echo "$what: $named not named in:"; cat "$work/stderr"; failed=1
  fi
  if [[ ! -s "$work/out/good.png" ]]; then
    echo "$what: the writable picture was not written"; failed=1
  fi
done <<'CASES'
a picture in a missing folder|at 5 capture good.png\nat 6 capture missing/a.png|missing/a.png
a picture where a folder is|at 5 capture good.png\nat 6 capture taken.png|taken.png
a run of frames in a missing folder|at 5 capture good.png\nframes 4 5 missing/f|missing/f000001.png
the sound in a missing folder|at 5 capture good.png\nwav missing/sound.wav|missing/sound.wav
CASES
[[ $failed -eq 0 ]] && echo "capture: every unwritable output is an error naming its path"
exit $failed

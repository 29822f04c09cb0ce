#!/usr/bin/env bash
# The capture tool refuses a script it cannot run as written, naming the line,
# before anything runs: exit code 2 and no file written (a picture the run
# would never present is refused, not dropped). Then: a script with CR LF or
# CR line ends and a byte order mark runs as the plain one, an output folder
# not there yet is made, and a picture that cannot be written whole leaves
# nothing under its name.
set -uo pipefail
capture="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
# what | the script | the message after "script:"
while IFS='|' read -r what lines message; do
  script="$work/script"
  if [[ $lines == /dev/* ]]; then script=$lines; else printf '%b\n' "$lines" > "$script"; fi
  rm -rf "$work/out" && mkdir "$work/out"
  timeout 60 "$capture" "$script" --out "$work/out" > /dev/null 2> "$work/stderr"
  code=$?
  if [[ $code -ne 2 ]]; then
    echo "$what: exit code $code, not 2"; failed=1
  fi
  if ! grep -qF "$script:$message" "$work/stderr"; then
    echo "$what: wanted \"$script:$message\", got:"; cat "$work/stderr"; failed=1
  fi
  if [[ -n "$(ls -A "$work/out")" ]]; then
    echo "$what: wrote files"; failed=1
  fi
done <<'CASES'
frames up to the int limit|frames 2147483600 2147483647 f|1: frames wants FROM TO PREFIX
a click at the int limit|at 2147483647 click 1 1|1: at wants a frame 0..10000000
a limit past the frame count|limit 2147483647|1: limit wants a frame count
a word after the limit|limit 20 30|1: '30' after the command
a word after a capture|at 5 capture a.png extra|1: 'extra' after the command
a frame that is no number|at 5x capture a.png|1: at wants a frame
a move far off|at 5 move 99999 1|1: move wants X Y
a wheel of a million notches|at 5 wheel 1000000|1: wheel wants a number
a page past the table's room|at 5 open 25|1: open wants a page number 1..24
a line past the longest page|at 5 line 5001|1: line wants a line 0..5000
a line that is no number|at 5 line top|1: line wants a line 0..5000
a page no hotspot opens|limit 30\nat 5 open 24|2: no hotspot opens page 24 in this issue
a clock that is no number|clock nan|1: clock wants seconds
a time with extra digits|time 12:00:00:00|1: time wants HH:MM:SS
more pictures than a script writes|frames 1 60000 a\nframes 1 60000 b|2: a script writes at most 100000 pictures
a picture past the limit|at 40 capture a.png\nlimit 30|1: frame 40 is past the limit of 30 frames (line 2)
frames past the limit|limit 30\nframes 20 31 f|2: frame 31 is past the limit of 30 frames (line 1)
a picture past the default limit|at 20001 capture a.png|1: frame 20001 is past the limit of 20000 frames
a picture before the first present|at 0 capture a.png|1: capture wants a frame 1..10000000
a picture with no display|no-display\nat 5 capture a.png|2: a picture, but no-display (line 1)
a sound with no display|wav a.wav\nno-display|1: a sound, but no-display (line 2)
an unknown action|at 5 clik 1 1|1: unknown action 'clik'
an unknown command|clack 5|1: unknown command 'clack'
an unknown key|at 5 key F13|1: unknown key 'F13'
a script read as lines at lone CRs|at 5 capture a.png\rat 6 clik\r|2: unknown action 'clik'
/dev/zero as the script|/dev/zero| cannot read the script: over 4 MB (4194304 bytes)
CASES

# CR LF and a byte order mark: the same pictures under the same names.
printf '\xEF\xBB\xBFat 5 capture a.png\r\nlimit 8\r\n' > "$work/crlf"
printf 'at 5 capture a.png\nlimit 8\n' > "$work/plain"
rm -rf "$work/out" && mkdir -p "$work/out/crlf" "$work/out/plain"
"$capture" "$work/crlf" --out "$work/out/crlf" > /dev/null 2>&1
"$capture" "$work/plain" --out "$work/out/plain" > /dev/null 2>&1
if ! cmp -s "$work/out/crlf/a.png" "$work/out/plain/a.png" || [[ $(ls "$work/out/crlf") != a.png ]]; then
  echo "a script with CR LF and a byte order mark does not write the same picture"; failed=1
fi

# CR alone ends a line too: the same picture as the plain script.
printf 'at 5 capture a.png\rlimit 8\r' > "$work/cr"
rm -rf "$work/out" && mkdir -p "$work/out/plain"
"$capture" "$work/plain" --out "$work/out/plain" > /dev/null 2>&1
"$capture" "$work/cr" --out "$work/out/cr" > /dev/null 2>&1
if ! cmp -s "$work/out/cr/a.png" "$work/out/plain/a.png"; then
  echo "a script with CR line ends does not write the same picture"; failed=1
fi

# An output folder that is not there yet is made, its parents with it.
rm -rf "$work/out"
if ! "$capture" "$work/plain" --out "$work/out/new/deeper" > /dev/null 2> "$work/stderr" ||
  [[ ! -s "$work/out/new/deeper/a.png" ]]; then
  echo "--out a folder not there yet: no picture:"; cat "$work/stderr"; failed=1
fi
# A file where the folder would go: refused, naming it.
rm -rf "$work/out" && mkdir "$work/out" && touch "$work/out/file"
"$capture" "$work/plain" --out "$work/out/file" > /dev/null 2> "$work/stderr"
code=$?
if [[ $code -ne 2 ]] || ! grep -qF "$work/out/file: cannot make the folder" "$work/stderr"; then
  echo "--out a file: exit code $code:"; cat "$work/stderr"; failed=1
fi

# A file-size limit of 8 KB: the picture (tens of KB) fails whole.
rm -rf "$work/out" && mkdir "$work/out"
(ulimit -f 8; "$capture" "$work/plain" --out "$work/out") > /dev/null 2>&1
code=$?
if [[ $code -ne 2 || -n "$(ls -A "$work/out")" ]]; then
  echo "a picture over the file-size limit: exit code $code, left: $(ls -A "$work/out")"; failed=1
fi
[[ $failed -eq 0 ]] && echo "capture: every bad script refused at its line, every output whole or absent"
exit $failed

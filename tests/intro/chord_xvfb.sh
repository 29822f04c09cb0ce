#!/usr/bin/env bash
# The hidden chord on the real program under Xvfb: xdotool holds the three
# keys together, and the alternate texts replace the normal ones (the bars'
# rows carry lines 3 and 4, and nothing else moves there). Two of the keys
# alone change nothing. Exit 77 (skipped) without Xvfb, xdotool or
# ImageMagick, or when the build has no intro font art to show texts with.
# CHORD_KEEP=DIR keeps the screenshots of a failed run there.
#   chord_xvfb.sh PATH/TO/vortella
set -uo pipefail
prog="$1"
work="$(mktemp -d)"
xpid=""
ppid_=""
cleanup() {
  [[ -n "$ppid_" ]] && kill -9 "$ppid_" 2>/dev/null && wait "$ppid_" 2>/dev/null
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [[ -n "${CHORD_KEEP:-}" ]] && cp "$work"/*.png "$CHORD_KEEP"/; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# A display of our own, on a number the server finds free (-displayfd).
# -noreset: the server keeps running when its last client (an xdotool call)
# leaves, so the program never connects to a server being reset.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
[[ -s "$work/display" ]] || skip "Xvfb could not be started"
export DISPLAY=":$(tr -d '\n' <"$work/display")"

SDL_AUDIODRIVER=dummy "$prog" >"$work/prog.log" 2>&1 &
ppid_=$!
# A bound for a sanitizer build on two cores; a release build shows it at once.
timeout 60 xdotool search --sync --name '^VORTELLA$' >/dev/null || fail "no VORTELLA window within 60 s"
sleep 0.5

shot() { import -window root "$work/$1.png" 2>/dev/null || fail "cannot take a screenshot"; }
# The bars' rows, columns 50..749, rows 390..450.
bars() { convert "$work/$1.png" -crop 700x61+50+390 +repage "$work/$1.bars.png"; }
differ() { compare -metric AE "$work/$1.bars.png" "$work/$2.bars.png" null: 2>&1 | cut -d' ' -f1; }
# Black pixels inside the red bar's rows 390..410: the text of line 3.
black_in_bars() { convert "$work/$1.png" -crop 700x21+50+390 +repage -fill white +opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }

# Wait for the intro's first pictures: the red bar's white middle row.
for _ in $(seq 50); do
  shot normal
  [[ "$(convert "$work/normal.png" -format '%[pixel:p{60,400}]' info:)" =~ ^(srgb\(255,255,255\)|white)$ ]] && break
  sleep 0.2
done
[[ "$(convert "$work/normal.png" -format '%[pixel:p{60,400}]' info:)" =~ ^(srgb\(255,255,255\)|white)$ ]] || fail "no raster bar on the screen within 10 s"
sleep 0.2
shot normal; bars normal
[[ "$(black_in_bars normal)" -gt 0 ]] || skip "no text shows on the bars (this build has no intro font art yet)"

# Two of the three keys: nothing changes.
xdotool keydown x m; sleep 0.3; xdotool keyup x m; sleep 0.2
shot two; bars two
[[ "$(differ normal two)" == 0 ]] || fail "two chord keys changed the bars' rows ($(differ normal two) pixels)"
echo "ok: two keys change nothing"

# All three held together: the alternate lines 3 and 4 show while the keys
# are still down (a few frames after they went down).
xdotool keydown x m s; sleep 0.15
shot alternate; bars alternate
xdotool keyup x m s; sleep 0.2
[[ "$(differ normal alternate)" -gt 0 ]] || fail "the chord did not change the bars' rows"
kill -0 "$ppid_" 2>/dev/null || fail "the program ended"
# Once: the chord again changes nothing more.
xdotool keydown x m s; sleep 0.3; xdotool keyup x m s; sleep 0.2
shot again; bars again
[[ "$(differ alternate again)" == 0 ]] || fail "a second chord changed the texts again"
echo "ok: the chord swaps in the alternate texts, once"

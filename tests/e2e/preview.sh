#!/usr/bin/env bash
# The live preview on an X server, on a scratch copy of the issue whose page
# list puts the editorial third and whose editorial has one line changed:
# started on page 3 at line 40, the line saved back to the issue's own text
# shows, at the same place, within 1 s, pixel for pixel as the capture tool
# shows the issue's editorial at line 40; a save with a character the font
# lacks leaves that picture and puts its file:line over the ticker; the
# next good save takes it away; a save of the intro's texts shows the intro
# again, and leaving it the page is where it was. The times from each save to its picture
# are the preview's own report (stderr), printed at the end.
#   preview.sh PATH/TO/vortella-preview PATH/TO/vortella-capture ISSUE PATH/TO/x-request
set -uo pipefail
preview="$1" capture="$2" issue="$3" XREQ="$4"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

read -r vx vy vw vh <<<"$(area_inside "the page view")" || fail "no page view in $format_h"
read -r tx ty tw th <<<"$(area_frame "the ticker")" || fail "no ticker in $format_h"

# The scratch issue: the editorial third in the list, one of its lines changed.
scratch="$WORK/issue"
cp -r "$issue" "$scratch"
page=pages/editorial.txt
original="Four tracked tunes play in the reader this time."
changed="Before the save: a line the editor is about to mend."
grep -qF "$original" "$scratch/$page" || fail "$page has no line \"$original\" to change"
grep -q '^page editorial = ' "$scratch/magazine.txt" || fail "the issue lists no editorial"
awk '/^page editorial = /{ed=$0; next} {print} /^page monthly-overview = /{print ed}' \
  "$issue/magazine.txt" >"$scratch/magazine.txt"
[[ "$(grep '^page ' "$scratch/magazine.txt" | sed -n 3p)" == "page editorial = "* ]] ||
  fail "the scratch issue's third page is not the editorial"
sed "s/$original/$changed/" "$issue/$page" >"$scratch/$page"

# The picture to meet: the issue's own editorial (page 1) at line 40, from
# the capture tool built with it.
cat >"$WORK/ref.script" <<EOF
at 215 click 400 300
at 250 open 1
at 330 line 40
at 331 move 5 595
at 345 capture ref.png
limit 350
EOF
"$capture" "$WORK/ref.script" --out "$WORK" >"$WORK/capture.log" 2>&1 || fail "the capture tool failed: $(cat "$WORK/capture.log")"
convert "$WORK/ref.png" -depth 8 "$WORK/ref.ppm" || fail "cannot read the capture tool's picture"

# Pixels of #5A0000 (the fault's ground) in the ticker's frame.
fault_pixels() {
  convert "$WORK/$1.ppm" -crop "${tw}x${th}+${tx}+${ty}" +repage -fill black +opaque '#5A0000' \
    -fill white -opaque '#5A0000' -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}
view_diff() { diff_of "$1" ref "$vx" "$vy" "$vw" "$vh"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Takes pictures until `$2 NAME` holds for one, for up to 1 s after $1 (ms);
# fails naming $3 when none does. The picture that held is LAST.
within_a_second() {
  local since=$1 check=$2 n=0
  while :; do
    local started
    started=$(now_ms)
    shot "wait$n"
    LAST="wait$n"
    "$check" "$LAST" && { echo "  $3: on the screen by $(($(now_ms) - since)) ms after the save"; return 0; }
    ((started - since > 1000)) && fail "$3: not on the screen 1 s after the save"
    n=$((n + 1))
  done
}

x_start
# Full screen on the 800x600 server: the picture pixel for pixel.
prog_start "$preview" "$scratch" --page 3 --line 40 --full-screen
xdotool mousemove 5 595
wait_still 30 "the page view at the start" "$vx" "$vy" "$vw" "$vh"
keep "now" "before"
prog_running || fail "the preview ended at its start"
less_than 0 "$(view_diff before)" || fail "the changed line does not show before the save"

# The line saved back: the issue's own page, at line 40.
t=$(now_ms)
cp "$issue/$page" "$scratch/$page"
same_view() { [[ "$(view_diff "$1")" == 0 ]]; }
within_a_second "$t" same_view "the saved line at line 40"

# A character the font lacks: its file:line over the ticker, the page as it was.
line=$(grep -nF "$original" "$issue/$page" | cut -d: -f1)
t=$(now_ms)
sed "${line}s/\$/ \x01/" "$issue/$page" >"$scratch/$page.new" && mv "$scratch/$page.new" "$scratch/$page"
fault_shown() { less_than 2000 "$(fault_pixels "$1")"; }
within_a_second "$t" fault_shown "the fault over the ticker"
same_view "$LAST" || fail "the page changed with a save that does not build"
grep -F "$scratch/$page:$line: " "$WORK/prog.log" >/dev/null || fail "no $page:$line: on stderr"

# The next good save: the fault goes.
t=$(now_ms)
cp "$issue/$page" "$scratch/$page"
fault_gone() { [[ "$(fault_pixels "$1")" == 0 ]]; }
within_a_second "$t" fault_gone "the fault gone at the good save"

# The intro's texts saved: the intro again, with the new line; left with a
# click, the same page from the same line.
sed -i 's/^normal line2 .*/normal line2 "A line the editor has just written"/' "$scratch/intro.txt"
intro_shown() { [[ "$(diff_of "$1" before 0 0 800 150)" -gt 20000 ]]; }
t=$(now_ms)
within_a_second "$t" intro_shown "the intro again after its texts were saved"
xdotool mousemove 400 300 mousedown 1 sleep 0.1 mouseup 1 mousemove 5 595
back_in_place() { shot back; same_view back; }
wait_until 30 "the same page from the same line after the intro" back_in_place

prog_running || fail "the preview ended"
hold_key Escape
prog_wait 30
((PROG_RC == 0)) || fail "the preview ended with exit code $PROG_RC"
echo "the preview's own report:"
grep 'on the screen' "$WORK/prog.log" | sed 's/^/  /'
echo "ok: the preview shows each save in place within 1 s, and a fault over the ticker until the next good save"

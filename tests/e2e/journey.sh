#!/usr/bin/env bash
# A reader's whole journey through the real program on an X server: the
# intro, a click into the magazine, every page through the menu, the help and
# rules tabs and the one-pixel spot, scrolling with keys, arrows, wheel, text
# drag and thumb, the ticker speed, the tunes and the mute tab, the window
# hidden and shown again, and the close tab. Pictures are checked at chosen
# points: the status panel is drawn, the page area goes black mid-wipe, the
# menu mark moves, the status panel's page, tune and composer lines change.
# The exit code must be 0.
#   journey.sh PATH/TO/vortella
set -uo pipefail
prog="$1"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

for area in "the page view" "the status panel" "the scrollbar's trough"; do
  area_inside "$area" >/dev/null || fail "$format_h: no screen area \"$area\" in kScreenAreas"
done
read -r panel_x _ panel_w _ <<<"$(area_inside "the status panel")"
read -r track_x _ track_w _ <<<"$(area_inside "the scrollbar's trough")"

# Boxes (x y w h) of the picture.
PAGE=$(area_inside "the page view")                # the page text area
TITLE="$panel_x 74 $panel_w 12"                    # the status panel's page title line
TUNE="$panel_x 101 $panel_w 12"                    # the tune line
COMPOSER="$panel_x 127 $panel_w 12"                # the composer line
MENU_L="40 55 222 100"                             # the left menu column
MENU_R="515 55 245 100"                            # the right menu column
TRACK="$((track_x + 1)) 127 $((track_w - 2)) 415"  # the scrollbar track, within its edges

x_start
prog_start "$prog"
sleep 1.5
shot intro
prog_running || fail "the program ended in the intro"

click_at 400 300
park_pointer
sleep 1.0
shot reader
prog_running || fail "the program ended on entering the magazine"
# The status panel's "VIEWING:" line is there from the first magazine frame.
spread_of() { convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:standard_deviation]' info:; }
less_than "$(spread_of reader 266 61 246 12)" 0.04 && fail "the status panel is blank in the magazine"

# Opens a page with a click at (x, y); takes a burst of pictures through the
# wipe and one after it; checks the wipe, the status title and (menu=1) the
# menu mark.
n=0
open_page() {
  local x=$1 y=$2 menu=$3 name=$4
  n=$((n + 1))
  park_pointer
  shot "before$n"
  click_at "$x" "$y"
  xdotool mousemove 795 595
  local t0 i darkest=1
  t0=$(date +%s%N)
  # Pictures as fast as they come for up to 2 s (a slow build, such as one
  # under a sanitizer, may take a picture only every 150 ms or so).
  for i in $(seq 14); do
    shot "wipe$n-$i"
    local m; m=$(mean_of "wipe$n-$i" $PAGE)
    less_than "$m" "$darkest" && darkest=$m
    (( ($(date +%s%N) - t0) > 2000000000 )) && break
  done
  sleep 1.2
  shot "after$n"
  prog_running || fail "the program ended opening $name"
  local before after
  before=$(mean_of "before$n" $PAGE); after=$(mean_of "after$n" $PAGE)
  local least; least=$(awk -v a="$before" -v b="$after" 'BEGIN { print (a < b ? a : b) }')
  less_than "$darkest" "$(awk -v l="$least" 'BEGIN { print l * 0.5 }')" ||
    fail "$name: the page area did not go black in the wipe (darkest $darkest, pages $before / $after)"
  [[ $(diff_of "before$n" "after$n" $TITLE) -gt 0 ]] || fail "$name: the status panel's page title did not change"
  if ((menu)); then
    local d=$(( $(diff_of "before$n" "after$n" $MENU_L) + $(diff_of "before$n" "after$n" $MENU_R) ))
    [[ $d -gt 0 ]] || fail "$name: the menu mark did not move"
  fi
  echo "ok: $name (darkest in the wipe $darkest, page before $before, after $after)"
}

open_page 150 85 1 "menu entry 2"
open_page 150 105 1 "menu entry 3"
open_page 150 124 1 "menu entry 4"
open_page 150 144 1 "menu entry 5"
open_page 620 65 1 "menu entry 6"
open_page 620 85 1 "menu entry 7"
open_page 620 104 1 "menu entry 8"
open_page 620 123 1 "menu entry 9"
open_page 620 143 1 "menu entry 10"
open_page 705 50 0 "the help tab"
open_page 70 50 0 "the rules tab"
open_page 351 1 0 "the one-pixel spot"
open_page 150 65 1 "menu entry 1"

# Scrolling, on the first menu page long enough to scroll.
scrolls() {  # did the page area change between two pictures?
  [[ $(diff_of "$1" "$2" $PAGE) -gt 0 ]]
}
long=0
for entry in "150 65" "150 85" "150 105" "150 124" "150 144" "620 65" "620 85" "620 104" "620 123" "620 143"; do
  if [[ $entry != "150 65" ]]; then click_at $entry; park_pointer; sleep 1.8; fi
  park_pointer
  shot top
  hold_key Down 0.4
  shot down
  if scrolls top down; then long=1; break; fi
done
((long)) || fail "no menu page scrolls with the Down key"
[[ $(diff_of top down $TRACK) -gt 0 ]] || fail "the scroll thumb did not move with the page"
echo "ok: Down scrolls the page and moves the thumb"
hold_key Up 0.4; shot up
scrolls down up || fail "Up did not scroll"
xdotool mousemove 772 561 mousedown 1; sleep 0.4; xdotool mouseup 1; park_pointer; shot arrow
scrolls up arrow || fail "the lower scroll arrow did not scroll"
xdotool mousemove 772 114 mousedown 1; sleep 0.2; xdotool mouseup 1; park_pointer; shot arrowup
scrolls arrow arrowup || fail "the upper scroll arrow did not scroll"
xdotool mousemove 400 360; wheel 5 3; park_pointer; sleep 0.2; shot wheel
scrolls arrowup wheel || fail "the wheel did not scroll"
xdotool mousemove 400 300 mousedown 1; sleep 0.05; xdotool mousemove 400 420; sleep 0.4
xdotool mouseup 1; park_pointer; shot drag
scrolls wheel drag || fail "dragging the text did not scroll"
click_at 771 135; park_pointer; sleep 0.2; shot thumb
scrolls drag thumb || fail "a press on the scrollbar did not scroll"
echo "ok: Up, the arrows, the wheel, the text drag and the scrollbar scroll the page"
prog_running || fail "the program ended while scrolling"

# The ticker's speed, both ways.
for k in Right Right Right Left Left Left Left Left Left Left Right Right; do hold_key $k 0.08; done
prog_running || fail "the program ended setting the ticker speed"

# Tunes and the mute tab.
park_pointer; shot tune1
click_at 374 25; park_pointer; sleep 0.3; shot tune2
click_at 740 68; park_pointer; sleep 0.3; shot muted
click_at 424 25; park_pointer; sleep 0.3; shot tune4
[[ $(diff_of tune1 tune2 $TUNE) -gt 0 ]] || fail "the status panel's tune line did not change with tune 2"
[[ $(diff_of tune2 muted $COMPOSER) -gt 0 ]] || fail "the composer line did not empty when muted"
[[ $(diff_of muted tune4 $COMPOSER) -gt 0 ]] || fail "the composer line did not come back with tune 4"
echo "ok: tune tabs and the mute tab show in the status panel"
click_at 399 25; click_at 349 25
prog_running || fail "the program ended switching tunes"

# The window hidden and shown again.
win=$(xdotool search --name '^VORTELLA$' | head -1)
xdotool windowunmap "$win"; sleep 0.5; xdotool windowmap "$win"; sleep 0.8
xdotool windowfocus "$win" 2>/dev/null; park_pointer; sleep 0.3
prog_running || fail "the program ended when its window was hidden"
shot shown
less_than 0.01 "$(mean_of shown 0 0 800 600)" || fail "the picture did not come back after the window was shown again"
echo "ok: the window hidden and shown again"

click_at 38 67
prog_wait 5
[[ $PROG_RC -eq 0 ]] || fail "the close tab: exit code $PROG_RC"
echo "ok: the close tab ends the program with 0"

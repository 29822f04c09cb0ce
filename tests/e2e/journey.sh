#!/usr/bin/env bash
# A reader's whole journey through the real program on an X server: the
# intro, a click into the magazine, every page through the menu, the help and
# rules tabs and the one-pixel spot, scrolling with keys, arrows, wheel, text
# drag and thumb, the ticker speed, the tunes and the mute tab, the window
# hidden and shown again, and the close tab. Pictures are checked at chosen
# points: the status panel is drawn, the page area goes black mid-wipe, the
# menu mark moves, the status panel's page, tune and composer lines change.
# The exit code must be 0.
#   journey.sh PATH/TO/vortella PATH/TO/x-request
set -uo pipefail
prog="$1"
XREQ="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
issue_of "$prog"

for area in "the page view" "the status panel" "the scrollbar's trough" "the ticker"; do
  area_inside "$area" >/dev/null || fail "$format_h: no screen area \"$area\" in kScreenAreas"
done
read -r panel_x _ panel_w _ <<<"$(area_inside "the status panel")"
read -r track_x _ track_w _ <<<"$(area_inside "the scrollbar's trough")"

# Boxes (x y w h) of the picture.
PAGE=$(area_inside "the page view")                # the page text area
TITLE="$panel_x 74 $panel_w 12"                    # the status panel's page title line
TUNE="$panel_x 101 $panel_w 12"                    # the tune line
COMPOSER="$panel_x 127 $panel_w 12"                # the composer line
TUNE_LINES="$panel_x 101 $panel_w 38"              # the tune and the composer lines
TRACK="$((track_x + 1)) 127 $((track_w - 2)) 415"  # the scrollbar track, within its edges
FRAME_BOX=$(area_inside "the ticker")              # moves in every frame (wait_still)
read -r _ page_y _ _ <<<"$PAGE"
# Above the page: the menu columns and tabs either side of the status panel,
# and the tune tabs above it; the panel's clock changes every second.
read -r sp_x sp_y sp_w _ <<<"$(area_frame "the status panel")"
ABOVE="0 0 $sp_x $page_y $((sp_x + sp_w)) 0 $((800 - sp_x - sp_w)) $page_y $sp_x 0 $sp_w $sp_y"
# The menu entries' rectangles, from the issue's record list.
mapfile -t MENU < <(menu_entries)
((${#MENU[@]} > 0)) || fail "$ISSUE/records.txt: no menu entries"
menu_diff() {
  local d=0 box
  for box in "${MENU[@]}"; do d=$((d + $(diff_of "$1" "$2" $box))); done
  echo "$d"
}

x_start
prog_start "$prog"
shot intro
prog_running || fail "the program ended in the intro"

click_at 400 300
park_pointer
# The status panel's "VIEWING:" line is there from the first magazine frame.
spread_of() { convert "$WORK/$1.ppm" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:standard_deviation]' info:; }
panel_drawn() { shot reader; ! less_than "$(spread_of reader 266 61 246 12)" 0.04; }
wait_until 30 "the status panel drawn in the magazine" panel_drawn

# Opens a page with a click on its hotspot (the words of its action in the
# record list); takes pictures through the wipe until the page area is
# darkest and after it until it stands still; checks the wipe, the status
# title and (menu=1) the menu mark.
n=0
open_page() {
  local spot=$1 menu=$2 name=$3 x y
  read -r x y <<<"$(hotspot "$spot")"
  n=$((n + 1))
  park_pointer
  # No glow before the first click (the pointer was on the page view), when
  # the ticker has no text in yet to tell that frames pass.
  local frames=$FRAME_BOX
  ((n == 1)) && frames=""
  FRAME_BOX=$frames wait_still 30 "$name: the menu and the tabs before the click" $ABOVE
  keep "now" "before$n"
  local before least
  before=$(mean_of "before$n" $PAGE)
  click_at "$x" "$y"
  xdotool mousemove 795 595
  # Pictures as they come until the page area grows lighter again after
  # its darkest: after less than a quarter of its brightness before (the
  # middle is black), or, on a machine too slow to catch that, after less
  # than half once the status panel's title changed (at the middle).
  darkest=1
  local half quarter
  half=$(awk -v b="$before" 'BEGIN { print b * 0.5 }')
  quarter=$(awk -v b="$before" 'BEGIN { print b * 0.25 }')
  past_middle() {
    shot wipe
    local m
    m=$(mean_of wipe $PAGE)
    if less_than "$darkest" "$m"; then
      less_than "$darkest" "$quarter" && return 0
      less_than "$darkest" "$half" && [[ $(diff_of "before$n" wipe $TITLE) -gt 0 ]] && return 0
    fi
    less_than "$m" "$darkest" && darkest=$m
    return 1
  }
  poll_until 30 past_middle || fail "$name: the page area did not go black in the wipe (darkest $darkest, page before $before; $WAIT_WHY)"
  page_still 30 "$name: the page after the wipe"
  keep "now" "after$n"
  local after
  after=$(mean_of "after$n" $PAGE)
  least=$(awk -v a="$before" -v b="$after" 'BEGIN { print (a < b ? a : b) }')
  less_than "$darkest" "$(awk -v l="$least" 'BEGIN { print l * 0.5 }')" ||
    fail "$name: the page area did not go black in the wipe (darkest $darkest, pages $before / $after)"
  [[ $(diff_of "before$n" "after$n" $TITLE) -gt 0 ]] || fail "$name: the status panel's page title did not change"
  if ((menu)); then
    [[ $(menu_diff "before$n" "after$n") -gt 0 ]] || fail "$name: the menu mark did not move"
  fi
  echo "ok: $name (darkest in the wipe $darkest, page before $before, after $after)"
}

for entry in 2 3 4 5 6 7 8 9 10; do open_page "page $entry entry" 1 "menu entry $entry"; done
open_page "page help" 0 "the help tab"
open_page "page rules" 0 "the rules tab"
open_page "page interview" 0 "the one-pixel spot"
open_page "page 1 entry" 1 "menu entry 1"

# Scrolling, on the first menu page long enough to scroll.
# Each way of scrolling acts while it is held (a key, an arrow, the text
# dragged: let go, the rest of the arguments, once the page moves) or once
# (the wheel, a press on the track); the page area must change from the
# picture before ($1), and the picture after it stands still is $2.
scrolled() {
  local ref=$1 name=$2 what=$3
  shift 3
  wait_until 30 "$what" page_moved "$ref"
  "$@"
  page_still 30 "$what: the page after it"
  keep "now" "$name"
}
long=0
for entry in 1 2 3 4 5 6 7 8 9 10; do
  if ((entry > 1)); then
    read -r x y <<<"$(hotspot "page $entry entry")"
    shot ask
    click_at "$x" "$y"; park_pointer
    wait_change 30 "menu entry $entry to change the page" ask $TITLE
  fi
  park_pointer
  page_still 30 "the page of menu entry $entry"
  keep "now" "top"
  hold_key Down 0.4
  poll_until 2 page_moved top && long=1
  ((long)) && break
done
((long)) || fail "no menu page scrolls with the Down key"
page_still 30 "the page after Down"
keep "now" "down"
[[ $(diff_of top down $TRACK) -gt 0 ]] || fail "the scroll thumb did not move with the page"
echo "ok: Down scrolls the page and moves the thumb"
hold_key Up 0.4; scrolled down up "Up to scroll" true
read -r x y <<<"$(hotspot down)"
xdotool mousemove "$x" "$y" mousedown 1
scrolled up arrow "the lower scroll arrow to scroll" xdotool mouseup 1 mousemove 795 595
read -r x y <<<"$(hotspot up)"
xdotool mousemove "$x" "$y" mousedown 1
scrolled arrow arrowup "the upper scroll arrow to scroll" xdotool mouseup 1 mousemove 795 595
xdotool mousemove 400 360; wheel 5 3; park_pointer
scrolled arrowup wheel "the wheel to scroll" true
xdotool mousemove 400 300 mousedown 1 sleep 0.05 mousemove 400 420
scrolled wheel drag "dragging the text to scroll" xdotool mouseup 1 mousemove 795 595
click_at "$((track_x + 6))" 135; park_pointer
scrolled drag thumb "a press on the scrollbar to scroll" true
echo "ok: Up, the arrows, the wheel, the text drag and the scrollbar scroll the page"
prog_running || fail "the program ended while scrolling"

# The ticker's speed, both ways.
for k in Right Right Right Left Left Left Left Left Left Left Right Right; do hold_key $k 0.08; done
prog_running || fail "the program ended setting the ticker speed"

# Tunes and the mute tab.
click_tab() { local x y; read -r x y <<<"$(hotspot "$1")"; click_at "$x" "$y"; park_pointer; }
park_pointer; wait_still 30 "the status panel before the tunes" $TUNE; keep "now" "tune1"
click_tab "tune 2"
wait_change 30 "the status panel's tune line to change with tune 2" tune1 $TUNE
wait_still 30 "the tune and composer lines of tune 2" $TUNE_LINES; keep "now" "tune2"
click_tab mute
wait_change 30 "the composer line to empty when muted" tune2 $COMPOSER
wait_still 30 "the composer line muted" $COMPOSER; keep "now" "muted"
click_tab "tune 4"
wait_change 30 "the composer line to come back with tune 4" muted $COMPOSER
echo "ok: tune tabs and the mute tab show in the status panel"
click_tab "tune 3"; click_tab "tune 1"
prog_running || fail "the program ended switching tunes"

# The window hidden and shown again: it stays hidden a while (as a person's
# would), and the picture must come back.
win=$(window)
viewable() { xwininfo -id "$win" 2>/dev/null | grep -q "Map State: $1"; }
xdotool windowunmap "$win"; wait_until 30 "the window to be hidden" viewable IsUnMapped
sleep 0.3
xdotool windowmap "$win"; wait_until 30 "the window to be shown again" viewable IsViewable
xdotool windowfocus "$win" 2>/dev/null; park_pointer
prog_running || fail "the program ended when its window was hidden"
picture_back() { shot shown; less_than 0.01 "$(mean_of shown 0 0 800 600)"; }
wait_until 30 "the picture to come back after the window was shown again" picture_back
echo "ok: the window hidden and shown again"

click_tab close
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "the close tab: exit code $PROG_RC"
echo "ok: the close tab ends the program with 0"

#!/usr/bin/env bash
# A reader who keeps to the keyboard: Esc leaves the intro; Tab walks every
# page (the help and rules pages among them) and comes round to the first;
# Shift+Tab goes back one; PgDn, Space, End, PgUp and Home move the page;
# the digits choose every tune the issue lists; M mutes and unmutes; Esc
# leaves with exit code 0. Each step waits for what it should change to show on the screen.
#   keyboard.sh PATH/TO/vortella PATH/TO/x-request
set -uo pipefail
prog="$1"
XREQ="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

TITLE="266 74 246 12"    # the status panel's page title line
TUNE="266 101 246 12"    # the tune line
COMPOSER="266 127 246 12" # the composer line
TRACK="766 127 12 415"   # the scrollbar track
FRAME_BOX=$(area_inside "the ticker") || fail "no ticker in $format_h" # moves in every frame (wait_still)
PAGE=$(area_inside "the page view") || fail "no page view in $format_h"

# Presses the keys ($2...) until the box $1 changes from the picture before
# (ref): a Tab pressed while a page change runs is refused, so it is pressed
# again; one that was taken is seen within the wait, before the next press
# could be taken. Then waits for the box and the page to stand still (the
# wipe over, so the next press is taken); that picture is "now".
press_until_change() {
  local box=$1 keys=$2 tries
  shot ref
  for tries in 1 2 3 4 5 6 7 8; do
    xdotool keydown $keys sleep 0.1 keyup $(echo $keys | tr ' ' '\n' | tac) sleep 0.05
    if poll_change 1 ref $box; then
      keep "now" "changed"
      page_still 30 "the page after $keys"
      [[ $(diff_of changed now $box) -eq 0 ]] || wait_still 30 "the box after $keys" $box
      return 0
    fi
  done
  return 1
}

x_start
prog_start "$prog"
park_pointer
shot intro
hold_key Escape
wait_change 30 "Esc to open the magazine" intro $TITLE
# The ticker has no text in yet to tell that frames pass: three pictures
# in a row agree.
FRAME_BOX="" wait_still 30 "the status panel" $TITLE
keep "now" "first"
prog_running || fail "the program ended on leaving the intro"

# Every page in the menu's order, by Tab, and round to the first: as many
# as the page list of the issue the program was built from.
issue="$(cat "$(dirname "$(dirname "$prog")")/issue-folder.txt")" || fail "no issue-folder.txt beside the program's build"
pages=$(grep -c '^page ' "$issue/magazine.txt")
keep "first" "title1"
for p in $(seq 2 $((pages + 1))); do
  press_until_change "$TITLE" Tab || fail "Tab did not change the page after page $((p - 1))"
  keep "now" "title$p"
done
for p in $(seq 2 "$pages"); do
  for q in $(seq 1 $((p - 1))); do
    [[ $(diff_of "title$p" "title$q" $TITLE) -gt 0 ]] || fail "Tab showed the title of page $q again as page $p"
  done
done
[[ $(diff_of "title$((pages + 1))" title1 $TITLE) -eq 0 ]] || fail "Tab from the last page did not come round to the first"
echo "ok: Tab visits all $pages pages and comes round to the first"
press_until_change "$TITLE" "Shift_L Tab" || fail "Shift+Tab did not change the page"
[[ $(diff_of now "title$pages" $TITLE) -eq 0 ]] || fail "Shift+Tab from the first page did not show the last"
press_until_change "$TITLE" Tab || fail "Tab did not come back to the first page"
echo "ok: Shift+Tab goes back one page"

# Scrolling on the first page (the editorial scrolls): the thumb tells where.
wait_same 30 "the first page again" title1 $TITLE
press_until_change "$TRACK" Next || fail "PgDn did not move the page"
press_until_change "$TRACK" space || fail "Space did not move the page"
press_until_change "$TRACK" End || fail "End did not move the page"
press_until_change "$TRACK" Prior || fail "PgUp did not move the page"
press_until_change "$TRACK" Home || fail "Home did not move the page"
wait_still 30 "the scrollbar" $TRACK
# The thumb (a light box) is at the top of the track, not at its end.
less_than "$(mean_of now 766 511 12 31)" "$(mean_of now 766 127 12 31)" ||
  fail "Home did not bring the page to its top"
echo "ok: PgDn, Space, End, PgUp and Home move the page"

# Every tune the issue lists and the mute.
tunes=$(grep -c '^tune ' "$issue/magazine.txt")
shot tune1
for t in $(seq 2 "$tunes"); do
  press_until_change "$TUNE" "$t" || fail "$t did not choose tune $t"
done
if ((tunes > 1)); then
  press_until_change "$TUNE" 1 || fail "1 did not choose tune 1"
  [[ $(diff_of now tune1 $TUNE) -eq 0 ]] || fail "1 did not bring tune 1 back"
fi
press_until_change "$COMPOSER" m || fail "M did not mute"
press_until_change "$COMPOSER" m || fail "M again did not unmute"
echo "ok: 1-$tunes choose every tune, M mutes and unmutes"

hold_key Escape
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "Esc: exit code $PROG_RC"
echo "ok: Esc ends the program with 0"

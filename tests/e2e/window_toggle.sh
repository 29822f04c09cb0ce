#!/usr/bin/env bash
# The magazine in a window, under a window manager (openbox): Alt+Enter and
# F11 toggle between full screen (the start) and a window of 800x600 times
# the largest whole number that fits in 90% of the desktop (800x600 on
# 1280x1024, 1600x1200 on 2560x1600), the picture in it crisp and the same
# as the capture tool's; resized, the picture is letterboxed and the system
# pointer shows beside it, not over it; full screen, a close request changes
# nothing; the window's close button ends the magazine with exit code 0.
#   window_toggle.sh PATH/TO/vortella PATH/TO/x-request PATH/TO/vortella-capture
set -uo pipefail
prog="$1"
xreq="$2"
XREQ="$xreq"
capture="$3"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox not installed"; exit 77; }
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: ImageMagick not installed"; exit 77; }

# The reader's first page as the capture tool draws it, the pointer parked
# in the bottom right corner, away from the page.
cat >"$WORK/reader.script" <<'SCRIPT'
at 20 click 400 300
at 30 move 795 595
at 60 capture reader.png
limit 70
SCRIPT
"$capture" "$WORK/reader.script" --out "$WORK" >/dev/null || fail "the capture tool failed"

# The pointer to ($1, $2) of the window, where it is now (a window manager
# may still be moving it after its size is right).
point_at() { window_at; xdotool mousemove $((WX + $1)) $((WY + $2)); }
# Waits up to 30 s for the system pointer at ($1, $2) of the window to be
# $3 (shown or hidden).
cursor_is() { point_at "$1" "$2"; CURSOR=$("$xreq" cursor); [[ "$CURSOR" == "$3" ]]; }
wait_cursor() { poll_until 30 cursor_is "$1" "$2" "$3" || fail "$4: the system pointer is $CURSOR ($WAIT_WHY)"; }

# One desktop of $1 x $2, in which the window is $3 x $4: $5 times the picture.
desktop() {
  local dw=$1 dh=$2 ww=$3 wh=$4 k=$5
  X_SIZE="${dw}x${dh}" x_start
  wm_start openbox
  prog_start "$prog"
  wait_size "$dw" "$dh" "at the start, full screen"
  click_at $((dw / 2)) $((dh / 2))

  xdotool key alt+Return
  wait_size "$ww" "$wh" "after Alt+Enter"
  wait_cursor $((795 * k)) $((595 * k)) hidden "over the picture"
  # Crisp: each picture pixel k x k screen pixels, exactly the capture's,
  # once the magazine is drawn in the window at its new size.
  convert "$WORK/reader.png" -crop 729x387+24+169 +repage -sample "$((k * 100))%" -depth 8 "$WORK/want.ppm"
  crisp() {
    point_at $((795 * k)) $((595 * k))
    shot window
    convert "$WORK/window.ppm" -crop "$((729 * k))x$((387 * k))+$((WX + 24 * k))+$((WY + 169 * k))" +repage \
      -depth 8 "$WORK/got.ppm"
    DIFFER=$(diff_of want got 0 0 $((729 * k)) $((387 * k)))
    [[ "$DIFFER" == 0 ]]
  }
  poll_until 30 crisp ||
    fail "${ww}x${wh} window: $DIFFER pixels of the page differ from the capture tool's, times $k ($WAIT_WHY)"
  echo "ok: Alt+Enter on ${dw}x${dh} gives a ${ww}x${wh} window, the picture $k times and crisp"

  # Wider: the picture letterboxed, the system pointer beside it.
  xdotool windowsize "$(window)" $((ww + 200)) "$wh"
  wait_size $((ww + 200)) "$wh" "resized"
  wait_cursor 50 $((wh / 2)) shown "beside the picture"
  wait_cursor $((ww / 2)) $((wh / 2)) hidden "over the letterboxed picture"
  echo "ok: resized, the system pointer shows beside the picture and not over it"

  xdotool key alt+Return
  wait_size "$dw" "$dh" "after Alt+Enter again"
  "$xreq" close "$(window)" || fail "cannot send the close request"
  # Ten pictures in a row change after it (the ticker moves): the request
  # was taken, and a program that ended would draw no more.
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do frames_drawn 30 "the picture to move after a close request in full screen" 0 0 "$dw" "$dh"; done
  prog_running || fail "a close request in full screen ended the program"
  echo "ok: Alt+Enter again gives full screen, where a close request changes nothing"

  xdotool key F11
  wait_size "$ww" "$wh" "after F11"
  click_close_button
  prog_wait 30
  [[ $PROG_RC -eq 0 ]] || fail "the close button: exit code $PROG_RC"
  echo "ok: F11 gives the window again, whose close button ends the magazine with exit code 0"
  wm_check "at the end on ${dw}x${dh}"
  x_stop
}

desktop 1280 1024 800 600 1
desktop 2560 1600 1600 1200 2

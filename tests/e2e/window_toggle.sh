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

# Waits up to 2 s for the system pointer to be $1 (shown or hidden).
wait_cursor() {
  local i c
  for i in $(seq 20); do
    c=$("$xreq" cursor)
    [[ "$c" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "$2: the system pointer is $c"
}

# One desktop of $1 x $2, in which the window is $3 x $4: $5 times the picture.
desktop() {
  local dw=$1 dh=$2 ww=$3 wh=$4 k=$5
  X_SIZE="${dw}x${dh}" x_start
  wm_start openbox
  prog_start "$prog"
  wait_size "$dw" "$dh" "at the start, full screen"
  click_at $((dw / 2)) $((dh / 2))
  sleep 0.3

  xdotool key alt+Return
  wait_size "$ww" "$wh" "after Alt+Enter"
  xdotool mousemove $((WX + 795 * k)) $((WY + 595 * k))
  wait_cursor hidden "over the picture"
  sleep 0.3
  shot window
  # Crisp: each picture pixel k x k screen pixels, exactly the capture's.
  convert "$WORK/reader.png" -crop 729x387+24+169 +repage -sample "$((k * 100))%" "$WORK/want.png"
  convert "$WORK/window.png" -crop "$((729 * k))x$((387 * k))+$((WX + 24 * k))+$((WY + 169 * k))" +repage "$WORK/got.png"
  local differ
  differ=$(compare -metric AE "$WORK/want.png" "$WORK/got.png" null: 2>&1 | cut -d' ' -f1)
  [[ "$differ" == 0 ]] || fail "${ww}x${wh} window: $differ pixels of the page differ from the capture tool's, times $k"
  echo "ok: Alt+Enter on ${dw}x${dh} gives a ${ww}x${wh} window, the picture $k times and crisp"

  # Wider: the picture letterboxed, the system pointer beside it.
  xdotool windowsize "$(window)" $((ww + 200)) "$wh"
  wait_size $((ww + 200)) "$wh" "resized"
  xdotool mousemove $((WX + 50)) $((WY + wh / 2))
  wait_cursor shown "beside the picture"
  xdotool mousemove $((WX + ww / 2)) $((WY + wh / 2))
  wait_cursor hidden "over the letterboxed picture"
  echo "ok: resized, the system pointer shows beside the picture and not over it"

  xdotool key alt+Return
  wait_size "$dw" "$dh" "after Alt+Enter again"
  "$xreq" close "$(window)" || fail "cannot send the close request"
  sleep 0.5
  prog_running || fail "a close request in full screen ended the program"
  echo "ok: Alt+Enter again gives full screen, where a close request changes nothing"

  xdotool key F11
  wait_size "$ww" "$wh" "after F11"
  # The close button: openbox's frame is the window's parent, the button
  # at its top right corner.
  local frame fx fy fw fh
  frame=$(xwininfo -tree -id "$(window)" | awk '/Parent window id/ {print $4}')
  read -r fx fy fw fh <<<"$(geometry "$frame")"
  xdotool mousemove $((fx + fw - 11)) $((fy + 10))
  sleep 0.2
  xdotool click 1
  prog_wait 5
  [[ $PROG_RC -eq 0 ]] || fail "the close button: exit code $PROG_RC"
  echo "ok: F11 gives the window again, whose close button ends the magazine with exit code 0"
  wm_check "at the end on ${dw}x${dh}"
  x_stop
}

desktop 1280 1024 800 600 1
desktop 2560 1600 1600 1200 2

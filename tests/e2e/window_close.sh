#!/usr/bin/env bash
# A close request ends the program in a window under a window manager
# (openbox) before the magazine: in the intro, while its SID tune renders on
# the audio thread, and with the error box open (no audio device). F11 gives
# the window; then the WM_DELETE_WINDOW message that a close button sends,
# a click on openbox's close button itself, or Alt+F4 through openbox, ends
# the program with exit code 0, as in the
# magazine, never with a crash (139 would be SIGSEGV, 134 SIGABRT) or a
# wait.
# In the intro's runs SDL's disk output (into /dev/null, 2 ms between its
# buffers) has the audio thread render ten times as fast as it plays, so an
# end that tears the SID library down under a render fails nearly every run
# rather than one in five.
#   window_close.sh PATH/TO/vortella PATH/TO/x-request
set -uo pipefail
prog="$1"
xreq="$2"
XREQ="$xreq"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox not installed"; exit 77; }
command -v import >/dev/null || { echo "SKIP: ImageMagick not installed"; exit 77; }

# The window of 800x600 on this desktop.
X_SIZE=1280x1024 x_start
wm_start openbox

# The close request $1 (request: the message itself; button: a click on the
# frame's close button; alt+F4: openbox sends it).
close_by() {
  case $1 in
    request) "$xreq" close "$(window)" || fail "cannot send the close request" ;;
    button) click_close_button ;;
    alt+F4) xdotool key alt+F4 ;;
  esac
}
# The program started and in a window, F11 pressed in the intro.
windowed_start() {
  prog_start env "$@" "$prog"
  xdotool key F11
  wait_size 800 600 "after F11 in the intro"
}
ends_with_0() {
  prog_wait 30
  [[ $PROG_RC -eq 0 ]] || fail "$1: exit code $PROG_RC, not 0"
  wm_check "$1"
}

for how in request request request button button button alt+F4 alt+F4; do
  windowed_start SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=2
  # The intro runs in the window (its tune rendering since its start).
  frames_drawn 30 "the intro to move in the window" "$WX" "$WY" 800 600
  prog_running || fail "the program ended in the intro before its close request"
  close_by "$how"
  ends_with_0 "the intro in a window closed by $how"
done
echo "ok: in the intro in a window, 3 close requests, 3 clicks on the close button and 2 Alt+F4 end the program with exit code 0"

# The error box's title bar, red at (185, 241) of the picture.
for how in request button alt+F4; do
  windowed_start SDL_AUDIODRIVER=no-such-device
  box_shown() { window_at; shot box && [[ $(pixel_of box $((WX + 185)) $((WY + 241))) == 902020* ]]; }
  wait_until 30 "the error box in the window" box_shown
  close_by "$how"
  ends_with_0 "the error box in a window closed by $how"
done
echo "ok: with the error box open in a window, a close request, a click on the close button and Alt+F4 end the program with exit code 0"

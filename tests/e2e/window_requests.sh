#!/usr/bin/env bash
# What the machine asks of the real program on an X server with no window
# manager: a close request (the WM_DELETE_WINDOW message a window manager's
# close button sends) changes nothing, in the intro and in the magazine; the
# picture goes on moving when the focus falls to the root window; SIGTERM and
# SIGINT end the program within 1 s, with the exit code 128 + the signal's
# number.
#   window_requests.sh PATH/TO/vortella PATH/TO/x-request
set -uo pipefail
prog="$1"
xreq="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: ImageMagick not installed"; exit 77; }

x_start

# Two screenshots 0.3 s apart must differ: the intro's band and scroller, the
# magazine's ticker move in every frame.
moves() {
  shot "$1-a"; sleep 0.3; shot "$1-b"
  [[ $(diff_of "$1-a" "$1-b" 0 0 800 600) -gt 0 ]] || fail "$1: the picture stands still"
}
close_request() {
  "$xreq" close "$(xdotool search --name '^VORTELLA$' | head -1)" || fail "cannot send the close request"
  sleep 0.5
  prog_running || fail "a close request in the $1 ended the program"
}

# The intro.
prog_start "$prog"
sleep 0.5
close_request intro
"$xreq" focus-root || fail "cannot move the focus"
sleep 0.2
moves "intro without focus"
signal_ends TERM 143
echo "ok: in the intro a close request changes nothing, the picture moves without focus, SIGTERM ends it in $SIGNAL_MS ms with 143"

# The magazine.
prog_start "$prog"
sleep 0.5
click_at 400 300
park_pointer
sleep 0.5
close_request magazine
"$xreq" focus-root || fail "cannot move the focus"
sleep 0.2
moves "magazine without focus"
signal_ends TERM 143
echo "ok: in the magazine a close request changes nothing, the picture moves without focus, SIGTERM ends it in $SIGNAL_MS ms with 143"

# SIGINT (Ctrl+C in a terminal). A background job of a script starts with
# SIGINT ignored, and the program keeps what it was given: env gives it the
# default action, as a terminal's shell does.
prog_start env --default-signal=INT "$prog"
sleep 0.5
click_at 400 300
sleep 0.5
signal_ends INT 130
echo "ok: SIGINT in the magazine ends it in $SIGNAL_MS ms with 130"

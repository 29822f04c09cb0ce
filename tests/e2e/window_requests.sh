#!/usr/bin/env bash
# What the machine asks of the real program on an X server with no window
# manager: a close request (the WM_DELETE_WINDOW message a window manager's
# close button sends) changes nothing, in the intro and in the magazine; the
# picture goes on moving when the focus falls to the root window; SIGTERM and
# SIGINT end the program within 1 s, with the exit code 128 + the signal's
# number.
#   window_requests.sh PATH/TO/vortella PATH/TO/x-request PATH/TO/vortella-capture
set -uo pipefail
prog="$1"
xreq="$2"
XREQ="$xreq"
CAPTURE="$3"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: ImageMagick not installed"; exit 77; }

magazine_ref
x_start

# The picture goes on changing: the intro's band and scroller move in every
# frame, the magazine's ticker once its text has come in (up to 30 s).
moves() { frames_drawn 30 "$1: the picture to move" 0 0 800 600; }
# A close request changes nothing: the picture goes on changing in ten
# pictures in a row after it (the request is taken within a frame or two,
# and a program that ends draws no more), and the program runs.
close_request() {
  "$xreq" close "$(window)" || fail "cannot send the close request"
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do moves "after a close request in the $1 (picture $i)"; done
  prog_running || fail "a close request in the $1 ended the program"
}

# The intro.
prog_start "$prog"
close_request intro
"$xreq" focus-root || fail "cannot move the focus"
moves "intro without focus"
signal_ends TERM 143
echo "ok: in the intro a close request changes nothing, the picture moves without focus, SIGTERM ends it in $SIGNAL_MS ms with 143"

# The magazine.
prog_start "$prog"
click_at 400 300
park_pointer
wait_until 30 "the magazine after a click in the intro" magazine_shown
close_request magazine
"$xreq" focus-root || fail "cannot move the focus"
moves "magazine without focus"
signal_ends TERM 143
echo "ok: in the magazine a close request changes nothing, the picture moves without focus, SIGTERM ends it in $SIGNAL_MS ms with 143"

# SIGINT (Ctrl+C in a terminal). A background job of a script starts with
# SIGINT ignored, and the program keeps what it was given: env gives it the
# default action, as a terminal's shell does.
prog_start env --default-signal=INT "$prog"
click_at 400 300
wait_until 30 "the magazine after a click in the intro" magazine_shown
signal_ends INT 130
echo "ok: SIGINT in the magazine ends it in $SIGNAL_MS ms with 130"

#!/usr/bin/env bash
# Input sent with xdotool reaches the real program on an X server: a left
# click ends the intro, Esc ends the magazine with exit code 0, Esc held down
# through the hand-over does not end the magazine, a missing audio device
# shows the program's error box, which Return, Space and Esc close (with and
# without a window manager), and then leaves it running; a key pressed and
# let go within one frame (xdotool key) acts as a held one does; and
# with no display at all the exit code is 255. Close requests and signals:
# window_requests.sh.
#   input_reaches.sh PATH/TO/vortella PATH/TO/x-request PATH/TO/vortella-capture
set -uo pipefail
prog="$1"
XREQ="$2"
CAPTURE="$3"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

# No display of any kind: nothing opens, exit code -1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 "$prog" >/dev/null 2>&1
rc=$?
[[ $rc -eq 255 ]] || fail "with no display the exit code is $rc, not 255"
echo "ok: no display -> 255"

command -v convert >/dev/null || { echo "SKIP: ImageMagick not installed"; exit 77; }
magazine_ref
TICKER=$(area_inside "the ticker") || fail "no ticker in $format_h"
# The server's auto-repeat only after 60 s: a key held down while the test
# waits for the magazine stays one press however slow the machine.
X_ARGS="-ardelay 60000" x_start

# A click leaves the intro, so one Esc press is enough to end the run.
prog_start "$prog"
click_at 400 300
wait_until 30 "the magazine after a click in the intro" magazine_shown
hold_key Escape
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "click then Esc: exit code $PROG_RC"
echo "ok: click ends the intro, Esc ends the magazine with 0"

# Esc twice: the first ends the intro, the second the magazine.
prog_start "$prog"
hold_key Escape
wait_until 30 "the magazine after one Esc press in the intro" magazine_shown
hold_key Escape
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "Esc, Esc: exit code $PROG_RC"
echo "ok: Esc ends the intro, the next Esc the magazine with 0"

# xdotool key presses and lets go at once (about 12 ms), inside one frame:
# the press still counts. Esc ends the intro, the next Esc the magazine.
prog_start "$prog"
xdotool key Escape
wait_until 30 "the magazine after one quick Esc in the intro" magazine_shown
xdotool key Escape
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "quick Esc, quick Esc: exit code $PROG_RC"
echo "ok: a quick Esc ends the intro, the next the magazine with 0"

# Esc held from the intro into the magazine (no auto-repeat: one press)
# does not end the magazine, which goes on drawing after it is let go; the
# next fresh press ends it.
prog_start "$prog"
xdotool keydown Escape
wait_until 30 "the magazine with Esc held through the hand-over" magazine_shown
xdotool keyup Escape
frames_drawn 30 "the magazine drawing after the held Esc was let go" $TICKER
hold_key Escape
prog_wait 30
[[ $PROG_RC -eq 0 ]] || fail "held Esc, then Esc: exit code $PROG_RC"
echo "ok: Esc held through the hand-over leaves the magazine running"

# No audio device: the program shows its error box over the intro's picture
# (the title bar's red at (185, 241)), and the line on stderr. Return, Space
# or Esc closes it, then the intro runs as ever, without sound: its click and
# an Esc end the run with 0. The window has no window manager here; with
# one, see the run under evilwm below.
box_colour() { shot box; pixel_of box 185 241; }
# Waits (up to 30 s: a sanitizer build on two cores is slow) until the box
# is shown ($1 = shown) or gone ($1 = gone).
box_is() {
  BOX_PIXEL=$(box_colour)
  if [[ $1 == shown ]]; then [[ $BOX_PIXEL == 902020* ]]; else [[ $BOX_PIXEL != 902020* ]]; fi
}
wait_box() { poll_until 30 box_is "$1" || fail "the error box is not $1 (the pixel reads $BOX_PIXEL): $WAIT_WHY"; }
no_audio_box_closes_on() {
  SDL_AUDIODRIVER=no-such-device prog_start "$prog"
  wait_box shown
  # The box stays until a key closes it: still there a moment later.
  sleep 0.3
  box_is shown || fail "the error box went by itself (the pixel reads $BOX_PIXEL)"
  "${3:-hold_key}" "$1"
  wait_box gone
  frames_drawn 30 "the intro to run again after $1 closed the box" 0 0 800 600
  [[ $(grep -c '^Error: ' "$WORK/prog.log") -eq 1 ]] || fail "the audio device error is not one line on stderr"
  click_at 400 500
  wait_until 30 "the magazine after the click, with no audio device" magazine_shown
  hold_key Escape
  prog_wait 30
  [[ $PROG_RC -eq 0 ]] || fail "no audio device, box closed by $1: exit code $PROG_RC"
  echo "ok: with no audio device the error box closes on $1${2:-}, then the program runs and ends with 0"
}
for key in Return space Escape; do no_audio_box_closes_on "$key"; done
# A quick Return (xdotool key, within one frame) closes it too.
quick_key() { xdotool key "$1"; }
no_audio_box_closes_on Return " pressed and let go at once" quick_key

# The same with a window manager, when one is installed.
# evilwm ends at its start unless it finds its font: "fixed" is one every X
# server has.
if command -v evilwm >/dev/null; then
  wm_start evilwm -fn fixed
  for key in Return space; do
    no_audio_box_closes_on "$key" " under $WM_NAME"
    wm_check "after the box closed on $key"
  done
  wm_stop
else
  echo "note: no evilwm installed: the error box was tried without a window manager only"
fi

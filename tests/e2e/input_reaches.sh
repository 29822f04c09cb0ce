#!/usr/bin/env bash
# Input sent with xdotool reaches the real program on an X server: a left
# click ends the intro, Esc ends the magazine with exit code 0, Esc held down
# through the hand-over does not end the magazine, a missing audio device
# leaves it running (and is reported on stderr as well as in a box), and
# with no display at all the exit code is 255. Close requests and signals:
# window_requests.sh.
#   input_reaches.sh PATH/TO/vortella
set -uo pipefail
prog="$1"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

# No display of any kind: nothing opens, exit code -1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 10 "$prog" >/dev/null 2>&1
rc=$?
[[ $rc -eq 255 ]] || fail "with no display the exit code is $rc, not 255"
echo "ok: no display -> 255"

x_start

# A click leaves the intro, so one Esc press is enough to end the run.
prog_start "$prog"
sleep 0.5
click_at 400 300
sleep 0.5
prog_running || fail "the program ended on a click in the intro"
hold_key Escape
prog_wait 5
[[ $PROG_RC -eq 0 ]] || fail "click then Esc: exit code $PROG_RC"
echo "ok: click ends the intro, Esc ends the magazine with 0"

# Esc twice: the first ends the intro, the second the magazine.
prog_start "$prog"
sleep 0.5
hold_key Escape
sleep 0.5
prog_running || fail "one Esc press ended the whole program"
hold_key Escape
prog_wait 5
[[ $PROG_RC -eq 0 ]] || fail "Esc, Esc: exit code $PROG_RC"
echo "ok: Esc ends the intro, the next Esc the magazine with 0"

# Esc held from the intro into the magazine (released before the server's
# auto-repeat) does not end the magazine; the next fresh press does.
prog_start "$prog"
sleep 0.5
xdotool keydown Escape
sleep 0.5
xdotool keyup Escape
sleep 0.7
prog_running || fail "Esc held through the hand-over ended the magazine"
hold_key Escape
prog_wait 5
[[ $PROG_RC -eq 0 ]] || fail "held Esc, then Esc: exit code $PROG_RC"
echo "ok: Esc held through the hand-over leaves the magazine running"

# No audio device: the player reports it in a box ("Error"); once it is
# acknowledged (Return, the box focused: where its OK button lands depends on
# the fonts the machine has) the program runs as ever, without sound.
SDL_AUDIODRIVER=no-such-device prog_start "$prog"
box=""
for i in $(seq 50); do
  box=$(xwininfo -root -tree | awk '$2 == "\"Error\":" {print $1}')
  [[ -n "$box" ]] && break
  sleep 0.1
done
[[ -n "$box" ]] || fail "with no audio device no box tells of it"
xdotool windowfocus "$box"; sleep 0.1; xdotool key Return
sleep 0.5
xdotool mousemove 400 300; sleep 0.3
prog_running || fail "with no audio device the program ended"
grep -q '^Error: ' "$WORK/prog.log" || fail "the audio device error did not reach stderr"
click_at 400 300
sleep 0.5
prog_running || fail "with no audio device the click into the magazine ended the program"
hold_key Escape
prog_wait 5
[[ $PROG_RC -eq 0 ]] || fail "no audio device: exit code $PROG_RC"
echo "ok: with no audio device the program runs and ends with 0"

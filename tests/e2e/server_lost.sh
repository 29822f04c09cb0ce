#!/usr/bin/env bash
# The window server goes away while the intro runs (its SID tune playing on
# the audio thread): 20 times the X server is ended at a different moment,
# and twice the program's connection is closed (xdotool windowkill) and its
# window destroyed. Every time the program must end at once with exit code 1,
# never with a crash (139 would be SIGSEGV, 134 SIGABRT).
#   server_lost.sh PATH/TO/vortella PATH/TO/x-request
set -uo pipefail
prog="$1"
XREQ="$2"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

ends_with_1() {
  prog_wait 30
  [[ $PROG_RC -eq 1 ]] || fail "$1: exit code $PROG_RC, not 1"
}

# Two lanes side by side, each with an X server and a work folder of its
# own: the odd moments and the even ones.
lane() {
  WORK="$WORK/lane$1"
  mkdir -p "$WORK"
  trap x_cleanup EXIT
  local run
  for ((run = $1; run <= 20; run += 2)); do
    x_start
    prog_start "$prog"
    # 0.05 .. 1.0 s into the intro after its first picture: the moments are
    # what the runs vary, not a wait for anything.
    sleep "$(awk -v r="$run" 'BEGIN { printf "%.2f", 0.05 * r }')"
    x_stop
    ends_with_1 "the server ended in run $run"
  done
}
lane 1 >"$WORK/lane1.log" 2>&1 &
lane1=$!
lane 2 >"$WORK/lane2.log" 2>&1 &
lane2=$!
wait "$lane1"; rc1=$?
wait "$lane2"; rc2=$?
if ((rc1 == 77 || rc2 == 77)); then cat "$WORK/lane1.log" "$WORK/lane2.log"; exit 77; fi
((rc1 == 0 && rc2 == 0)) || { cat "$WORK/lane1.log" "$WORK/lane2.log"; fail "a run with the server ended failed"; }
echo "ok: the X server ended 20 times in the intro, exit code 1 every time"

x_start
for run in 1 2; do
  prog_start "$prog"
  frames_drawn 30 "the intro to run" 0 0 800 600
  xdotool windowkill "$(window)"
  ends_with_1 "the connection closed in run $run"
  prog_start "$prog"
  frames_drawn 30 "the intro to run" 0 0 800 600
  xdotool windowclose "$(window)"
  ends_with_1 "the window destroyed in run $run"
done
echo "ok: the connection closed and the window destroyed in the intro, exit code 1 every time"

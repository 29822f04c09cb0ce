#!/usr/bin/env bash
# The window server goes away while the intro runs (its SID tune playing on
# the audio thread): 20 times the X server is ended at a different moment,
# and twice the program's connection is closed (xdotool windowkill) and its
# window destroyed. Every time the program must end at once with exit code 1,
# never with a crash (139 would be SIGSEGV, 134 SIGABRT).
#   server_lost.sh PATH/TO/vortella
set -uo pipefail
prog="$1"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

ends_with_1() {
  prog_wait 5
  [[ $PROG_RC -eq 1 ]] || fail "$1: exit code $PROG_RC, not 1"
}

for run in $(seq 20); do
  x_start
  prog_start "$prog"
  # 0.05 .. 1.0 s into the intro.
  sleep "$(awk -v r="$run" 'BEGIN { printf "%.2f", 0.05 * r }')"
  x_stop
  ends_with_1 "the server ended in run $run"
done
echo "ok: the X server ended 20 times in the intro, exit code 1 every time"

x_start
for run in 1 2; do
  prog_start "$prog"
  sleep 0.5
  xdotool windowkill "$(xdotool search --name '^VORTELLA$' | head -1)"
  ends_with_1 "the connection closed in run $run"
  prog_start "$prog"
  sleep 0.5
  xdotool windowclose "$(xdotool search --name '^VORTELLA$' | head -1)"
  ends_with_1 "the window destroyed in run $run"
done
echo "ok: the connection closed and the window destroyed in the intro, exit code 1 every time"

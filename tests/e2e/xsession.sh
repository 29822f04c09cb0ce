# Shared by the end-to-end tests: a private Xvfb (800x600 unless asked), the real
# program started in it, input sent with xdotool, pictures taken with import.
# Source it; then x_start, prog_start, ... ; everything is torn down on exit.
# A test that cannot start Xvfb exits 77 (CTest shows it as skipped).

X_DISPLAY=""
X_PID=""
PROG_PID=""
PROG_RC=""
WM_PID=""
WM_NAME=""
WORK="$(mktemp -d)"

x_cleanup() {
  if [[ -n "$WM_PID" ]] && kill -0 "$WM_PID" 2>/dev/null; then kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null; fi
  if [[ -n "$PROG_PID" ]] && kill -0 "$PROG_PID" 2>/dev/null; then kill -KILL "$PROG_PID" 2>/dev/null; wait "$PROG_PID" 2>/dev/null; fi
  if [[ -n "$X_PID" ]] && kill -0 "$X_PID" 2>/dev/null; then kill "$X_PID" 2>/dev/null; wait "$X_PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap x_cleanup EXIT

fail() {
  echo "FAIL: $*"
  [[ -s "$WORK/prog.log" ]] && { echo "--- the program's output:"; tail -40 "$WORK/prog.log"; }
  exit 1
}

# Starts Xvfb, of the size $X_SIZE (WxH, default 800x600), on a display
# number it finds free itself (-displayfd: the server takes the first whose
# lock it can make, so two test runs started at once never share one), and
# waits until it is ready.
x_start() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: Xvfb or xdotool not installed"; exit 77; }
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${X_SIZE:-800x600}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  X_PID=$!
  local i
  for i in $(seq 100); do
    if [[ -s "$WORK/display" ]]; then
      X_DISPLAY=":$(tr -d '\n' <"$WORK/display")"
      export DISPLAY="$X_DISPLAY"
      return 0
    fi
    kill -0 "$X_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$X_PID" 2>/dev/null; wait "$X_PID" 2>/dev/null; X_PID=""
  echo "SKIP: Xvfb could not be started"; exit 77
}

# Whether the server still runs, and the end of its log: said beside a
# failure that may come from the server rather than the program.
x_state() {
  if [[ -n "$X_PID" ]] && kill -0 "$X_PID" 2>/dev/null; then printf 'the X server %s still runs' "$X_DISPLAY"
  else printf 'the X server %s has ended' "$X_DISPLAY"; fi
  [[ -s "$WORK/xvfb.log" ]] && printf '; its log ends: %s' "$(tail -3 "$WORK/xvfb.log" | tr '\n' ' ')"
}

# Ends the server (as a session's end does), which cleans up after itself,
# and with it the window manager.
x_stop() {
  [[ -n "$X_PID" ]] || return 0
  kill "$X_PID" 2>/dev/null; wait "$X_PID" 2>/dev/null; X_PID=""
  if [[ -n "$WM_PID" ]]; then kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null; WM_PID=""; fi
}

# Starts a window manager (the command line "$@") in the server and waits
# up to 10 s until it has taken the screen over: it still runs, and the
# root window names its check window (_NET_SUPPORTING_WM_CHECK), which
# carries the manager's name. A manager that ends at its start (evilwm with
# no font it can find, say) fails the test, whose runs would otherwise have
# no window manager at all.
wm_start() {
  command -v xprop >/dev/null || fail "xprop is not installed: cannot see whether $1 runs"
  "$@" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  WM_NAME=""
  local end=$((SECONDS + 10)) check
  until [[ -n "$WM_NAME" ]]; do
    wm_running || fail "the window manager $1 ended at its start: $(tail -3 "$WORK/wm.log" | tr '\n' ' ')"
    ((SECONDS < end)) || fail "the window manager $1 did not take the screen over within 10 s"
    sleep 0.1
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [[ -n "$check" ]] && WM_NAME=$(xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p')
  done
}

# 0 while the window manager runs; wm_check fails the test when it does not,
# saying where ($1).
wm_running() { [[ -n "$WM_PID" ]] && kill -0 "$WM_PID" 2>/dev/null; }
wm_check() { wm_running || fail "$1: the window manager $WM_NAME no longer runs: $(tail -3 "$WORK/wm.log" | tr '\n' ' ')"; }

# Ends the window manager.
wm_stop() {
  [[ -n "$WM_PID" ]] || return 0
  kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null; WM_PID=""; WM_NAME=""
}

# Starts the program (the command line "$@", the program's path first, or a
# wrapper such as env running it) in the server and waits for its window (up to
# $PROG_START_TIMEOUT seconds, default 60: a bound for a sanitizer build on
# two cores, which a release build takes well under a second to meet). In a
# sanitizer build the leak check is off by default: the X, D-Bus and GL
# libraries keep blocks to the end (the headless tests keep the check on).
prog_start() {
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    "$@" >"$WORK/prog.log" 2>&1 &
  PROG_PID=$!
  PROG_RC=""
  # Asked again and again rather than with --sync, which gives up when a
  # window it is looking at goes away meanwhile.
  local wait="${PROG_START_TIMEOUT:-60}" end=$((SECONDS + ${PROG_START_TIMEOUT:-60}))
  until xdotool search --name '^VORTELLA$' >/dev/null 2>&1; do
    ((SECONDS < end)) || fail "no VORTELLA window within $wait s"
    prog_running || { wait "$PROG_PID"; fail "the program ended with exit code $? before its window showed ($(x_state))"; }
    sleep 0.1
  done
  sleep 0.3
}

# The program's window.
window() { xdotool search --name '^VORTELLA$' 2>/dev/null | head -1; }
# Absolute x, y, width and height of a window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# Waits up to 5 s for the program's window to be $1 x $2 ($3 says when, for
# the failure); its place and size land in WX, WY, WW and WH.
wait_size() {
  local i g
  for i in $(seq 50); do
    g=$(geometry "$(window)")
    [[ "$g" == *" $1 $2" ]] && { read -r WX WY WW WH <<<"$g"; sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "$3: the window is $g, not $1x$2"
}

# Sends signal $1 and checks that the program ends within 1 s with exit code $2.
signal_ends() {
  local t0 ms rc
  t0=$(date +%s%N)
  kill "-$1" "$PROG_PID"
  while prog_running && (( $(date +%s%N) - t0 < 1000000000 )); do sleep 0.02; done
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  prog_running && fail "SIG$1 did not end the program within 1 s"
  wait "$PROG_PID"; rc=$?; PROG_PID=""
  [[ $rc -eq $2 ]] || fail "SIG$1: exit code $rc, not $2"
  SIGNAL_MS=$ms
}

# 0 while the program runs.
prog_running() { kill -0 "$PROG_PID" 2>/dev/null; }

# Waits up to $1 seconds for the program to end; its exit code lands in PROG_RC.
prog_wait() {
  local i
  for i in $(seq $(( $1 * 10 ))); do
    prog_running || break
    sleep 0.1
  done
  prog_running && fail "the program still runs after $1 s"
  wait "$PROG_PID"; PROG_RC=$?
  PROG_PID=""
}

# A key held down over a few frames, as a person presses it (xdotool key
# presses and releases within one frame), released before the server's
# auto-repeat.
hold_key() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; sleep 0.05; }
click_at() { xdotool mousemove "$1" "$2"; sleep 0.05; xdotool mousedown 1; sleep 0.06; xdotool mouseup 1; sleep 0.05; }
park_pointer() { xdotool mousemove 795 595; sleep 0.1; }
wheel() { local b=$1 n=$2 i; for i in $(seq "$n"); do xdotool click "$b"; sleep 0.03; done; }

# The screen as a PNG in $WORK.
shot() { import -window root "$WORK/$1.png" 2>/dev/null || fail "cannot take a screenshot"; }
# The colour of the pixel X Y of a screenshot, as RRGGBB hex digits.
pixel_of() { convert "$WORK/$1.png" -format "%[hex:p{$2,$3}]" info: 2>/dev/null; }
# Mean brightness 0..1 of a box X Y W H of a screenshot.
mean_of() { convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:mean]' info:; }
# Pixels that differ in the box X Y W H between two screenshots.
diff_of() {
  compare -metric AE \( "$WORK/$1.png" -crop "${5}x${6}+${3}+${4}" +repage \) \
                     \( "$WORK/$2.png" -crop "${5}x${6}+${3}+${4}" +repage \) null: 2>&1 | cut -d' ' -f1
}
# The frame or the inside of one of the screen's areas as the program has
# them (content/format/format.h: kScreenAreas, a row {"NAME", {frame},
# {inside}}): x y w h.
format_h="$(dirname "${BASH_SOURCE[0]}")/../../content/format/format.h"
area_box() {
  local row v at=$2
  row=$(grep -F "{\"$1\"," "$format_h" | sed 's/"[^"]*"//' | grep -o '[0-9]\+' | tr '\n' ' ')
  read -r -a v <<<"$row"
  ((${#v[@]} == 8)) || return 1
  echo "${v[at]} ${v[at + 1]} $((v[at + 2] - v[at] + 1)) $((v[at + 3] - v[at + 1] + 1))"
}
area_inside() { area_box "$1" 4; }
area_frame() { area_box "$1" 0; }
# Awk comparison: less_than A B -> 0 when A < B.
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

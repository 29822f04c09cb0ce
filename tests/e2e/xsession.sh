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
XREQ="${XREQ:-}"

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

# Microseconds of $1 seconds (a whole or decimal number), into US.
to_us() {
  local whole=${1%%.*} part=""
  [[ $1 == *.* ]] && part=${1#*.}
  part="${part}000000"
  US=$((10#${whole:-0} * 1000000 + 10#${part:0:6}))
}
# The clock in microseconds, into NOW_US (bash's own: no process started).
clock_us() { NOW_US=${EPOCHREALTIME//[!0-9]/}; }

# poll_until SECONDS CMD...: runs CMD every 20 ms until it succeeds (0) or
# SECONDS have passed (1, with WAIT_WHY saying so). While the program runs
# (PROG_PID), its end stops the wait at once (1): nothing it draws can come
# any more.
poll_until() {
  local secs=$1 end
  shift
  to_us "$secs"
  clock_us
  end=$((NOW_US + US))
  while :; do
    "$@" && return 0
    if [[ -n "$PROG_PID" ]] && ! prog_running; then
      # Asked once more: what it waits for may have come as it ended (its
      # end, say).
      "$@" && return 0
      WAIT_WHY="the program ended meanwhile ($(x_state))"
      return 1
    fi
    clock_us
    ((NOW_US < end)) || { WAIT_WHY="not within $secs s"; return 1; }
    sleep 0.02
  done
}
# wait_until SECONDS WHAT CMD...: as poll_until, failing the test with WHAT
# (what was waited for) when the wait ends without it. The bounds are tens
# of seconds, for a slow machine; the common path takes a frame or two.
wait_until() {
  local secs=$1 what=$2
  shift 2
  poll_until "$secs" "$@" || fail "waiting for $what: $WAIT_WHY"
}

# Starts Xvfb, of the size $X_SIZE (WxH, default 800x600), on a display
# number it finds free itself (-displayfd: the server takes the first whose
# lock it can make, so two test runs started at once never share one), and
# waits until it answers. -noreset: by default the server resets when its
# last client leaves (a program that ended, or one xdotool call), and a
# client that connects while it resets is turned away; SDL then finds no X
# display and starts its offscreen driver instead, and the program ends.
x_start() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: Xvfb or xdotool not installed"; exit 77; }
  command -v xdpyinfo >/dev/null || { echo "SKIP: xdpyinfo not installed"; exit 77; }
  : >"$WORK/display"
  X_W=${X_SIZE:-800x600}; X_W=${X_W%x*}
  X_H=${X_SIZE:-800x600}; X_H=${X_H#*x}
  # shellcheck disable=SC2086 # X_ARGS: more of the server's options, word by word
  Xvfb -displayfd 3 -screen 0 "${X_W}x${X_H}x24" -nolisten tcp -noreset ${X_ARGS:-} 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  X_PID=$!
  # The number is whole once its line ends.
  x_numbered() { [[ -s "$WORK/display" && -z $(tail -c 1 "$WORK/display") ]] || ! kill -0 "$X_PID" 2>/dev/null; }
  poll_until 30 x_numbered
  if ! kill -0 "$X_PID" 2>/dev/null || [[ ! -s "$WORK/display" ]]; then
    kill "$X_PID" 2>/dev/null; wait "$X_PID" 2>/dev/null; X_PID=""
    echo "SKIP: Xvfb could not be started: $(tail -3 "$WORK/xvfb.log" | tr '\n' ' ')"; exit 77
  fi
  X_DISPLAY=":$(tr -d '\n' <"$WORK/display")"
  export DISPLAY="$X_DISPLAY"
  x_answers() { xdpyinfo >/dev/null 2>&1; }
  wait_until 30 "the X server $X_DISPLAY to answer" x_answers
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
# up to 30 s until it has taken the screen over: it still runs, and the
# root window names its check window (_NET_SUPPORTING_WM_CHECK), which
# carries the manager's name. A manager that ends at its start (evilwm with
# no font it can find, say) fails the test, whose runs would otherwise have
# no window manager at all.
wm_start() {
  command -v xprop >/dev/null || fail "xprop is not installed: cannot see whether $1 runs"
  "$@" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  WM_NAME=""
  wm_named() {
    wm_running || fail "the window manager $1 ended at its start: $(tail -3 "$WORK/wm.log" | tr '\n' ' ')"
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [[ -n "$check" ]] && WM_NAME=$(xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p')
    [[ -n "$WM_NAME" ]]
  }
  wait_until 30 "the window manager $1 to take the screen over" wm_named "$1"
  # It names itself before it handles events: a window mapped meanwhile
  # (the program's, started at once) can stay unmapped for good. A probe
  # window of x-request's own is mapped only once it does.
  if [[ -n "$XREQ" ]]; then
    wait_until 30 "the window manager $1 to map a window" "$XREQ" map-probe
  fi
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
  poll_until "${PROG_START_TIMEOUT:-60}" prog_shown && return 0
  if prog_running; then
    local w states=""
    for w in $(xdotool search --name '^VORTELLA$' 2>/dev/null); do
      states+=" $w $(xwininfo -id "$w" 2>/dev/null | awk '/Map State/ {print $3}')"
    done
    fail "no VORTELLA window on the screen within ${PROG_START_TIMEOUT:-60} s (windows:${states:- none}; the screen's mean brightness $(mean_of shown 0 0 "$X_W" "$X_H"))"
  fi
  wait "$PROG_PID"
  fail "the program ended with exit code $? before its window showed ($(x_state))"
}
# The program's window is mapped and its first picture is in it: the screen
# is not black all over (the intro, the error box and every page draw on it).
prog_shown() {
  local w
  w=$(window)
  [[ -n "$w" ]] && xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  shot shown
  [[ $(mean_of shown 0 0 "$X_W" "$X_H") != 0.000000 ]]
}

# The program's window.
window() { xdotool search --name '^VORTELLA$' 2>/dev/null | head -1; }
# Absolute x, y, width and height of a window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# The program's window's place and size now, into WX, WY, WW and WH (a
# window manager may still be moving it after its size is right).
window_at() { read -r WX WY WW WH <<<"$(geometry "$(window)" 2>/dev/null)"; }
# Waits up to 30 s for the program's window to be $1 x $2 ($3 says when, for
# the failure); its place and size land in WX, WY, WW and WH.
wait_size() {
  sized() { WG=$(geometry "$(window)" 2>/dev/null); [[ "$WG" == *" $1 $2" ]]; }
  poll_until 30 sized "$1" "$2" || fail "$3: the window is $WG, not $1x$2 ($WAIT_WHY)"
  read -r WX WY WW WH <<<"$WG"
}

# A click on the close button of the frame a window manager (openbox) puts
# round the program's window: the title bar's last button, its centre 11
# pixels in from the frame's right edge, halfway down the bar (the bar is
# the frame above the window). The frame and the window are asked again
# until the window sits in the frame below its bar (a slow start may still
# be placing it).
close_button_placed() {
  local frame
  frame=$(xwininfo -tree -id "$(window)" | awk '/Parent window id/ {print $4}')
  read -r FX FY FW FH <<<"$(geometry "$frame")"
  read -r CX CY CW CH <<<"$(geometry "$(window)")"
  ((CY - FY >= 10 && CX >= FX && CX + CW <= FX + FW))
}
click_close_button() {
  poll_until 30 close_button_placed ||
    fail "the frame ($FX,$FY ${FW}x$FH) has no title bar above the window at ($CX,$CY): $WAIT_WHY"
  xdotool mousemove $((FX + FW - 11)) $(((FY + CY) / 2)) click 1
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
prog_ended() { ! prog_running; }
prog_wait() {
  poll_until "$1" prog_ended || fail "the program still runs after $1 s"
  wait "$PROG_PID"; PROG_RC=$?
  PROG_PID=""
}

# A key held down over a few frames, as a person presses it (xdotool key
# presses and releases within one frame), released before the server's
# auto-repeat; a click. The pauses inside are the input's own shape (a
# press lasts a few frames, a release comes before the next press), not
# waits for the program.
hold_key() { xdotool keydown "$1" sleep "${2:-0.1}" keyup "$1" sleep 0.05; }
click_at() { xdotool mousemove "$1" "$2" sleep 0.05 mousedown 1 sleep 0.06 mouseup 1 sleep 0.05; }
# The pointer to the bottom right corner, off every hotspot; callers wait
# for the hotspot's glow to go (wait_still) where a picture must be without.
park_pointer() { xdotool mousemove 795 595; }
wheel() { local b=$1 n=$2 i; for i in $(seq "$n"); do xdotool click "$b" sleep 0.03; done; }

# The screen as a picture in $WORK. With XREQ (the tests' helper,
# x_request.cpp) set before this file is read, x-request takes it as a PPM
# (no compression: quick to take and to read) and compares pictures and
# gives their brightness, so that a wait sees more of the frames; without,
# ImageMagick does, with PNG pictures. PIC is the pictures' file suffix.
if [[ -n "$XREQ" ]]; then
  PIC=ppm
  shot() { "$XREQ" shot "$WORK/$1.ppm" || fail "cannot take a screenshot"; }
  # Mean brightness 0..1 of a box X Y W H of a screenshot.
  mean_of() { "$XREQ" mean "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }
  # Pixels that differ in the box X Y W H between two screenshots.
  diff_of() { local d; d=$("$XREQ" compare "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" "$5" "$6") && echo "${d% *}"; }
  # Rows of the box X Y W H in which two screenshots differ.
  rows_differ() { local d; d=$("$XREQ" compare "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" "$5" "$6") && echo "${d#* }"; }
else
  PIC=png
  shot() { import -window root "$WORK/$1.png" 2>/dev/null || fail "cannot take a screenshot"; }
  mean_of() { convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:mean]' info:; }
  diff_of() {
    compare -metric AE \( "$WORK/$1.png" -crop "${5}x${6}+${3}+${4}" +repage \) \
                       \( "$WORK/$2.png" -crop "${5}x${6}+${3}+${4}" +repage \) null: 2>&1 | cut -d' ' -f1
  }
  rows_differ() { fail "rows_differ wants x-request (XREQ)"; }
fi
# A copy of picture $1 named $2.
keep() { cp "$WORK/$1.$PIC" "$WORK/$2.$PIC"; }
# The colour of the pixel X Y of a screenshot, as RRGGBB hex digits.
pixel_of() { convert "$WORK/$1.$PIC" -format "%[hex:p{$2,$3}]" info: 2>/dev/null; }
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
# The middle of the hotspot whose action begins with the words "$*" ("page
# 2", "page help", "mute", "tune 3", "up") in the record list of the issue
# the program was built from (records.txt: x y w h r g b ACTION...): "x y",
# the point the capture tool's "open PAGE" clicks. ISSUE is that issue's
# folder (issue_of).
hotspot() {
  awk -v want="$*" '
    /^[ \t]*#/ || NF < 8 || $1 !~ /^[0-9]+$/ || $8 ~ /^[0-9]+$/ { next }
    { a = $8; for (i = 9; i <= NF && $i != "#"; i++) a = a " " $i
      if (a == want || index(a, want " ") == 1) { print int($1 + $3 / 2), int($2 + $4 / 2); found = 1; exit } }
    END { exit !found }' "$ISSUE/records.txt" || fail "$ISSUE/records.txt: no hotspot \"$*\""
}
# The rectangles (x y w h, one a line) of every hotspot drawn as a menu entry.
menu_entries() {
  awk '/^[ \t]*#/ || NF < 8 || $1 !~ /^[0-9]+$/ { next }
       $8 == "page" && $10 == "entry" { print $1, $2, $3 + 1, $4 + 1 }' "$ISSUE/records.txt"
}
# The issue folder the program $1 was built from (issue-folder.txt in its
# build folder), into ISSUE.
issue_of() {
  ISSUE="$(cat "$(dirname "$(dirname "$1")")/issue-folder.txt")" || fail "no issue-folder.txt beside the program's build"
  [[ -f "$ISSUE/records.txt" ]] || fail "$ISSUE: no records.txt"
}

# Waits on the screen. A picture "now" is taken again and again until its
# box (x y w h, the rest of the arguments) differs from picture $3
# (wait_change) or equals it (wait_same), up to $1 s; failing names $2.
# poll_change is wait_change that returns 1 rather than failing.
box_differs() { shot now; [[ $(diff_of "$1" now "${@:2}") -gt 0 ]]; }
box_equals() { shot now; [[ $(diff_of "$1" now "${@:2}") -eq 0 ]]; }
wait_change() { wait_until "$1" "$2" box_differs "${@:3}"; }
wait_same() { wait_until "$1" "$2" box_equals "${@:3}"; }
poll_change() { poll_until "$1" box_differs "${@:2}"; }
# wait_still SECONDS WHAT BOX...: until two pictures in a row are the same
# in the boxes (x y w h each) while frames were drawn between them, so nothing in it moves any
# more (a wipe, a glow fading, a scroll running out); the later picture is
# "now". In the magazine the ticker moves in every frame: FRAME_BOX (the
# ticker's inside, set by the tests of the magazine) tells that frames were
# drawn; without one, three pictures in a row must agree. STILL_ROWS rows
# of the box may differ (default 0: a page's rules change colour in every
# frame), in STILL_PAIRS pairs in a row (default 1) that span STILL_MS ms at
# least (default 0).
box_still() {
  shot now
  local d
  clock_us
  if [[ -s "$WORK/still.$PIC" ]]; then
    d=0
    local -a b=("$@")
    local i one
    for ((i = 0; i + 3 < ${#b[@]}; i += 4)); do
      if ((${STILL_ROWS:-0})); then one=$(rows_differ still now "${b[@]:i:4}"); else one=$(diff_of still now "${b[@]:i:4}"); fi
      [[ $one =~ ^[0-9]+$ ]] || one=-1
      ((one < 0 || d < 0)) && d=-1 || d=$((d + one))
    done
    if ((d >= 0 && d <= ${STILL_ROWS:-0})) &&
       [[ -z "${FRAME_BOX:-}" || $(diff_of still now $FRAME_BOX) -gt 0 ]]; then
      STILL_RUN=$((STILL_RUN + 1))
    else
      STILL_RUN=0
    fi
  fi
  # The run starts at the picture after which nothing changed.
  ((STILL_RUN == 0)) && STILL_SINCE=$NOW_US
  keep "now" "still"
  local need=2
  [[ -n "${FRAME_BOX:-}" ]] && need=${STILL_PAIRS:-1}
  ((STILL_RUN >= need && NOW_US - STILL_SINCE >= ${STILL_MS:-0} * 1000))
}
wait_still() {
  rm -f "$WORK/still.$PIC"; STILL_RUN=0
  wait_until "$1" "$2 to stand still" box_still "${@:3}"
}
# The magazine's page area (PAGE, x y w h) stands still but for its rules,
# which change colour in every frame (a row each): three pairs of pictures
# in a row over 150 ms at least, nine frames, in which a running wipe
# uncovers 36 rows from the top and from the bottom, more than blank lines
# hold. page_moved: it differs from picture $1 in more rows than rules.
page_still() { STILL_ROWS=4 STILL_PAIRS=3 STILL_MS=150 wait_still "$1" "$2" $PAGE; }
page_moved() { shot now; (($(rows_differ "$1" now $PAGE) > 4)); }
# The magazine's title plate as the capture tool (CAPTURE) draws it, into
# the picture "magazine": on the screen it tells the magazine from the intro
# (magazine_shown), whose picture is another there.
magazine_ref() {
  cat >"$WORK/magazine.script" <<'SCRIPT'
at 20 click 400 300
at 60 capture magazine.png
limit 70
SCRIPT
  "$CAPTURE" "$WORK/magazine.script" --out "$WORK" >"$WORK/capture.log" 2>&1 ||
    fail "the capture tool failed: $(cat "$WORK/capture.log")"
  [[ $PIC == png ]] || convert "$WORK/magazine.png" -depth 8 "$WORK/magazine.ppm" ||
    fail "cannot read the capture tool's picture"
  PLATE=$(area_frame "the title plate") || fail "no title plate in $format_h"
}
magazine_shown() { shot now; [[ $(diff_of magazine now $PLATE) == 0 ]]; }
# Frames are drawn: the box (the rest of the arguments) of the picture
# changes, waited for up to $1 s ($2 names the wait).
frames_drawn() { shot drawn; wait_change "$1" "$2" drawn "${@:3}"; }

# Awk comparison: less_than A B -> 0 when A < B.
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

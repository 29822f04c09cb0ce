#!/usr/bin/env bash
# The performance figures of the README, as Markdown:
#  - the real program (SDL backend) under Xvfb, at 800x600 and at 1920x1080:
#    presents per second and the process's CPU share (all its threads) over
#    5 s in the intro and 5 s in the reader, and its resident memory;
#  - the start-up time from exec to the first presented frame at 800x600
#    (median of 7 starts);
#  - headless, the cost of each whole frame kind as a ratio to a plain copy of
#    480000 words, measured in the same run (bench_frames, medians of 5
#    repetitions): with the headless present, and as shown through a window
#    surface without a GPU;
#  - the software present alone at the usual screen sizes (bench_present).
#   bench/figures/figures.sh [BUILD_DIR]      (default build/release, configured
#   with -DVORTELLA_FRAME_COUNTER=ON: scripts/setup.sh release -DVORTELLA_FRAME_COUNTER=ON)
# Each Xvfb takes whichever display number is free (-displayfd). Presents
# are counted by the SDL backend into the file named by VORTELLA_FRAME_COUNTER
# (64-bit words: presents, the first present's CLOCK_REALTIME ns, passes); the CPU
# time comes from /proc/PID/stat.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build/release}" && pwd)"
prog="$build/app/vortella"
bench="$build/bench/figures/bench_frames"
present="$build/bench/display/bench_present"
[[ -x "$prog" && -x "$bench" && -x "$present" ]] || { echo "build $build first (vortella, bench_frames, bench_present)"; exit 1; }
grep -q '^VORTELLA_FRAME_COUNTER:BOOL=ON' "$build/CMakeCache.txt" ||
  { echo "$build counts no presents: configure it with -DVORTELLA_FRAME_COUNTER=ON"; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
. "$here/tests/e2e/xsession.sh"   # click_at, park_pointer; its clean-up stops what runs at exit
counter="$WORK/frames"
hz=$(getconf CLK_TCK)

# An Xvfb of the size $1 (WxH) on a free display: the server picks the
# number and writes it to the pipe.
x_start_free() {
  [[ -n "$X_PID" ]] && { kill "$X_PID" 2>/dev/null; wait "$X_PID" 2>/dev/null; X_PID=""; }
  local pipe="$WORK/displayfd" n=""
  rm -f "$pipe"; mkfifo "$pipe"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$pipe" >"$WORK/xvfb.log" 2>&1 &
  X_PID=$!
  read -r -t 10 n <"$pipe" || { echo "Xvfb did not start"; exit 1; }
  X_DISPLAY=":$n"; export DISPLAY="$X_DISPLAY"
}

presents() { od -An -t u8 -N 8 "$counter" 2>/dev/null | tr -d ' '; }
first_ns() { od -An -t u8 -j 8 -N 8 "$counter" 2>/dev/null | tr -d ' '; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$PROG_PID/stat"; }
stop_prog() { kill -KILL "$PROG_PID" 2>/dev/null; wait "$PROG_PID" 2>/dev/null; PROG_PID=""; }

start_counted() {
  rm -f "$counter"
  local t0; t0=$(date +%s%N)
  VORTELLA_FRAME_COUNTER="$counter" SDL_AUDIODRIVER=dummy "$prog" >/dev/null 2>&1 &
  PROG_PID=$!
  local i
  for i in $(seq 300); do
    [[ -s "$counter" && "$(presents)" -gt 0 ]] && break
    sleep 0.01
  done
  STARTUP_US=$(( ($(first_ns) - t0) / 1000 ))
}

# Presents per second and CPU share (percent of one core) over $1 seconds.
measure() {
  local c0 t0 p0 c1 t1 p1
  c0=$(presents); p0=$(cpu_ticks); t0=$(date +%s%N)
  sleep "$1"
  c1=$(presents); p1=$(cpu_ticks); t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v p=$((p1 - p0)) -v t=$((t1 - t0)) -v hz="$hz" \
      'BEGIN { printf "%.1f %.0f%%\n", c / (t / 1e9), 100 * (p / hz) / (t / 1e9) }'
}

# One table row per part of the run at the screen size $1.
run_at() {
  x_start_free "$1"
  start_counted
  sleep 1
  local fps cpu rss
  read -r fps cpu < <(measure 5)
  rss=$(awk '/VmRSS/ { printf "%.0f MB", $2 / 1024 }' "/proc/$PROG_PID/status")
  echo "| intro, $1 | $fps | $cpu | $rss |"
  local w=${1%x*} h=${1#*x}
  click_at $((w / 2)) $((h / 2))
  park_pointer
  sleep 2
  read -r fps cpu < <(measure 5)
  rss=$(awk '/VmRSS/ { printf "%.0f MB", $2 / 1024 }' "/proc/$PROG_PID/status")
  echo "| reader, $1 | $fps | $cpu | $rss |"
  stop_prog
}

x_start_free 800x600
starts=()
for i in 1 2 3 4 5 6 7; do start_counted; starts+=("$STARTUP_US"); stop_prog; done
startup_ms=$(printf '%s\n' "${starts[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.0f", a[int((NR + 1) / 2)] / 1000 }')
# Not in a command substitution: its subshell would keep the servers it
# starts from the clean-up.
run_at 800x600 >"$WORK/rows.txt"
run_at 1920x1080 >>"$WORK/rows.txt"
rows=$(cat "$WORK/rows.txt")

# Medians of 5 repetitions, in ns, by benchmark name.
medians() {
  "$1" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '{ gsub(/"/, "") } $1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); unit = $5
               print name, $3 * (unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1) }'
}
medians "$bench" >"$WORK/frames.txt" || { echo "bench_frames failed"; exit 1; }
medians "$present" >"$WORK/present.txt" || { echo "bench_present failed"; exit 1; }
frames=$(awk '
  { t[$1] = $2 }
  END {
    base = t["BM_PlainFrameCopy"]
    printf "| plain copy of 480000 words (the yardstick) | %.0f µs | 1.0 | | |\n", base / 1e3
    split("BM_IntroFrame BM_ReaderFrameAtRest BM_ReaderFrameScrolling BM_ReaderFrameWipe", key, " ")
    split("intro frame|reader frame at rest|reader frame, page scrolling|reader frame in a wipe", label, "|")
    for (i = 1; i <= 4; i++) {
      k = key[i]; s = k "Shown/800/600"; l = k "Shown/1920/1080"
      printf "| %s | %.0f µs | %.1f | %.1f | %.1f |\n", label[i], t[k] / 1e3, t[k] / base, t[s] / base, t[l] / base
    }
  }' "$WORK/frames.txt")
scaling=$(awk '
  { t[$1] = $2 }
  END {
    base = t["BM_PlainFrameCopy"]
    split("800/600 1366/768 1920/1080 1600/1200 640/480", size, " ")
    split("800x600 (as it is)|1366x768 (sharp, 1024x768)|1920x1080 (sharp, 1440x1080)|1600x1200 (twice)|640x480 (area shrink)", label, "|")
    for (i = 1; i <= 5; i++) {
      w = t["BM_ScaleWholeFrame/" size[i]]; r = t["BM_PresentReaderAtRest/" size[i]]
      printf "| %s | %.0f µs | %.1f | %s |\n", label[i], w / 1e3, w / base, r ? sprintf("%.1f", r / base) : ""
    }
  }' "$WORK/present.txt")

cat <<TABLE
Under Xvfb (24-bit, no window manager, no GPU, SDL's dummy audio), $(nproc) cores:

| | presents per second | CPU share of one core, all threads | resident |
|---|---|---|---|
$rows

Start-up, exec to the first presented frame: $startup_ms ms (median of 7).

Headless, whole frames (medians of 5 repetitions); as ratios to the copy,
with the headless present (a copy of the picture, the check of its row marks
and the frame's audio), and
as shown through a window surface (the marked rows compared with the last picture,
the changed ones scaled):

| frame | time | ratio | shown at 800x600 | shown at 1920x1080 |
|---|---|---|---|---|
$frames

The software present alone (medians of 5 repetitions, ratios to the copy):

| screen | whole picture | ratio | a reader frame at rest |
|---|---|---|---|
$scaling
TABLE

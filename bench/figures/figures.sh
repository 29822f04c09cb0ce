#!/usr/bin/env bash
# The performance figures of the README, as a Markdown table:
#  - the real program (SDL backend) under Xvfb at 800x600: presents per second
#    and the process's CPU share over 5 s in the intro and 5 s in the reader,
#    and the start-up time from exec to the first presented frame (median of
#    5 starts);
#  - headless, the cost of each whole frame kind as a ratio to a plain copy of
#    480000 words (bench_frames, medians of 5 repetitions).
#   bench/figures/figures.sh [BUILD_DIR]      (default build/release)
# Presents are counted by the SDL backend into the file named by
# VORTELLA_FRAME_COUNTER (two 64-bit words: presents, first present's
# CLOCK_REALTIME ns); the CPU time comes from /proc/PID/stat.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build/release}" && pwd)"
prog="$build/app/vortella"
bench="$build/bench/figures/bench_frames"
[[ -x "$prog" && -x "$bench" ]] || { echo "build $build first (vortella, bench_frames)"; exit 1; }
. "$here/tests/e2e/xsession.sh"
x_start
counter="$WORK/frames"
hz=$(getconf CLK_TCK)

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
  for i in $(seq 200); do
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

starts=()
for i in 1 2 3 4 5; do start_counted; starts+=("$STARTUP_US"); stop_prog; done
startup_ms=$(printf '%s\n' "${starts[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.0f", a[int((NR + 1) / 2)] / 1000 }')

start_counted
sleep 1
read -r intro_fps intro_cpu < <(measure 5)
click_at 400 300
park_pointer
sleep 2
read -r reader_fps reader_cpu < <(measure 5)
stop_prog

"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_format=csv >"$WORK/bench.csv" 2>/dev/null || { echo "bench_frames failed"; exit 1; }
table=$(awk -F, '
  { gsub(/"/, "") }
  $1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); unit = $5
                    t[name] = $3 * (unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1) }
  END {
    base = t["BM_PlainFrameCopy"]
    printf "| plain copy of 480000 words (the yardstick) | %.0f µs | 1.0 |\n", base / 1e3
    split("BM_IntroFrame BM_ReaderFrameAtRest BM_ReaderFrameScrolling BM_ReaderFrameWipe", key, " ")
    split("intro frame|reader frame at rest|reader frame, page scrolling|reader frame in a wipe", label, "|")
    for (i = 1; i <= 4; i++) printf "| %s | %.0f µs | %.1f |\n", label[i], t[key[i]] / 1e3, t[key[i]] / base
  }' "$WORK/bench.csv")

cat <<TABLE
Under Xvfb (800x600x24, no window manager, SDL's dummy audio), $(nproc) cores:

| | presents per second | CPU share of one core |
|---|---|---|
| intro | $intro_fps | $intro_cpu |
| reader | $reader_fps | $reader_cpu |

Start-up, exec to the first presented frame: $startup_ms ms (median of 5).

Headless, whole frames (medians of 5 repetitions):

| frame | time | ratio to the copy |
|---|---|---|
$table
TABLE

#!/usr/bin/env bash
# The editor's loop from a save to its picture, with the live preview under
# Xvfb, on a scratch copy of the issue: ten saves each of a page, the ticker
# and a score (each save a new line, or a new tempo), each timed twice: by
# the preview's own report (the file's modification time to the first
# present after the round) and, for the page, from outside (the save to the
# end of the first screenshot whose view differs from the one before it; the
# ticker moves by itself and a score's change is heard, not seen). Beside
# them, the same page save the way it went before the preview: the program
# built again for that issue (cmake --build of a build made for the scratch
# copy, once configured), its start not counted. Medians, and each as a
# ratio to that rebuild.
#   bench/figures/preview-loop.sh [BUILD_DIR]    (default build/release)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build/release}" && pwd)"
preview="$build/tools/preview/vortella-preview"
[[ -x "$preview" ]] || { echo "build $build first (vortella-preview)"; exit 1; }
. "$here/tests/e2e/xsession.sh"
issue="$(cat "$build/issue-folder.txt")"
scratch="$WORK/issue"
cp -r "$issue" "$scratch"

read -r vx vy vw vh <<<"$(area_inside "the page view")"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# Times from now until a screenshot's box X Y W H differs from the picture
# before ($1); prints the milliseconds.
until_changed() {
  local before=$1 t0=$2 n=0
  shift 2
  while :; do
    shot "m$n"
    [[ "$(diff_of "m$n" "$before" "$@")" != 0 ]] && { echo $(($(now_ms) - t0)); return; }
    (($(now_ms) - t0 > 5000)) && { echo 5000; return; }
    n=$((n + 1))
  done
}

x_start
prog_start "$preview" "$scratch" --page 1 --line 0
xdotool mousemove 5 595
sleep 1
page="$scratch/pages/$(grep '^page ' "$scratch/magazine.txt" | head -1 | sed 's/^page \([^ ]*\) .*/\1/').txt"
tune="$scratch/music/$(sed -n 's/^tune //p' "$scratch/magazine.txt" | head -1).score"
tempo=$(grep -m1 '^tempo ' "$tune" | cut -d' ' -f2)
declare -A outside
for kind in page ticker score; do
  for i in $(seq 10); do
    sleep 0.4
    shot before
    t0=$(now_ms)
    case $kind in
      page) sed -i "3s/.*/ The line of save $i, for the preview's measure./" "$page"
            outside[$kind]+="$(until_changed before "$t0" "$vx" "$vy" "$vw" 40) " ;;
      ticker) sed -i "1s/.*/{W}Save $i of the ticker for the preview's measure, one piece of the ticker text./" "$scratch/ticker.txt"
              sleep 0.6 ;;
      score) sed -i "0,/^tempo .*/s//tempo $((tempo + i))/" "$tune"; sleep 0.6 ;;
    esac
  done
done
prog_running || fail "the preview ended"
xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
for _ in $(seq 50); do prog_running || break; sleep 0.1; done
own=$(grep -o 'on the screen [0-9]* ms' "$WORK/prog.log" | grep -o '[0-9]*')
own_page=$(sed -n 1,10p <<<"$own" | median)
own_ticker=$(sed -n 11,20p <<<"$own" | median)
own_score=$(sed -n 21,30p <<<"$own" | median)
out_page=$(tr ' ' '\n' <<<"${outside[page]}" | grep . | median)

# The baseline: the program built again after the same page save.
base="$here/build/preview-baseline"
if [[ ! -f "$base/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$base" -DCMAKE_BUILD_TYPE=Release -DVORTELLA_TESTS=OFF -DVORTELLA_BENCH=OFF \
    -DVORTELLA_ISSUE="$here/build/preview-baseline-issue" >/dev/null 2>&1 || true
fi
rm -rf "$here/build/preview-baseline-issue"
cp -r "$issue" "$here/build/preview-baseline-issue"
cmake -S "$here" -B "$base" -DVORTELLA_ISSUE="$here/build/preview-baseline-issue" >/dev/null
cmake --build "$base" -j "$(nproc)" --target vortella >/dev/null
rebuilds=""
bpage="$here/build/preview-baseline-issue/pages/$(basename "$page")"
for i in $(seq 10); do
  sed -i "3s/.*/ The line of rebuild $i, for the preview's measure./" "$bpage"
  t0=$(now_ms)
  cmake --build "$base" -j "$(nproc)" --target vortella >/dev/null
  rebuilds+="$(($(now_ms) - t0)) "
done
rebuild=$(tr ' ' '\n' <<<"$rebuilds" | grep . | median)
ratio() { awk -v a="$1" -v b="$rebuild" 'BEGIN { printf "%.3f", a / b }'; }
echo "| save of | the preview's own report (median of 10) | seen from outside (median of 10) | ratio to the rebuild (outside where there is one) |"
echo "|---|---|---|---|"
echo "| a page | $own_page ms | $out_page ms | $(ratio "$out_page") |"
echo "| the ticker | $own_ticker ms | - | $(ratio "$own_ticker") |"
echo "| a score (composed, replayed) | $own_score ms | - | $(ratio "$own_score") |"
echo "| baseline: the program rebuilt after a page save (its start, intro, click and wipe not counted) | | $rebuild ms | 1 |"

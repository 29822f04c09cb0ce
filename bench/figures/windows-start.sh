#!/usr/bin/env bash
# The Windows edition's start under wine64 on Xvfb (800x600, no window
# manager, SDL's disk audio), beside the Linux program's on the same server:
# the pictures presented in each of the first 3 s after the first one, and
# the longest gap between two presents in them (the counter is read every
# few milliseconds, so a gap is known to within one reading), and the time
# from the start to the first picture; medians of STARTS starts each.
#   bench/figures/windows-start.sh EXE LINUX_PROG [STARTS]   (default 5)
# EXE: a vortella.exe counting its presents
# (VORTELLA_FRAME_COUNTER_BUILD=ON scripts/build-windows.sh), LINUX_PROG: the
# Linux program built with -DVORTELLA_FRAME_COUNTER=ON. The wine prefix is a
# copy of the one scripts/test-windows.sh keeps in the cache.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
(($# >= 2)) || { echo "usage: $0 EXE LINUX_PROG [STARTS]"; exit 2; }
exe="$(realpath "$1")" linux="$(realpath "$2")" starts="${3:-5}"
[[ -f "$exe" && -x "$linux" ]] || { echo "no $1 or no $2"; exit 1; }
grep -qa VORTELLA_FRAME_COUNTER "$exe" || { echo "$1 counts no presents"; exit 1; }
grep -qa VORTELLA_FRAME_COUNTER "$linux" || { echo "$2 counts no presents"; exit 1; }
. "$here/scripts/lib-sources.sh"  # $VORTELLA_CACHE
pristine="$VORTELLA_CACHE/windows-x64/wine-prefix"
[[ -f "$pristine/system.reg" ]] || { echo "no wine prefix in $pristine: run scripts/test-windows.sh once"; exit 1; }
. "$here/tests/e2e/xsession.sh"  # $WORK, x_start; its clean-up stops what runs at exit
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cp -a "$pristine" "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null; x_cleanup' EXIT
x_start
counter="$WORK/frames"

# The counter's words 0 (presents) and 1 (the first present's system clock, ns).
words() { od -An -t u8 -N 16 "$counter" 2>/dev/null; }

# One start of "$@": prints the presents in each of the first 3 s after the
# first present, the longest gap in them and the time to the first, in ms.
one_start() {
  rm -f "$counter"
  local started; started=$(date +%s%N)
  (cd "$WORK" && VORTELLA_FRAME_COUNTER="$counter" SDL_AUDIODRIVER=disk exec "$@" >"$WORK/prog.log" 2>&1) &
  PROG_PID=$!
  local n=0 first=0
  for _ in $(seq 6000); do
    read -r n first < <(words) && ((n > 0)) && break
    sleep 0.01
  done
  ((n > 0)) || { echo "FAIL: no picture presented within 60 s"; exit 1; }
  local now last=$first count=$n gap=0 s1=0 s2=0 s3=0
  while :; do
    now=$(date +%s%N)
    read -r n _ < <(words) || continue
    if ((n != count)); then
      ((now - last > gap)) && gap=$((now - last))
      last=$now count=$n
    fi
    ((now - first < 1000000000)) && s1=$n
    ((now - first < 2000000000)) && s2=$n
    ((now - first < 3000000000)) || break
    s3=$n
    sleep 0.002
  done
  kill -KILL "$PROG_PID" 2>/dev/null
  wait "$PROG_PID" 2>/dev/null
  PROG_PID=""
  "$wineserver" -k 2>/dev/null
  echo "$s1 $((s2 - s1)) $((s3 - s2)) $((gap / 1000000)) $(((first - started) / 1000000))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The medians of each column of the starts' lines.
medians() {
  local file="$1" c out=""
  for c in 1 2 3 4 5; do out+="$(cut -d' ' -f"$c" "$file" | median) "; done
  echo "${out% }"
}

for what in linux windows; do
  : >"$WORK/$what"
  for _ in $(seq "$starts"); do
    if [[ $what == linux ]]; then one_start "$linux" >>"$WORK/$what"
    else one_start "$wine" "$exe" >>"$WORK/$what"; fi
  done
done
read -r l1 l2 l3 lgap lfirst <<<"$(medians "$WORK/linux")"
read -r w1 w2 w3 wgap wfirst <<<"$(medians "$WORK/windows")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "| medians of $starts starts | 1st s | 2nd s | 3rd s | longest gap | first picture |"
echo "|---|---|---|---|---|---|"
echo "| Linux program (baseline) | $l1 | $l2 | $l3 | $lgap ms | $lfirst ms |"
echo "| $(basename "$exe") under wine | $w1 | $w2 | $w3 | $wgap ms | $wfirst ms |"
echo "| ratio | $(ratio "$w1" "$l1") | $(ratio "$w2" "$l2") | $(ratio "$w3" "$l3") | $(ratio "$wgap" "$lgap") |" \
  "$(ratio "$wfirst" "$lfirst") |"

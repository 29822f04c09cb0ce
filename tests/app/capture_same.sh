#!/usr/bin/env bash
# The capture tool writes the same PNG from the same script on two runs.
set -euo pipefail
capture="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script" <<'SCRIPT'
time 21:45:30
at 20 click 400 300
at 60 move 150 85
at 90 capture first.png
at 150 wheel -1
at 200 capture second.png
limit 210
SCRIPT
for run in a b; do
  mkdir "$work/$run"
  "$capture" "$work/script" --out "$work/$run" >/dev/null
done
for f in first.png second.png; do
  [[ -s "$work/a/$f" ]] || { echo "no $f written"; exit 1; }
  cmp "$work/a/$f" "$work/b/$f" || { echo "$f differs between two runs"; exit 1; }
done
"$capture" --help | grep -q "usage: vortella-capture"
echo "capture: identical pictures on two runs"

# "open 5" is a click on the hotspot that opens page 5 (entry 05 of the
# menu), at its middle: the same picture as that click (the row from the
# issue the tool was built from; page 2 for an issue of fewer pages).
issue="$(cat "$(dirname "$(dirname "$(dirname "$capture")")")/issue-folder.txt")"
row() { awk -v n="$1" '$8 == "page" && $9 == n {print $1, $2, $3, $4; exit}' "$issue/records.txt"; }
n=5
[[ -n "$(row $n)" ]] || n=2
read -r x y w h < <(row $n)
[[ -n "$h" ]] || { echo "no hotspot row opens page $n in $issue/records.txt"; exit 1; }
for how in "open $n" "click $((x + w / 2)) $((y + h / 2))" "move $((x + w / 2)) $((y + h / 2))"; do
  dir="$work/${how%% *}"
  mkdir "$dir"
  printf 'at 20 click 400 300\nat 200 %s\nat 400 capture page.png\nlimit 410\n' "$how" >"$work/open.script"
  "$capture" "$work/open.script" --out "$dir" >/dev/null
done
cmp "$work/open/page.png" "$work/click/page.png" || { echo "open $n differs from a click on its hotspot"; exit 1; }
cmp -s "$work/open/page.png" "$work/move/page.png" && { echo "open $n did not change the page"; exit 1; }
echo "capture: open $n gives the picture of a click on page $n's hotspot"

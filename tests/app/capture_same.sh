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

#!/usr/bin/env bash
# The reader's files call one another without a circle: file X (X.cpp and
# X.h) reaching file Y through an include of reader/Y.h is an edge X -> Y,
# and tsort finds any loop among the edges (and names its files).
#   tests/reader/no_circle.sh READER_FOLDER
set -euo pipefail
dir="$1"
edges=""
for f in "$dir"/*.cpp "$dir"/*.h; do
  from="$(basename "${f%.*}")"
  edges+="$from $from"$'\n'
  while read -r to; do
    [[ "$to" == "$from" ]] || edges+="$from $to"$'\n'
  done < <(sed -n 's|^#include "reader/\([a-z_]*\)\.h".*|\1|p' "$f")
done
if ! report="$(printf '%s' "$edges" | tsort 2>&1 >/dev/null)" || [[ -n "$report" ]]; then
  echo "reader files in a circle of includes:"
  echo "$report"
  exit 1
fi
echo "reader: $(ls "$dir"/*.cpp | wc -l) files, no circle"

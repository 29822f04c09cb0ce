#!/usr/bin/env bash
# Files call one another without a circle, and so do folders: within the
# folders named, file D/X (X.cpp and X.h) reaching file E/Y through an
# include of "E/Y.h" is an edge D/X -> E/Y, and folder D reaching folder E
# an edge D -> E; tsort finds any loop among either (and names its files or
# folders). Includes of other folders are not counted.
#   tests/reader/no_circle.sh SOURCE FOLDER...
set -euo pipefail
src="$1"
shift
files="" folders=""
for d in "$@"; do
  for f in "$src/$d"/*.cpp "$src/$d"/*.h; do
    [[ -e "$f" ]] || continue
    from="$d/$(basename "${f%.*}")"
    files+="$from $from"$'\n'
    while read -r to; do
      to_folder="${to%%/*}"
      [[ " $* " == *" $to_folder "* ]] || continue
      [[ "$to" == "$from" ]] || files+="$from $to"$'\n'
      [[ "$to_folder" == "$d" ]] || folders+="$d $to_folder"$'\n'
    done < <(sed -n 's|^#include "\([a-z_]*/[a-z_0-9]*\)\.h".*|\1|p' "$f")
  done
done
fail=0
if ! report="$(printf '%s' "$files" | tsort 2>&1 >/dev/null)" || [[ -n "$report" ]]; then
  echo "files in a circle of includes:"
  echo "$report"
  fail=1
fi
if ! report="$(printf '%s' "$folders" | sort -u | tsort 2>&1 >/dev/null)" || [[ -n "$report" ]]; then
  echo "folders in a circle of includes:"
  echo "$report"
  fail=1
fi
((fail == 0)) && echo "$*: $(printf '%s' "$files" | cut -d' ' -f1 | sort -u | wc -l) files, $(printf '%s' "$folders" | sort -u | wc -l) ties between folders, no circle"
exit $fail

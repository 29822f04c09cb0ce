#!/usr/bin/env bash
# Files use one another without a circle, and so do folders: within the
# folders named (with their subfolders), file D/X (X.cpp and X.h) reaching
# file E/Y through an include of "E/Y.h" is an edge D/X -> E/Y, and folder D
# reaching folder E an edge D -> E; tsort finds any loop among either (and
# names its files or folders). Includes of other folders are not counted.
# With --layers, the folders' layers from the top down, each layer's folders
# together ("tools platform > app > reader intro > ..."): a folder may use
# only folders of the layers under its own; a folder the layers name but
# the list does not is not read, but a use of it counts.
#   tests/reader/no_circle.sh SOURCE FOLDER... [--layers LAYERS]
set -euo pipefail
src="$1"
shift
folders_named=() layers=""
while (($#)); do
  if [[ "$1" == --layers ]]; then
    layers="$2"
    shift 2
  else
    folders_named+=("$1")
    shift
  fi
done
declare -A layer_of=()
if [[ -n "$layers" ]]; then
  rank=0
  for word in $layers; do
    if [[ "$word" == ">" ]]; then
      rank=$((rank + 1))
    else
      layer_of[$word]=$rank
    fi
  done
  for d in "${folders_named[@]}"; do
    [[ -n "${layer_of[$d]+x}" ]] || { echo "--layers does not place folder $d"; exit 2; }
  done
fi
files="" folders="" upward=""
for d in "${folders_named[@]}"; do
  while IFS= read -r f; do
    rel="${f#"$src"/}"
    from="${rel%.*}"
    files+="$from $from"$'\n'
    while read -r to; do
      to_folder="${to%%/*}"
      [[ " ${folders_named[*]} " == *" $to_folder "* || -n "${layer_of[$to_folder]+x}" ]] || continue
      [[ "$to" == "$from" ]] || files+="$from $to"$'\n'
      [[ "$to_folder" == "$d" ]] && continue
      folders+="$d $to_folder"$'\n'
      if [[ -n "$layers" ]] && ((layer_of[$to_folder] <= layer_of[$d])); then
        upward+="  $rel uses $to.h: $to_folder is not under $d"$'\n'
      fi
    done < <(sed -n 's|^#include "\([a-z_]*/[a-z_0-9/]*\)\.h".*|\1|p' "$f")
  done < <(find "$src/$d" \( -name '*.cpp' -o -name '*.h' \) | sort)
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
if [[ -n "$upward" ]]; then
  echo "folders that use a folder of their own layer or one above:"
  printf '%s' "$upward"
  fail=1
fi
((fail == 0)) && echo "${folders_named[*]}: $(printf '%s' "$files" | cut -d' ' -f1 | sort -u | wc -l) files, $(printf '%s' "$folders" | sort -u | wc -l) ties between folders, no circle${layers:+, every tie downwards}"
exit $fail

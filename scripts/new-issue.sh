#!/usr/bin/env bash
# Makes the next issue from the last: copies an issue folder to FOLDER and
# moves its issue file (magazine.txt) on: "number" by one, "month" and
# "charts" by one month each (December 2026 to January 2027). Then prints
# what is left to write (the lines that still name the old issue's month or
# number, the charts' new month, the intro, the ticker, the tunes) and the
# commands that build, test and package the new issue.
#   scripts/new-issue.sh [--from issues/OLD] issues/NEW
# The issue copied is the one --from names, else the newest under issues/
# (the latest "month" of their issue files). FOLDER must not exist; the copy
# is made in a temporary folder beside it and renamed to it only when whole,
# so a refusal or a failure leaves nothing behind.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: scripts/new-issue.sh [--from issues/OLD] issues/NEW" >&2; exit 2; }
from=""
target=""
while (($#)); do
  case "$1" in
    --from) (($# >= 2)) || usage; from="$2"; shift 2 ;;
    --from=*) from="${1#--from=}"; shift ;;
    -*) echo "new-issue: unknown option $1" >&2; usage ;;
    *) [[ -z $target ]] || usage; target="$1"; shift ;;
  esac
done
[[ -n $target ]] || usage
target="${target%/}"

months=(January February March April May June July August September October November December)

# KEY's value in the issue file FILE into $value and its line into $line, as
# the build reads it (cmake/IssuePackage.cmake): "KEY = VALUE" at a line's
# start, once; a CR before the line end and a byte order mark are no part of
# it. A key missing or given twice: "FILE:LINE: reason", and false.
issue_key() {
  local file="$1" key="$2" found
  found="$(LC_ALL=C awk -v key="$key" '
    NR == 1 { sub(/^\xef\xbb\xbf/, "") }
    { sub(/\r$/, "") }
    index($0, key " = ") == 1 { print NR "\t" substr($0, length(key) + 4) }
    END { print "end\t" NR }' "$file")"
  local hits last
  hits="$(grep -v '^end' <<<"$found" || true)"
  last="$(sed -n 's/^end\t//p' <<<"$found")"
  if [[ -z $hits ]]; then
    echo "$file:$last: no \"$key = ...\" line" >&2
    return 1
  fi
  if (($(wc -l <<<"$hits") > 1)); then
    echo "$file:$(sed -n '2s/\t.*//p' <<<"$hits"): $key again (line $(sed -n '1s/\t.*//p' <<<"$hits") gives it)" >&2
    return 1
  fi
  line="${hits%%$'\t'*}"
  value="${hits#*$'\t'}"
}

# KEY's month (YYYY-MM) into $year and $month (1..12).
issue_month() {
  issue_key "$1" "$2" || return 1
  if [[ ! $value =~ ^(19[89][0-9]|2[0-9][0-9][0-9])-(0[1-9]|1[0-2])$ ]]; then
    echo "$1:$line: $2 is a month as YYYY-MM (2026-12), not \"$value\"" >&2
    return 1
  fi
  year=${BASH_REMATCH[1]}
  month=$((10#${BASH_REMATCH[2]}))
}

# The month after YEAR MONTH, as YYYY-MM.
next_month() {
  local y=$1 m=$(($2 + 1))
  ((m > 12)) && m=1 && y=$((y + 1))
  printf '%04d-%02d' "$y" "$m"
}

# The issue copied: --from, else the one of the latest month under issues/.
if [[ -z $from ]]; then
  best=""
  for dir in "$here"/issues/*/; do
    dir="${dir%/}"
    [[ -f $dir/magazine.txt ]] || continue
    issue_month "$dir/magazine.txt" month 2>/dev/null || continue
    key=$((year * 12 + month))
    if [[ -z $best ]] || ((key > best)); then best=$key && from="$dir"; fi
  done
  [[ -n $from ]] || { echo "new-issue: no issue under $here/issues/ to start from (name one with --from)" >&2; exit 1; }
fi
from="${from%/}"
[[ -d $from ]] || { echo "new-issue: $from: no such issue folder" >&2; exit 1; }
file="$from/magazine.txt"
[[ -f $file ]] || { echo "$file:0: the issue folder has no magazine.txt" >&2; exit 1; }

# The old issue's values; any fault stops it before anything is made.
issue_key "$file" issue || exit 1
old_title="$value"
[[ -n $old_title ]] || { echo "$file:$line: the issue has no title (\"issue = VORTELLA 12\")" >&2; exit 1; }
issue_key "$file" number || exit 1
if [[ ! $value =~ ^0*([1-9][0-9]{0,3})$ ]]; then
  echo "$file:$line: number is a whole number 1..9999, not \"$value\"" >&2
  exit 1
fi
old_number=${BASH_REMATCH[1]}
number_line=$line
((old_number < 9999)) || { echo "$file:$number_line: number $old_number is the last one an issue can have (9999)" >&2; exit 1; }
issue_month "$file" month || exit 1
old_year=$year old_month=$month
issue_month "$file" charts || exit 1
old_chart_year=$year old_chart_month=$month
new_number=$((old_number + 1))
new_month="$(next_month "$old_year" "$old_month")"
new_charts="$(next_month "$old_chart_year" "$old_chart_month")"

# The new folder: refused when it is there; made whole beside it, then renamed.
if [[ -e $target || -L $target ]]; then
  echo "new-issue: $target is there already (an issue folder is made new; pick another name or remove it)" >&2
  exit 1
fi
parent="$(dirname "$target")"
[[ -d $parent ]] || { echo "new-issue: $parent: no such folder to make $(basename "$target") in" >&2; exit 1; }
stage="$(mktemp -d "$parent/.new-issue.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
cp -a "$from/." "$stage/"
# Only the three values change; every other byte (a CR line end too) stays.
LC_ALL=C awk -v number="$new_number" -v month="$new_month" -v charts="$new_charts" '
  { line = $0; cr = sub(/\r$/, "", line) ? "\r" : ""; bom = "" }
  NR == 1 && sub(/^\xef\xbb\xbf/, "", line) { bom = "\xef\xbb\xbf" }
  index(line, "number = ") == 1 { $0 = bom "number = " number cr }
  index(line, "month = ") == 1 { $0 = bom "month = " month cr }
  index(line, "charts = ") == 1 { $0 = bom "charts = " charts cr }
  { print }' "$file" >"$stage/magazine.txt"
touch -r "$file" "$stage/magazine.txt"
mv -T "$stage" "$target"
trap - EXIT

old_month_text="${months[old_month - 1]} $old_year"
old_charts_text="${months[old_chart_month - 1]} $old_chart_year"
new_month_text="${months[10#${new_month#*-} - 1]} ${new_month%-*}"
new_charts_text="${months[10#${new_charts#*-} - 1]} ${new_charts%-*}"
old_ym="$(printf '%04d-%02d' "$old_year" "$old_month")"
# What to look for in the texts: the old title, the old months written out
# (any case) and as YYYY-MM.
patterns=("$old_title" "$old_month_text" "$old_charts_text" "$old_ym" "issue $old_number")

echo "$target: issue $new_number, $new_month_text (the charts up to $new_charts_text), made from $from (issue $old_number, $old_month_text)."
[[ $(basename "$target") == "$new_month" ]] ||
  echo "(Its folder is named $(basename "$target"); issues are named by their month, issues/$new_month.)"
cat <<TEXT

Still to write, in $target/:
  - magazine.txt: the title (issue = $old_title) and the page and tune lists.
    number, month and charts are moved on already.
  - releases.txt: the releases of $new_charts_text ($new_charts-DD dates), the new
    chart month; then write the chart pages anew (after ./run.sh below has
    configured its build):
      cmake --build build/release-$(basename "$target") --target vortella-charts-pages
  - intro.txt: the intro's lines and its scroller.
  - ticker.txt: the ticker's pieces.
  - pages/: the editorial, the interview and every page of prose.
  - music/: a score for each tune that changes (and its "tune" line in
    magazine.txt).
Where the content tools fill in the issue file's values
(tools/common/issue_file.h), a text may say {issue}, {month}, {year},
{chartmonth} and {chartyear} instead, and needs no edit next month.
TEXT
echo
echo "Lines that still name $old_title, $old_month_text, $old_charts_text, $old_ym or issue $old_number:"
hits="$(cd "$target" && grep -rniF "${patterns[@]/#/-e}" --exclude=magazine.txt . | sed 's|^\./||' |
  sort -t: -k1,1 -k2,2n || true)"
if [[ -n $hits ]]; then
  sed "s|^|  $target/|" <<<"$hits" | cut -c1-160
else
  echo "  none"
fi
cat <<TEXT

Then build it, see it and test it:
  ./run.sh $target
  ./test.sh $target
and package it (build/release-$(basename "$target")):
  VORTELLA_ISSUE=$target scripts/setup.sh release
  cd build/release-$(basename "$target") && cpack -G DEB
  VORTELLA_ISSUE=$target scripts/build-windows.sh
  VORTELLA_ISSUE=$target scripts/build-web.sh
TEXT

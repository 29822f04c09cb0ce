#!/usr/bin/env bash
# cmake/IssuePackage.cmake on issue files of its own (cmake -P): the names,
# version and description the editions take from the issue's title, number
# and month, and for a value missing, given twice or wrong, the stop with
# "magazine.txt:LINE: reason".
#   issue_package.sh CMAKE
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cmake="${1:-cmake}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# read_issue TEXT: IssuePackage.cmake on an issue file holding TEXT (printf's
# escapes), its edition.sh into $work/out or its message into $work/err.
read_issue() {
  rm -rf "$work/issue" "$work/out" && mkdir -p "$work/issue" "$work/out"
  printf "$1" >"$work/issue/magazine.txt"
  (cd "$work/out" && "$cmake" -DVORTELLA_ISSUE_DIR="$work/issue" -DPROJECT_VERSION=1.2.3 \
    -P "$here/cmake/IssuePackage.cmake") >"$work/err" 2>&1
}
good='# titles\nissue = VORTELLA 12\nnumber = 12\nmonth = 2026-12\ncharts = 2026-11\npage 1 = Editorial.\n'

# the issue file (printf) | VORTELLA_PACKAGE VORTELLA_PACKAGE_VERSION | VORTELLA_ABOUT
while IFS='|' read -r text names about; do
  read_issue "$text" || { fail "$text: refused: $(cat "$work/err")"; continue; }
  (
    . "$work/out/edition.sh"
    [[ "$VORTELLA_PACKAGE $VORTELLA_PACKAGE_VERSION" == "$names" ]] || echo "named $VORTELLA_PACKAGE $VORTELLA_PACKAGE_VERSION, not $names"
    [[ $VORTELLA_ABOUT == "$about" ]] || echo "described as \"$VORTELLA_ABOUT\", not \"$about\""
    [[ $VORTELLA_APP_ID == "org.vortella.Vortella.Issue${VORTELLA_ISSUE_NUMBER}" ]] || echo "app id $VORTELLA_APP_ID"
  ) >"$work/wrong"
  [[ -s $work/wrong ]] && fail "$text: $(cat "$work/wrong")"
done <<CASES
$good|vortella-issue12 12.1.2.3|VORTELLA 12, the December 2026 issue of a charts disk magazine
issue = VORTELLA 13\r\nnumber = 13\r\nmonth = 2027-01\r\ncharts = 2026-12\r\n|vortella-issue13 13.1.2.3|VORTELLA 13, the January 2027 issue of a charts disk magazine
\xef\xbb\xbfissue = It's "V" & <co>\nnumber = 007\nmonth = 2030-06\ncharts = 2030-06|vortella-issue7 7.1.2.3|It's "V" & <co>, the June 2030 issue of a charts disk magazine
CASES
# A title with quotes is one shell word in edition.sh, as written.
read_issue 'issue = a '"'"'b'"'"' $(c) `d`\nnumber = 1\nmonth = 2026-01\ncharts = 2026-01\n' &&
  [[ "$(. "$work/out/edition.sh" && echo "$VORTELLA_ISSUE_TITLE")" == "a 'b' \$(c) \`d\`" ]] ||
  fail "a title with quotes and \$( ) is not kept as written in edition.sh"

# the issue file (printf) | the message
while IFS='|' read -r text want; do
  read_issue "$text" && { fail "$text: not refused"; continue; }
  grep -qxF "$work/issue/magazine.txt:$want" "$work/err" || fail "$text: says \"$(cat "$work/err")\", not \"$want\""
  [[ -e $work/out/edition.sh ]] && fail "$text: wrote edition.sh all the same"
done <<CASES
issue = V\nmonth = 2026-12\ncharts = 2026-11\n|3: no "number = ..." line
issue = V\nnumber = 12\nmonth = 2026-12\n\n|4: no "charts = ..." line
number = 1\nmonth = 2026-12\ncharts = 2026-11\n|3: no "issue = ..." line
issue = \nnumber = 12\nmonth = 2026-12\ncharts = 2026-11\n|1: the issue has no title ("issue = VORTELLA 12")
issue = V\tX\nnumber = 12\nmonth = 2026-12\ncharts = 2026-11\n|1: the issue title holds a control character
issue = V\nnumber = 0\nmonth = 2026-12\ncharts = 2026-11\n|2: number is a whole number 1..9999, not "0"
issue = V\nnumber = 10000\nmonth = 2026-12\ncharts = 2026-11\n|2: number is a whole number 1..9999, not "10000"
issue = V\nnumber = 12 \nmonth = 2026-12\ncharts = 2026-11\n|2: number is a whole number 1..9999, not "12 "
issue = V\nnumber = 12\nmonth = 2026-13\ncharts = 2026-11\n|3: month is a month as YYYY-MM (2026-12), not "2026-13"
issue = V\nnumber = 12\nmonth = 2026-12\ncharts = 26-11\n|4: charts is a month as YYYY-MM (2026-12), not "26-11"
issue = V\nnumber = 12\nmonth = 2026-12\ncharts = 2027-01\n|4: the charts' month is after the issue's month
issue = V\nnumber = 12\n\n# again\nnumber = 13\nmonth = 2026-12\ncharts = 2026-11\n|5: number again (line 2 gives it)
issue = V\r\nnumber = 12\r\nmonth = 2026-12\r\nmonth = 2026-12\r\ncharts = 2026-11\r\n|4: month again (line 3 gives it)
CASES

((failed)) && exit 1
echo "ok: the packaging's names, version and description come from the issue file; its faults stop the configure at their line"

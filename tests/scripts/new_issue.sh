#!/usr/bin/env bash
# scripts/new-issue.sh on small issues of its own in a scratch tree: the copy
# moves number on by one and month and charts on by one month (December to
# January of the next year too), keeps every other byte, starts from the
# newest issue unless told; it refuses a target that is there, an issue file
# with a value missing, twice or wrong (with file:line), and leaves nothing
# half made when it refuses.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A tree of its own: the script, and issues/ that only this test fills.
mkdir -p "$work/tree/scripts" "$work/tree/issues"
cp "$here/scripts/new-issue.sh" "$work/tree/scripts/"
new_issue() { "$work/tree/scripts/new-issue.sh" "$@"; }
# make_issue DIR NUMBER MONTH CHARTS: an issue folder with a page naming its month.
make_issue() {
  mkdir -p "$1/pages"
  printf '# titles\nissue = VORTELLA %s\nnumber = %s\nmonth = %s\ncharts = %s\n\npage 1 = Editorial.\ntune 1\n' \
    "$2" "$2" "$3" "$4" >"$1/magazine.txt"
  printf 'line one\nWelcome to the %s issue\n' "$3" >"$1/pages/01.txt"
  echo "releases" >"$1/releases.txt"
}
value() { sed -n "s/^$2 = \\(.*\\)\$/\\1/p" "$1/magazine.txt" | tr -d '\r'; }

# number | month | charts of the old issue | of the new one
while IFS='|' read -r n m c want_n want_m want_c; do
  old="$work/tree/issues/old-$n"
  new="$work/tree/issues/new-$n"
  make_issue "$old" "$n" "$m" "$c"
  new_issue --from "$old" "$new" >"$work/out" 2>&1 || { fail "$n $m $c: refused: $(cat "$work/out")"; continue; }
  got="$(value "$new" number) $(value "$new" month) $(value "$new" charts)"
  [[ $got == "$want_n $want_m $want_c" ]] || fail "$n $m $c: moved on to $got, not $want_n $want_m $want_c"
  diff -r -x magazine.txt "$old" "$new" >/dev/null || fail "$n $m $c: the other files are not copied as they were"
  [[ "$(grep -vE '^(number|month|charts) = ' "$old/magazine.txt")" == "$(grep -vE '^(number|month|charts) = ' "$new/magazine.txt")" ]] ||
    fail "$n $m $c: other lines of magazine.txt changed"
  rm -rf "$old" "$new"
done <<'CASES'
12|2026-12|2026-11|13|2027-01|2026-12
1|2027-01|2026-12|2|2027-02|2027-01
0099|2030-06|2030-06|100|2030-07|2030-07
9998|2999-11|2999-10|9999|2999-12|2999-11
CASES

# A CR LF file with a byte order mark keeps both; the values still move.
old="$work/tree/issues/crlf"
make_issue "$old" 12 2026-12 2026-11
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$old/magazine.txt"; } >"$work/m" && mv "$work/m" "$old/magazine.txt"
new_issue --from "$old" "$work/tree/issues/crlf-next" >/dev/null 2>&1 || fail "a CR LF issue file was refused"
want="$(sed -e 's/^number = 12/number = 13/' -e 's/^month = 2026-12/month = 2027-01/' -e 's/^charts = 2026-11/charts = 2026-12/' "$old/magazine.txt" | od -c)"
[[ "$(od -c <"$work/tree/issues/crlf-next/magazine.txt")" == "$want" ]] || fail "a CR LF issue file lost its line ends or its byte order mark"
rm -rf "$old" "$work/tree/issues/crlf-next"

# Without --from: the issue of the latest month, whatever the folders' names.
make_issue "$work/tree/issues/a" 20 2027-08 2027-07
make_issue "$work/tree/issues/z" 19 2027-07 2027-06
mkdir -p "$work/tree/issues/no-issue"
new_issue "$work/tree/issues/next" >"$work/out" 2>&1 || fail "no --from: refused: $(cat "$work/out")"
[[ "$(value "$work/tree/issues/next" number) $(value "$work/tree/issues/next" month)" == "21 2027-09" ]] ||
  fail "no --from: did not start from the latest issue (a, 2027-08): $(value "$work/tree/issues/next" month)"
# The checklist names the line that still says the old month, and the commands.
grep -qF "$work/tree/issues/next/pages/01.txt:2:Welcome to the 2027-08 issue" "$work/out" ||
  fail "the checklist does not name pages/01.txt:2, which names the old month"
grep -qF "./run.sh $work/tree/issues/next" "$work/out" || fail "the checklist does not say how to run the issue"
grep -qF "./test.sh $work/tree/issues/next" "$work/out" || fail "the checklist does not say how to test the issue"

# Refusals: what the old issue file says (or the target) | the words of the message.
base="$work/tree/issues/a"
refuse() { # NAME MESSAGE COMMAND...: refused with MESSAGE, nothing made
  local name="$1" want="$2" target="$work/tree/issues/refused"
  shift 2
  rm -rf "$target"
  if "$@" "$target" >"$work/out" 2>&1; then fail "$name: not refused"; return; fi
  grep -qF -- "$want" "$work/out" || fail "$name: says \"$(cat "$work/out")\", not \"$want\""
  [[ -e $target ]] && fail "$name: made $target"
  ls -A "$work/tree/issues" | grep -q '^\.new-issue' && fail "$name: left $(ls -A "$work/tree/issues" | grep '^\.new-issue')"
  rm -rf "$work/tree/issues"/.new-issue.*
}
bad="$work/bad"
# magazine.txt made from the good one by a sed | the message
while IFS='|' read -r edit want; do
  rm -rf "$bad" && cp -r "$base" "$bad"
  sed -i "$edit" "$bad/magazine.txt"
  refuse "$edit" "$want" new_issue --from "$bad"
done <<CASES
/^number = /d|$bad/magazine.txt:7: no "number = ..." line
s/^number = .*/number = 9999/|$bad/magazine.txt:3: number 9999 is the last
s/^number = .*/number = twelve/|$bad/magazine.txt:3: number is a whole number 1..9999, not "twelve"
s/^month = .*/month = 2027-13/|$bad/magazine.txt:4: month is a month as YYYY-MM (2026-12), not "2027-13"
s/^charts = .*/charts = 2027/|$bad/magazine.txt:5: charts is a month as YYYY-MM (2026-12), not "2027"
\$a month = 2027-09|$bad/magazine.txt:9: month again (line 4 gives it)
s/^issue = .*/issue = /|$bad/magazine.txt:2: the issue has no title
CASES
refuse "no such --from" "no such issue folder" new_issue --from "$work/tree/issues/missing"
refuse "no magazine.txt" "no-issue/magazine.txt:0:" new_issue --from "$work/tree/issues/no-issue"
# A target that is there stays as it was.
mkdir -p "$work/tree/issues/taken" && echo mine >"$work/tree/issues/taken/file"
new_issue --from "$base" "$work/tree/issues/taken" >"$work/out" 2>&1 && fail "a target that is there: not refused"
grep -qF "is there already" "$work/out" || fail "a target that is there: says \"$(cat "$work/out")\""
[[ "$(ls -A "$work/tree/issues/taken")" == file && "$(cat "$work/tree/issues/taken/file")" == mine ]] ||
  fail "a target that is there was changed"
new_issue --from "$base" "$work/no/such/folder/x" >"$work/out" 2>&1 && fail "a target in no folder: not refused"
grep -qF "no such folder" "$work/out" || fail "a target in no folder: says \"$(cat "$work/out")\""

((failed)) && exit 1
echo "ok: new-issue.sh moves number, month and charts on, keeps the rest, and refuses what it must without leaving anything"

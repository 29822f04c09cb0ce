#!/usr/bin/env bash
# scripts/check-issue.sh (vortella-check) on the issue the build makes (it checks clean) and
# on a copy of it with a mistake in each of four files (a page, the intro, a
# score, the charts data): all four are reported at once with their
# file:line, and the check fails.
#   check_issue.sh SOURCE ISSUE CHECK_TOOL
set -uo pipefail
src=$1 issue=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VORTELLA_CHECK_TOOL="$3"
fail=0
"$src/scripts/check-issue.sh" "$issue" >"$work/clean.log" 2>&1 ||
  { echo "the issue does not check clean:"; cat "$work/clean.log"; fail=1; }
bad="$work/bad"
cp -r "$issue" "$bad"
page=$(ls "$bad/pages" | head -1)
sed -i '2s/.*/ price 5 \xE2\x82\xAC/' "$bad/pages/$page"
sed -i 's/^normal line2 .*/normal line2 "A line with a tilde ~ in it"/' "$bad/intro.txt"
score=$(ls "$bad/music" | grep '\.score$' | head -1)
sed -i 's/^tempo .*/tempo 999/' "$bad/music/$score"
echo "release | 2000-01-01 | Saltvane | Demo | - | - | Late" >>"$bad/releases.txt"
"$src/scripts/check-issue.sh" "$bad" >"$work/bad.log" 2>&1
rc=$?
[[ $rc -eq 1 ]] || { echo "the check of four mistakes exits $rc, not 1"; fail=1; }
for want in "$bad/pages/$page:2: character U+20AC" "$bad/intro.txt:" "\"~\" is not in the intro font" \
  "$bad/music/$score:" "tempo wants a whole number 32..255" "$bad/releases.txt:$(wc -l <"$bad/releases.txt"):"; do
  grep -qF "$want" "$work/bad.log" || { echo "no \"$want\" in the report:"; cat "$work/bad.log"; fail=1; }
done
((fail == 0)) && echo "ok: the issue checks clean, and four mistakes are reported at once"
exit $fail

#!/usr/bin/env bash
# vortella-check on copies of the issue, one mistake an editor makes in each:
# every one is reported with the file:line where it is and the reason, a
# mistake fails the check (exit 1), a warning does not (exit 0).
#   check_mistakes.sh CHECK_TOOL ISSUE
set -uo pipefail
check=$1 issue=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# exit code :: the edit, run in the copy :: what the report says (the copy's
# folder left out of its file names)
cases=(
  "0  ::  sed -i '12i <END>' pages/editorial.txt  ::  pages/editorial.txt:13: warning: text after the \"<END>\" of line 12: the 152 lines from here are not shown"
  "0  ::  sed -i '2i <GREY' pages/editorial.txt  ::  pages/editorial.txt:2: warning: \"<GREY\" looks like a tag but is not one"
  "0  ::  sed -i '2i <H 13>' pages/editorial.txt  ::  pages/editorial.txt:2: warning: \"<H 13>\" looks like a tag but is not one"
  "1  ::  sed -i '3s/\$/ \\x01/' pages/editorial.txt  ::  pages/editorial.txt:3: character U+0001 has no code page 437 form"
  "1  ::  echo 'release | 2026-11-07 | Saltvane | Demo | - | - | Late' >>releases.txt  ::  releases.txt:@last: unknown kind of release \"Demo\" (the kinds: demo, intro, musicdisk, graphics, music, in lower case)"
  "1  ::  echo 'release | 2026-11-07 | Saltvane | demo | Nowhere 2026 | 1 | Late' >>releases.txt  ::  releases.txt:@last: unknown party \"Nowhere 2026\": a line \"party | Nowhere 2026 | YYYY-MM-DD | major or minor\" above lists it"
  "1  ::  echo 'release | 2026-11-07 | Averyverylonggroupname | demo | - | - | Late' >>releases.txt  ::  releases.txt:@last: the group name \"Averyverylonggroupname\" is 22 characters; group names are 1..13"
  "1  ::  echo 'release | 2026-11-07 | Saltvane | demo | - | - | A title far longer than twenty-one' >>releases.txt  ::  releases.txt:@last: the title \"A title far longer than twenty-one\" is 34 characters; titles are 1..21"
  "1  ::  echo 'release | 2026-11-07 | Saltvane | graphics | Lanternmoot 2026 | 1 | Second First' >>releases.txt  ::  releases.txt:@last: a second first place in the graphics competition of Lanternmoot 2026 (line "
  "1  ::  echo 'release | 2026-11-15 | Saltvane | demo | Lanternmoot 2026 | 9 | Late Entry' >>releases.txt  ::  releases.txt:@last: 2026-11-15 is 8 days after Lanternmoot 2026 (2026-11-07)"
  "1  ::  sed -i 's/^tempo .*/tempo 999/' music/@tune.score  ::  music/@tune.score:@tempo: tempo wants a whole number 32..255, not \"999\""
)

tune=$(sed -n 's/^tune //p' "$issue/magazine.txt" | head -1)
fail=0
n=0
for c in "${cases[@]}"; do
  want_rc="${c%%  ::  *}"
  edit="${c#*  ::  }"
  want="${edit#*  ::  }"
  edit="${edit%%  ::  *}"
  n=$((n + 1))
  copy="$work/$n"
  cp -r "$issue" "$copy"
  edit="${edit//@tune/$tune}"
  (cd "$copy" && eval "$edit") || { echo "case $n: the edit failed: $edit"; fail=1; continue; }
  want="${want//@tune/$tune}"
  want="${want//@last/$(wc -l <"$copy/releases.txt")}"
  want="${want//@tempo/$(grep -n '^tempo ' "$copy/music/$tune.score" | head -1 | cut -d: -f1)}"
  "$check" "$copy" >"$work/$n.log" 2>&1
  rc=$?
  sed -i "s|$copy/||g" "$work/$n.log"
  [[ $rc == "$want_rc" ]] || { echo "case $n ($edit): exit code $rc, not $want_rc"; fail=1; }
  grep -qF -- "$want" "$work/$n.log" ||
    { echo "case $n ($edit): no \"$want\" in the report:"; sed 's/^/  /' "$work/$n.log"; fail=1; }
done
((fail == 0)) && echo "ok: $n mistakes, each reported at its file:line"
exit $fail

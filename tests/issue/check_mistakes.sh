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
  "1  ::  sed -i 's/^normal line3 .*/normal line3 \"FORTY-SEVEN CHARACTERS ON THE RED BAR, FOR US!!\"/' intro.txt  ::  intro.txt:@line3: normal line 3: 47 characters are 752 pixels wide, over the 700 of the red bar it lies on: 4 too many"
  "1  ::  sed -i 's/^normal line2 .*/normal line2 \"An under_score\"/' intro.txt  ::  intro.txt:@line2: normal line 2: column 23: \"_\" has a blank cell in the intro font"
  "1  ::  sed -i 's/^normal line2 .*/normal line2 \"Caf\xc3\xa9\"/' intro.txt  ::  intro.txt:@line2: normal line 2: column 18: \"é\" (U+00E9) is not in the intro font"
  "1  ::  sed -i 's/^tempo .*/tempo 200/' music/@tune.score  ::  music/@tune.score:@order: the song lasts "
  "1  ::  sed -i '/^order /d' music/@tune.score  ::  music/@tune.score:@end: the score has no order line"
  "1  ::  sed -i \"\$(grep -n '^track ' music/@tune.score | tail -1 | cut -d: -f1)a track extra lead inst=1\" music/@tune.score  ::  music/@tune.score:@track9: a 9th track: a song has 4, 6 or 8 tracks"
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
  score="$copy/music/$tune.score"
  want="${want//@tempo/$(grep -n '^tempo ' "$score" | head -1 | cut -d: -f1)}"
  want="${want//@order/$(grep -n '^order ' "$score" | head -1 | cut -d: -f1)}"
  want="${want//@end/$(wc -l <"$score")}"
  want="${want//@track9/$(grep -n '^track ' "$score" | sed -n 9p | cut -d: -f1)}"
  want="${want//@line2/$(grep -n '^normal line2 ' "$copy/intro.txt" | cut -d: -f1)}"
  want="${want//@line3/$(grep -n '^normal line3 ' "$copy/intro.txt" | cut -d: -f1)}"
  "$check" "$copy" >"$work/$n.log" 2>&1
  rc=$?
  sed -i "s|$copy/||g" "$work/$n.log"
  [[ $rc == "$want_rc" ]] || { echo "case $n ($edit): exit code $rc, not $want_rc"; fail=1; }
  grep -qF -- "$want" "$work/$n.log" ||
    { echo "case $n ($edit): no \"$want\" in the report:"; sed 's/^/  /' "$work/$n.log"; fail=1; }
done
((fail == 0)) && echo "ok: $n mistakes, each reported at its file:line"
exit $fail

#!/usr/bin/env bash
# The next issue made as an editor makes it, from the shipped one: the
# new-issue command, then the month's charts data, a page taken out, two
# added (one as a menu entry in the removed one's place, one as a new tab),
# two swapped in the page list, a fifth tune, a new intro line and ticker
# piece; then the issue is built (the engine and the capture tool, the
# content tools imported from this build) and read: the menu and the pages
# follow the list, the texts carry the new issue's values, the fifth tune's
# tab plays it, and the pictures of its menu, its new page and the fifth
# tune playing are left in OUT for a person to look at.
#   next_issue.sh SOURCE SHIPPED_ISSUE HOST_TOOLS CHARTS OUT
set -euo pipefail
src=$1 shipped=$2 host=$3 charts=$4 out=$5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
jobs="$(nproc 2>/dev/null || echo 2)"

# 1. The next issue from the shipped one.
i="$work/issues/next"
mkdir -p "$work/issues"
"$src/scripts/new-issue.sh" --from "$shipped" "$i" >"$work/new-issue.log" ||
  fail "new-issue.sh: $(tail -3 "$work/new-issue.log")"
value() { sed -n "s/^$1 = //p" "$i/magazine.txt"; }
old_number=$(sed -n 's/^number = //p' "$shipped/magazine.txt")
[[ "$(value number)" == "$((old_number + 1))" ]] || fail "the number is $(value number), not $((old_number + 1))"
charts_month=$(value charts)

# 2. The month's charts data: one release in the charts' new month, and the
# charts pages written anew from it.
echo "release | $charts_month-05 | Saltvane | demo | - | - | Winter Proof" >>"$i/releases.txt"
"$charts" "$i/releases.txt" "$i/pages" || fail "the charts tool on the new month's data"
grep -q "1 group scored this month" "$i/pages/monthly-chart.txt" || fail "the monthly chart leaves out the month's release"

# 3. Pages: alltime-overview out, letters in its place (the tenth menu
# entry), party-report as a new tab, and two swapped in the list.
rm "$i/pages/alltime-overview.txt"
letter=" Dear crew, the charts got me through a long winter. Keep them coming, and say hello to everyone at the next party. Yours, a reader."
{ printf '<YELLOW>\n LETTERS\n<WHITE>\n Letters to issue {issue}, {month} {year}.\n'
  for n in $(seq 30); do printf '%s\n' "${letter:0:78}"; done
  printf '<END>\n'; } >"$i/pages/letters.txt"
{ printf '<WHITE>\n PARTY REPORT\n From the party of {chartmonth}.\n'
  for n in $(seq 30); do printf '%s\n' "${letter:0:78}"; done
  printf '<END>\n'; } >"$i/pages/party-report.txt"
awk '
  /^page alltime-overview = / { print "page letters = Letters."; next }
  /^page monthly-overview = / { held = $0; next }
  /^page group-of-the-month = / { print; print held; next }
  /^page rules = / { print; print "page party-report = Party Report."; next }
  { print }' "$i/magazine.txt" >"$work/magazine.txt"
mv "$work/magazine.txt" "$i/magazine.txt"
echo " 20  90  34  11 140 140 255   page party-report tab PARTY mark 190 60 60" >>"$i/records.txt"

# 4. A fifth tune (the first tune's notes under a title of its own), with
# its tab beside the fourth's.
sed -e 's/^title .*/title Snowline Postcard/' -e 's/^composer .*/composer Quinn/' "$i/music/tune1.score" >"$i/music/snowline.score"
echo "tune snowline" >>"$i/magazine.txt"
echo "439  17  21  15 200 200 255   tune 5 mark 170 60 60" >>"$i/records.txt"

# 5. A new intro line and a new first ticker piece.
sed -i 's/^normal line2 .*/normal line2 "A new year of charts: issue {issue}!"/' "$i/intro.txt"
sed -i '1s/.*/{W}Happy new year from VORTELLA {issue}: the {month} {year} issue is out now, read it.../' "$i/ticker.txt"

# 6. Built with the engine as it is: the capture tool and its content.
b="$work/build"
cmake -S "$src" -B "$b" -DVORTELLA_ISSUE="$i" -DVORTELLA_HOST_TOOLS="$host" -DVORTELLA_TESTS=OFF \
  -DVORTELLA_BENCH=OFF >"$work/configure.log" 2>&1 || fail "configuring: $(tail -5 "$work/configure.log")"
cmake --build "$b" --target vortella-capture -j "$jobs" >"$work/build.log" 2>&1 ||
  fail "building: $(grep -m5 -E ':[0-9]+: |error' "$work/build.log")"

# 7. Read as the issue's text: the pages in the list's order, the values in.
text="$b/generated/content/issue.txt"
order=$(grep -E '^[0-9]+\. ' "$text" | head -14 | tr '\n' '|')
want='1. Editorial.|2. Monthly Chart.|3. Group Of The Month.|4. Monthly Overview.|5. Group Release Stats.|6. Yearly Stats.|7. Yearly Overview.|8. Group Of The Year.|9. Alltime Stats.|10. Letters.|11. Monthly Interview.|12. Interface Help.|13. Rules.|14. Party Report.|'
[[ "$order" == "$want" ]] || fail "the contents read $order"
grep -q "Letters to issue $(value number), " "$text" || fail "the new page lacks the issue's values"
grep -q "Happy new year from VORTELLA $(value number): the " "$text" || fail "the ticker lacks the issue's values"
grep -q "^5\. Snowline Postcard by Quinn" "$text" || fail "the fifth tune is not in the issue: $(grep -A6 -i 'tunes' "$text" | tr '\n' '|')"

# 8. Read in the program: the menu drawn from the list, and the new tab
# opens the new page.
mkdir -p "$out"
cat >"$work/look.script" <<'SCRIPT'
at 240 click 400 300
at 250 move 700 590
at 330 capture menu.png
at 340 click 37 95
at 360 move 700 590
at 520 capture party-report.png
at 530 click 449 24
at 540 move 700 590
at 600 capture fifth-tune.png
limit 610
SCRIPT
"$b/tools/capture/vortella-capture" "$work/look.script" --out "$out" >"$work/capture.log" 2>&1 ||
  fail "the capture tool on the new issue: $(tail -3 "$work/capture.log")"
for f in menu.png party-report.png fifth-tune.png; do [[ -s "$out/$f" ]] || fail "no $f"; done
cmp -s "$out/menu.png" "$out/party-report.png" && fail "the new tab did not open its page"
echo "ok: the next issue made, built and read; its pictures are in $out"

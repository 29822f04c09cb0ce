#!/bin/bash
# The composer stops at a score it cannot play as written, naming the line:
# each case changes one line of a small score that composes, and the
# composer must fail with the message given.
compose=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
base='title Check
composer Tester
tempo 32
speed 31
kit chip
inst 1 kick
inst 2 pulse env=0:64,4:40 sus=1
hit k 1
track drums drums
track bass bass inst=2 ghost=40
track arp comp inst=2
track lead lead inst=2
section a
chords C:24 G:24
drums k...
bass R.R.
arp A...
lead C5:24 G5:24
order a'
fail=0
# 301 sections after the order: one more than a module holds.
for i in $(seq 301); do printf 'section s%d\nchords C:16\n' "$i"; done >"$tmp/sections"
many=$(printf 'a %.0s' $(seq 270))
check() {  # name, sed expression, expected message (empty: composes)
    printf '%s\n' "$base" | sed "$2" >"$tmp/s.score"
    rm -f "$tmp/s.xm"
    msg=$("$compose" "$tmp/s.score" "$tmp/s.xm" 2>&1 >/dev/null)
    rc=$?
    if [ -z "$3" ]; then
        [ $rc = 0 ] || { echo "$1: does not compose: $msg"; fail=1; }
    elif [ $rc = 0 ] || [[ "$msg" != *"$3"* ]]; then
        echo "$1: wanted \"$3\", got (exit $rc) \"$msg\""; fail=1
    elif [ -e "$tmp/s.xm" ] || compgen -G "$tmp/s.xm.part*" >/dev/null; then
        echo "$1: failed, but left a module behind"; fail=1
    fi
}
check "the small score" 's/^x//' ""
check "a line that does not fill the rows" 's/^drums k...$/drums k....../' "s.score:15: section a: a line of 7 rows does not fill 48"
check "a melody short of its rows" 's/^lead C5:24 G5:24$/lead C5:24 G5:20/' "the melody fills 44 of 48 rows"
check "a song too short" 's/^tempo 32$/tempo 60/' "s.score:19: the song lasts 62.0 s before it loops"
check "a melody past its rows" 's/^lead C5:24 G5:24$/lead C5:24 G5:30/' "the melody runs past its rows (54 rows of notes, the section has 48)"
check "a track named like a word of the score" 's/^track arp comp/track chords comp/' "s.score:11: a track cannot be called chords"
check "a ghost offset past the sample" "s/^bass R.R.\$/bass R.'R./" "lies past the end of pulse"
check "an entry at a row its section lacks" 's/^order a$/order a a@60/' "section a has no row 60"
check "three tracks" '/arp/d' "s.score:11: the last of 3 tracks: a song has 4, 6 or 8 tracks, one channel each"
check "a mix out of range" 's/^lead C5:24 G5:24$/&\nmix lead=0/' "s.score:19: mix lead wants a whole number 1..200"
# Numbers outside their range, or past what the module or the synthesis can
# take: each stops at its line, and no module is written.
check "a slide from a negative row" 's/^chords C:24 G:24$/&\nslide lead -2 from=-5/' "s.score:15: from wants a whole number 0..255"
check "an echo a negative number of rows late" '/arp/d; s/^track lead lead inst=2$/&\ntrack echo echo of=lead rows=-3/' "s.score:12: rows wants a whole number 1..256"
check "a tone of -1 cycles" 's/^inst 2 pulse/inst 2 saw cycles=-1/' "s.score:7: cycles wants a whole number 1..1024"
check "a tone of a hundred million cycles" 's/^inst 2 pulse/inst 2 saw cycles=100000000/' "s.score:7: cycles wants"
check "an FM decay below 0" 's/^inst 2 pulse/inst 2 fm decay=-1000/' "s.score:7: decay wants a whole number 1..10000"
check "a sweep time below 0" 's/^inst 2 pulse/inst 2 sweep time=-100000/' "s.score:7: time wants"
# The drums count too: the chip kick is 4014 of these steps.
check "instruments that take too long to make" 's/^hit k 1$/inst 3 saw layers=8 harm=64 cycles=1024\ninst 4 saw layers=8 harm=64 cycles=1024\n&/' "s.score:9: the instruments so far ask for 67137454 tone steps, over the 40000000"
check "a billion layers" 's/^inst 2 pulse/inst 2 saw layers=1000000000/' "s.score:7: layers wants a whole number 1..8"
check "an octave of a billion" 's/^inst 2 pulse/inst 2 pulse octave=1000000000/' "s.score:7: octave wants"
check "a volume of 1e308" 's/^inst 1 kick$/inst 1 kick vol=1e308/' "s.score:6: vol wants a whole number 0..64"
check "a sample volume of 200" 's/^inst 2 pulse/inst 2 pulse vol=200/' "s.score:7: vol wants a whole number 0..64, not \"200\""
check "a panning of 999" 's/^inst 2 pulse/inst 2 pulse pan=999/' "s.score:7: pan wants a whole number 0..255"
check "an envelope level past 64" 's/env=0:64,4:40/env=0:64,4:99/' "s.score:7: env: a level wants"
check "a chord of 2147483647 rows" 's/^chords C:24 G:24$/chords C:2147483647 G:24/' "s.score:14: the rows of C:2147483647 wants"
check "a chord of no rows" 's/^chords C:24 G:24$/chords C:x G:24/' "the rows of C:x wants"
check "a note of 2147483647 rows" 's/^lead C5:24 G5:24$/lead C5:2147483647 G5:24/' "s.score:18: the length in C5:2147483647 wants"
check "a ritardando to 2147483647" 's/^chords C:24 G:24$/&\nrit 0 2147483647/' "s.score:15: rit wants a whole number 32..255"
check "a sample offset of 7FFFFFFF" 's/^hit k 1$/hit k 1 off=7FFFFFFF/' "s.score:8: off wants a hex number 0..FF"
check "a lead volume of 99" 's/^lead C5:24 G5:24$/lead C5:24v99 G5:24/' "v99 wants a whole number 0..64"
check "a section tempo of 1000" 's/^chords C:24 G:24$/&\ntempo 1000/' "s.score:15: tempo wants a whole number 32..255"
check "a word after the tempo" 's/^tempo 32$/tempo 32 fast/' "s.score:3: tempo takes no more words: fast"
check "a tempo that is no number" 's/^tempo 32$/tempo 3x2/' "s.score:3: tempo wants a whole number 32..255"
check "270 order entries" "s/^order a\$/order $many/" "s.score:19: the order holds at most 256 entries"
check "301 sections" "\$r $tmp/sections" "a module holds at most 256 sections"
check "a bass note above B-7" 's/^track bass bass inst=2/& octave=3/; s/^bass R.R.$/bass 2.2./' "s.score:16: section a, bass: row 0: a bass note below C0 or above B7"
check "drums that take the tones over the steps a score may ask for" 's/^hit k 1$/inst 3 saw layers=8 harm=60 cycles=209\ninst 4 saw layers=8 harm=64 cycles=1024\n&/' "s.score:9: the instruments so far ask for 40003502 tone steps, over the 40000000"
# What a score gives once, given again: refused with both lines, where the
# second would replace the first (or make its sample again) in silence.
check "a slot given twice" 's/^hit k 1$/inst 1 kick\n&/' "s.score:8: inst 1 given twice (first given on line 6)"
check "a second line for a track in a section" 's/^lead C5:24 G5:24$/&\nlead C5:48/' "s.score:19: section a: a second line for track lead (first given on line 18)"
check "an option given twice" 's/^inst 2 pulse/& vol=50 vol=40/' "s.score:7: option \"vol\" given twice on the line"
check "a tempo given twice" 's/^tempo 32$/&\ntempo 33/' "s.score:4: tempo given twice (first given on line 3)"
check "a hit letter given twice" 's/^hit k 1$/&\nhit k 1 vol=50/' "s.score:9: hit k given twice (first given on line 8)"
check "a section's speed given twice" 's/^chords C:24 G:24$/&\nspeed 30\nspeed 31/' "s.score:16: section a: speed given twice (first given on line 15)"
# The order as the module can play it: it starts at row 0 of its first entry,
# and a section ends the same way wherever it plays.
check "a first entry past row 0" 's/^tempo 32$/tempo 64/; s/^order a$/order a@8 a/' "s.score:19: the song starts at row 0 of a: its first entry takes no @8"
check "a section that breaks to two rows" 's/^tempo 32$/tempo 64/; s/^order a$/order a a@8/' "s.score:19: section a breaks to two rows, 8 and 0"
# Slips of the pen: named, with the nearest word the line knows.
check "an option spelt out" 's/^inst 2 pulse/& volume=50/' "s.score:7: unknown option \"volume\" (did you mean \"vol\"?)"
check "an option with a letter doubled" 's/^inst 2 pulse/& vool=50/' "s.score:7: unknown option \"vool\" (did you mean \"vol\"?)"
check "an option with letters swapped" 's/^inst 2 pulse/& brigth=2/' "s.score:7: unknown option \"brigth\" (did you mean \"bright\"?)"
check "a track option with letters swapped" 's/^track arp comp inst=2$/& gaet=3/' "s.score:11: unknown option \"gaet\" (did you mean \"gate\"?)"
check "a hit option with letters swapped" 's/^hit k 1$/& pna=50/' "s.score:8: unknown option \"pna\" (did you mean \"pan\"?)"
check "an option of another kind of instrument" 's/^inst 2 pulse/& from=1.2/' "s.score:7: option \"from\" is not for pulse (only sweep takes it)"
check "an option of another kind of track" 's/^track lead lead inst=2$/& ghost=20/' "s.score:12: option \"ghost\" is not for a lead track (only bass, comp take it)"
check "a sustain point without an envelope" 's/^inst 2 pulse env=0:64,4:40 sus=1$/inst 2 pulse sus=1/' "s.score:7: sus wants env= on the line"
check "a split without zones" 's/^inst 2 pulse/& split=C5/' "s.score:7: split wants zones=2..4 on the line"
check "an instrument kind misspelt" 's/^inst 2 pulse/inst 2 plse/' "s.score:7: unknown instrument kind \"plse\" (did you mean \"pulse\"?)"
check "a note with a digit after its octave" 's/^lead C5:24 G5:24$/lead C5:24 G47:24/' "s.score:18: note G47 has \"7\" after its octave"
check "a note with a letter after its octave" 's/^lead C5:24 G5:24$/lead C5x:24 G5:24/' "s.score:18: note C5x has \"x\" after its octave"
check "a word misspelt before the sections" 's/^tempo 32$/tmepo 32/' "s.score:3: unknown word \"tmepo\" (did you mean \"tempo\"?)"
check "a track misspelt in a section" 's/^arp A...$/apr A.../' "s.score:17: unknown word \"apr\" (did you mean \"arp\"?)"
check "a section misspelt in the order" 's/^section a$/section verse/; s/^order a$/order vrese/' "s.score:19: no section vrese (did you mean \"verse\"?)"
check "a track line before the sections" 's/^track lead lead inst=2$/&\nlead C5:48/' "s.score:13: lead outside a section"
# Bytes a score cannot hold, and messages that show what the line holds.
check "a byte that is not UTF-8" 's/^title Check$/title Ch\xC3eck/' "s.score:1: bytes that are not UTF-8, from byte C3 at column 9"
check "a NUL byte" 's/^composer Tester$/\x00&/' "s.score:2: a control character \\x00 in the line"
check "a slide of 0" 's/^chords C:24 G:24$/&\nslide lead 0/' "s.score:15: slide wants a step of -15..15 other than 0, not \"0\""
check "a slide on no track" 's/^chords C:24 G:24$/&\nslide laed -2/' "s.score:15: no track laed (did you mean \"lead\"?)"
check "12 bits" 's/^inst 2 pulse/& bits=12/' "s.score:7: bits is 8 or 16, not \"12\""
check "a chord of no known quality" 's/^chords C:24 G:24$/chords Cdim:24 G:24/' "s.score:14: unknown chord quality \"dim\" (none for major, m, sus4, sus2, 7, m7 or maj7)"
check "a note past B7" 's/^lead C5:24 G5:24$/lead C5:24 C8:24/' "s.score:18: note C8 is outside C0..B7"
check "a title of 31 characters" 's/^title Check$/title A title thirty-one letters long/' "s.score:1: the title wants 1..20 characters, not 31"
# What the score leaves out is reported at its last line, what it gives
# wrongly at the line giving it, with the count that is wrong: never line 0.
echoes='s/^track lead lead inst=2$/&\ntrack e1 echo of=lead\ntrack e2 echo of=lead\ntrack e3 echo of=lead\ntrack e4 echo of=lead\ntrack e5 echo of=lead/'
check "no title" '/^title/d' "s.score:18: the score has no title line (title NAME, 1..20 characters)"
check "an empty title" 's/^title Check$/title/' "s.score:1: the title wants 1..20 characters, not 0"
check "a title of 19 letters in 21 bytes" 's/^title Check$/title Caf\xC3\xA9 au lait cr\xC3\xA8mes/' "s.score:1: the title wants 1..20 characters, not 19 (21 bytes)"
check "no composer" '/^composer/d' "s.score:18: the score has no composer line (composer NAME, 1..7 characters)"
check "a composer of 9 characters" 's/^composer Tester$/composer Testerson/' "s.score:2: the composer wants 1..7 characters, not 9"
check "no order" '/^order/d' "s.score:18: the score has no order line (order NAME ...)"
check "an order naming no section" 's/^order a$/order/' "s.score:19: the order names no section"
check "five tracks" 's/^track lead lead inst=2$/&\ntrack e echo of=lead/' "s.score:13: the last of 5 tracks: a song has 4, 6 or 8 tracks, one channel each"
check "nine tracks" "$echoes" "s.score:17: a 9th track: a song has 4, 6 or 8 tracks, one channel each"
check "a section with no chords" 's/^section a$/&\nsection b\nchords C:48/' "s.score:13: section a has no chords (chords NAME:ROWS ..., 1..256 rows)"

# The example of the score language's reference composes.
doc="$(dirname "$0")/../../docs/score-language.md"
awk '/^## An example/ { on = 1; next } on && /^    / { sub(/^    /, ""); print; next } on && /^$/ { print }' \
    "$doc" >"$tmp/example.score"
if [ ! -s "$tmp/example.score" ] || ! "$compose" "$tmp/example.score" "$tmp/example.xm" >/dev/null; then
    echo "the example of $doc does not compose"; fail=1
fi

# The same score with CR LF line ends and a byte order mark gives the same module.
printf '%s\n' "$base" >"$tmp/lf.score"
sed 's/$/\r/; 1s/^/\xEF\xBB\xBF/' "$tmp/lf.score" >"$tmp/crlf.score"
if ! "$compose" "$tmp/lf.score" "$tmp/lf.xm" >/dev/null ||
    ! "$compose" "$tmp/crlf.score" "$tmp/crlf.xm" >/dev/null || ! cmp -s "$tmp/lf.xm" "$tmp/crlf.xm"; then
    echo "a score with CR LF and a byte order mark does not give the same module"; fail=1
fi

# A module that cannot be written whole leaves the one before it in place.
cp "$tmp/lf.xm" "$tmp/old.xm"
sed 's/^tempo 32$/tempo 33/' "$tmp/lf.score" >"$tmp/new.score"
if (ulimit -f 2; "$compose" "$tmp/new.score" "$tmp/lf.xm") >/dev/null 2>&1; then
    echo "a module over the file-size limit was reported written"; fail=1
fi
if ! cmp -s "$tmp/lf.xm" "$tmp/old.xm" || compgen -G "$tmp/lf.xm.part*" >/dev/null; then
    echo "a failed write left a half-written module"; fail=1
fi
exit $fail

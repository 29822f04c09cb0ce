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
check() {  # name, sed expression, expected message (empty: composes)
    printf '%s\n' "$base" | sed "$2" >"$tmp/s.score"
    msg=$("$compose" "$tmp/s.score" "$tmp/s.xm" 2>&1 >/dev/null)
    rc=$?
    if [ -z "$3" ]; then
        [ $rc = 0 ] || { echo "$1: does not compose: $msg"; fail=1; }
    elif [ $rc = 0 ] || [[ "$msg" != *"$3"* ]]; then
        echo "$1: wanted \"$3\", got (exit $rc) \"$msg\""; fail=1
    fi
}
check "the small score" 's/^x//' ""
check "a line that does not fill the rows" 's/^drums k...$/drums k....../' "s.score:15: section a: a line of 7 rows does not fill 48"
check "a melody short of its rows" 's/^lead C5:24 G5:24$/lead C5:24 G5:20/' "the melody fills 44 of 48 rows"
check "a song too short" 's/^tempo 32$/tempo 60/' "the song lasts 62.0"
check "a track named like a word of the score" 's/^track arp comp/track chords comp/' "s.score:11: a track cannot be called chords"
check "a ghost offset past the sample" "s/^bass R.R.\$/bass R.'R./" "lies past the end of pulse"
check "an entry at a row its section lacks" 's/^order a$/order a a@60/' "section a has no row 60"
check "three tracks" '/arp/d' "a song wants 4, 6 or 8 tracks"
check "a mix out of range" 's/^lead C5:24 G5:24$/&\nmix lead=0/' "s.score:19: mix wants a percent 1..200 for lead"
exit $fail

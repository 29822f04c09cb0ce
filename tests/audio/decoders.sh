#!/bin/sh
# The embedded tunes in decoders other than the program's own: every XM
# module through libopenmpt (openmpt123) without a warning, the PSID through
# the sidplayfp player, and both render sound.
dir=$1
command -v openmpt123 >/dev/null && command -v sidplayfp >/dev/null && command -v sox >/dev/null || exit 77
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail=0
count=$(wc -l < "$dir/tunes.txt") || exit 1
[ "$count" -ge 1 ] || { echo "$dir/tunes.txt: the build lists no tunes"; exit 1; }
for n in $(seq 1 "$count"); do
    xm=$dir/tune$n.xm
    info=$(openmpt123 --info "$xm" 2>&1) || { echo "tune $n: openmpt123 cannot load it"; fail=1; continue; }
    if echo "$info" | grep -qi 'warn\|error'; then echo "tune $n: openmpt123 says:"; echo "$info"; fail=1; fi
    echo "$info" | grep -q 'FastTracker 2 v1.04' || { echo "tune $n: not read as an XM 1.04"; fail=1; }
    echo "$info" | grep -q '^Channels...: [4-8]$' || { echo "tune $n: not 4 to 8 channels"; fail=1; }
    cp "$xm" "$tmp/t$n.xm"
    openmpt123 --quiet --render --end-time 20 "$tmp/t$n.xm" >/dev/null 2>&1 || { echo "tune $n: openmpt123 cannot render it"; fail=1; continue; }
    rms=$(sox "$tmp/t$n.xm.wav" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')
    echo "tune $n: openmpt123 RMS $rms dBFS"
    awk "BEGIN {exit !($rms > -30)}" || { echo "tune $n: too quiet in openmpt123"; fail=1; }
done
timeout 60 sidplayfp -q -o3 -t10 -m -w"$tmp/intro.wav" "$dir/intro.sid" >/dev/null 2>&1
[ -s "$tmp/intro.wav" ] || { echo "the PSID: sidplayfp rendered nothing"; exit 1; }
rms=$(sox "$tmp/intro.wav" -n stats 2>&1 | awk '/RMS lev dB/ {print $4}')
echo "the PSID, song 3: sidplayfp RMS $rms dBFS"
awk "BEGIN {exit !($rms > -30)}" || { echo "the PSID is too quiet in sidplayfp"; fail=1; }
exit $fail

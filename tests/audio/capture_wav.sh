#!/usr/bin/env bash
# The capture tool's WAV of a session: intro -> hand-over -> tune tabs ->
# mute -> un-mute. Each section sounds unlike the one before it, where its
# click is (frame / 60 seconds), and the muted section is silent.
set -euo pipefail
capture="$1"
command -v sox >/dev/null || { echo "SKIP: sox not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script" <<'SCRIPT'
wav session.wav
at 120 click 400 300
at 420 click 374 24
at 720 click 399 24
at 1020 click 424 24
at 1320 click 740 68
at 1500 click 740 68
limit 1800
SCRIPT
"$capture" "$work/script" --out "$work" >/dev/null
wav="$work/session.wav"
# name start(s) length(s)
sections="intro 0.2 1.7
tune1 2.2 4.7
tune2 7.2 4.7
tune3 12.2 4.7
tune4 17.2 4.7
muted 22.2 2.7
again 25.2 4.7"
prev=""
while read -r name start len; do
  rms=$(sox "$wav" -n trim "$start" "$len" stats 2>&1 | awk '/RMS lev dB/ {print $4}')
  # A fingerprint of the section: its level in four bands.
  bands=""
  for band in "sinc -200" "sinc 200-800" "sinc 800-3000" "sinc 3000"; do
    b=$(sox "$wav" -n trim "$start" "$len" $band stats 2>&1 | awk '/RMS lev dB/ {print $4}')
    bands="$bands $b"
  done
  echo "$name: $rms dBFS, bands$bands"
  if [[ $name == muted ]]; then
    [[ "$rms" == "-inf" ]] || { echo "FAIL: sound while muted ($rms)"; exit 1; }
  else
    awk -v r="$rms" 'BEGIN { exit !(r > -30 && r < -8) }' || { echo "FAIL: $name at $rms dBFS"; exit 1; }
    [[ "$bands" != "$prev" ]] || { echo "FAIL: $name sounds like the section before"; exit 1; }
  fi
  prev="$bands"
done <<< "$sections"
# Un-muting restarts tune 4: its first seconds again, sample for sample once
# tune 3 has faded out under its start (220 samples). The tab starts tune 4 at
# sample 1021 * 735, the un-mute at 1501 * 735.
sox "$wav" "$work/a.wav" trim $((1021 * 735 + 220))s 88200s
sox "$wav" "$work/b.wav" trim $((1501 * 735 + 220))s 88200s
cmp -s <(tail -c +45 "$work/a.wav") <(tail -c +45 "$work/b.wav") || { echo "FAIL: un-muting does not restart tune 4"; exit 1; }
echo "capture wav: sections change at the clicks"

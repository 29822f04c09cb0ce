#!/usr/bin/env bash
# The real program's sound through SDL: the disk audio driver writes what the
# output plays to a file while the program runs under Xvfb. The intro's SID
# song sounds, a click on the intro brings tune 1, the mute tab silences it,
# and the picture never waits on the music. Skipped (77) without Xvfb or sox.
set -uo pipefail
source "$(dirname "$0")/../e2e/xsession.sh"
command -v sox >/dev/null || { echo "SKIP: sox not installed"; exit 77; }
x_start
raw="$WORK/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" prog_start "$1"
sleep 2
click_at 400 300          # the intro ends: tune 1
sleep 2
click_at 740 68           # mute
sleep 1.5
hold_key Escape
prog_wait 10
[[ "$PROG_RC" == 0 ]] || fail "exit code $PROG_RC"
[[ -s "$raw" ]] || fail "the disk driver wrote no sound"
rms() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n trim "$1" "$2" stats 2>&1 | awk '/RMS lev dB/ {print $4}'; }
# Seconds of sound the output asked for (the disk driver runs at about real time).
length=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n stats 2>&1 | awk '/Length s/ {print $3}')
echo "sound: $length s; intro $(rms 0.5 1) dBFS, tune 1 $(rms 3 1) dBFS, muted tail $(rms -0.8 0.5) dBFS"
less_than -30 "$(rms 0.5 1)" || fail "the intro song is not heard"
less_than -30 "$(rms 3 1)" || fail "tune 1 is not heard after the click"
tail_rms=$(rms -0.8 0.5)
[[ "$tail_rms" == "-inf" ]] || less_than "$tail_rms" -60 || fail "still sound after the mute tab: $tail_rms dBFS"
echo "sdl sound: intro, tune 1 and mute heard through the SDL output"

#!/usr/bin/env bash
# The libretro edition's checks: builds the zip (scripts/build-libretro.sh),
# then, with the core from the zip,
#  - it exports the entry points libretro.h declares, and nothing else, and
#    links no SDL;
#  - the test frontend (tests/libretro/frontend.cpp) runs it from
#    docs/screens.script and from the joypad's script: every picture is the
#    capture tool's of the same script (of joypad-keys.script, its keys and
#    mouse), byte for byte, and the sound is its WAV's, sample for sample
#    (the joypad's run: over 14 s); after retro_reset, in the intro or the
#    magazine, the pictures are a fresh run's;
#  - Debian's RetroArch on Xvfb (no audio driver) loads it without content and
#    ends by itself after 400 frames with a screenshot that is the frontend's
#    picture of the intro at frame 400; with the mouse button held from the
#    start, its screenshot after 600 frames shows the reader; and Start (the
#    keyboard's Return, RetroArch's RetroPad Start) in the magazine ends
#    RetroArch with exit code 0. The screenshots are left in
#    build/libretro/retroarch/ to be looked at.
#   [VORTELLA_ISSUE=FOLDER] scripts/test-libretro.sh
# Skipped (exit code 77) where RetroArch or the build's packages are missing
# and cannot be installed (tests/libretro/CMakeLists.txt registers it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/apt-install.sh" --or-skip "$here/scripts/packages.txt" "$here/scripts/packages-libretro.txt" || exit
zip="$("$here/scripts/build-libretro.sh" | tail -n 1)"
cd "$here"
. "$here/scripts/issue.sh"
issue_setup libretro
build="$ISSUE_BUILD"
frontend="$build/platform/libretro/vortella-retro-frontend"
capture="$build/tools/capture/vortella-capture"
scripts="$here/tests/libretro"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "test-libretro: $*" >&2
  exit 1
}
unzip -q "$zip" -d "$work/zip"
core="$work/zip/vortella_libretro.so"
for f in vortella_libretro.so vortella_libretro.info README.txt LICENSE.txt THIRD-PARTY.txt issue.txt; do
  [[ -s $work/zip/$f ]] || fail "the zip has no $f"
done

# 1. The entry points: those libretro.h declares, no more, no fewer; no SDL.
header="$(grep -o 'VORTELLA_LIBRETRO_INCLUDE:PATH=.*' "$build/CMakeCache.txt" | cut -d= -f2)/libretro.h"
declared="$(grep -oE '^RETRO_API [^(]*\bretro_[a-z_]+\(' "$header" | grep -oE 'retro_[a-z_]+' | sort -u)"
exported="$(nm -D --defined-only "$core" | awk '{print $3}' | sort -u)"
[[ $exported == "$declared" ]] || fail "the core exports what libretro.h does not declare, or lacks some:
$(diff <(echo "$declared") <(echo "$exported") || true)"
! ldd "$core" | grep -i sdl || fail "the core links SDL"
echo "test-libretro: the core exports the $(wc -l <<<"$exported") entry points of libretro.h alone, no SDL linked"

# 2. The frontend's runs against the capture tool's: every picture, and the sound.
same_run() {
  local name="$1" keys="$2" pad="$3" d="$work/$1" n=0 f
  mkdir -p "$d"
  "$capture" "$keys" --out "$d/capture" >/dev/null || fail "$name: the capture tool failed"
  "$frontend" "$core" "$pad" --out "$d/core" --sound "$d/capture/sound.wav" >/dev/null ||
    fail "$name: the frontend's run failed"
  for f in "$d"/capture/*.png; do
    cmp -s "$f" "$d/core/$(basename "$f")" || fail "$name: $(basename "$f") differs from the capture tool's"
    n=$((n + 1))
  done
  ((n == $(ls "$d/core" | wc -l))) || fail "$name: the frontend wrote other pictures than the capture tool"
  echo "test-libretro: $name: $n pictures and $(($(stat -c %s "$d/capture/sound.wav") / 4 / 735)) frames of sound as the capture tool's"
}
{ cat "$here/docs/screens.script"; echo "frames 1 530 frame-"; echo "wav sound.wav"; } >"$work/screens.script"
same_run screens "$work/screens.script" "$work/screens.script"
same_run joypad "$scripts/joypad-keys.script" "$scripts/joypad.script"
sound_frames=$(($(stat -c %s "$work/joypad/capture/sound.wav") / 4 / 735))
((sound_frames >= 600)) || fail "the joypad's run has $sound_frames frames of sound, not 10 s"

# retro_reset starts the program anew: the 300 pictures after it are a fresh
# run's first 300, from the intro and from the magazine alike.
printf 'frames 1 300 p-\nlimit 350\n' >"$work/fresh.script"
"$frontend" "$core" "$work/fresh.script" --out "$work/fresh" >/dev/null || fail "the frontend's fresh run failed"
# reset at | what comes before it
for row in "100|" "400|at 240 click 400 300"; do
  IFS='|' read -r at before <<<"$row"
  printf '%s\nat %d reset\nframes %d %d p-\nlimit %d\n' "$before" "$at" $((at + 1)) $((at + 300)) $((at + 350)) \
    >"$work/reset.script"
  rm -rf "$work/reset"
  "$frontend" "$core" "$work/reset.script" --out "$work/reset" >/dev/null || fail "reset at $at: the run failed"
  for f in "$work"/fresh/*.png; do
    cmp -s "$f" "$work/reset/$(basename "$f")" || fail "reset at $at: $(basename "$f") is not a fresh run's"
  done
done
echo "test-libretro: after retro_reset, in the intro and in the magazine, the pictures are a fresh run's"

# 3. RetroArch on Xvfb. Its config: no audio, the picture at its own size,
# screenshots of the core's frame, RetroArch ending when the core does.
shots="$build/retroarch"
ra="$work/retroarch"
rm -rf "$shots" && mkdir -p "$shots" "$ra"
cat >"$ra/retroarch.cfg" <<CFG
audio_driver = "null"
config_save_on_exit = "false"
video_fullscreen = "false"
video_scale = "1.000000"
video_gpu_screenshot = "false"
pause_nonactive = "false"
quit_on_close_content = "1"
menu_driver = "rgui"
screenshot_directory = "$ra"
savefile_directory = "$ra"
savestate_directory = "$ra"
system_directory = "$ra"
CFG
# retroarch ARGS... on a screen of its own, HOME in the work folder; with
# a held click or a press of Start (ACTION: click, start) once its window is up.
retroarch_run() {
  local action="$1"
  shift
  cat >"$ra/run.sh" <<RUN
#!/usr/bin/env bash
retroarch -c "$ra/retroarch.cfg" -L "$core" $* >"$ra/log.txt" 2>&1 &
pid=\$!
window="\$(xdotool search --sync --onlyvisible --class retroarch | head -n 1)"
case "$action" in
  click) xdotool mousemove --window "\$window" 400 300 mousedown 1 ;;
  start) xdotool mousemove --window "\$window" 400 300 mousedown 1; sleep 2; xdotool mouseup 1
         sleep 1; xdotool keydown Return; sleep 0.3; xdotool keyup Return ;;
esac
wait \$pid
RUN
  chmod +x "$ra/run.sh"
  HOME="$ra" XDG_CONFIG_HOME="$ra" timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$ra/run.sh"
}
# The intro: the frontend's picture of frame 400, without any input.
printf 'at 400 capture intro.png\nlimit 401\n' >"$work/idle.script"
"$frontend" "$core" "$work/idle.script" --out "$work/idle" >/dev/null || fail "the frontend's idle run failed"
retroarch_run none --max-frames 400 --max-frames-ss --max-frames-ss-path "$shots/intro.png" ||
  fail "RetroArch did not end by itself after 400 frames (exit code $?): $(tail -n 5 "$ra/log.txt")"
[[ -s $shots/intro.png ]] || fail "RetroArch left no screenshot of the intro"
differ="$(compare -metric AE "$shots/intro.png" "$work/idle/intro.png" null: 2>&1)" || true
[[ $differ == 0 ]] || fail "RetroArch's screenshot of frame 400 differs from the intro's picture in $differ pixels"
# The reader, opened by a held click: its menu and tabs (the picture's top
# left, which neither the clock nor the ticker reaches) as the frontend's.
printf 'at 0 move 400 300\nat 0 down\nat 600 capture reader.png\nlimit 601\n' >"$work/reader.script"
"$frontend" "$core" "$work/reader.script" --out "$work/reader" >/dev/null || fail "the frontend's reader run failed"
retroarch_run click --max-frames 600 --max-frames-ss --max-frames-ss-path "$shots/reader.png" ||
  fail "RetroArch did not end by itself after 600 frames: $(tail -n 5 "$ra/log.txt")"
[[ -s $shots/reader.png ]] || fail "RetroArch left no screenshot of the reader"
for f in "$shots/reader.png" "$work/reader/reader.png"; do
  convert "$f" -crop 250x160+0+0 +repage "$f.menu.png"
done
differ="$(compare -metric AE "$shots/reader.png.menu.png" "$work/reader/reader.png.menu.png" null: 2>&1)" || true
rm -f "$shots/reader.png.menu.png"
[[ $differ == 0 ]] || fail "RetroArch's screenshot after a held click shows no reader's menu ($differ pixels differ)"
# Start in the magazine: RetroArch ends, exit code 0.
retroarch_run start --verbose ||
  fail "Start in the magazine did not end RetroArch with exit code 0: $(tail -n 5 "$ra/log.txt")"
grep -q 'Environ\]: SHUTDOWN' "$ra/log.txt" || fail "RetroArch ended, but not as the core asked it to"
echo "test-libretro: RetroArch ran the core without content: $shots/intro.png, $shots/reader.png; Start ended it (exit code 0)"

#!/usr/bin/env bash
# The Windows edition's checks: builds the zip (scripts/build-windows.sh) and,
# apart from it, the program counting its presents; the zip's program counts
# nothing. Then, under wine64,
#  - the capture tool draws the same pictures as the Linux one (no X server
#    needed) and plays the same XM sound, byte for byte;
#  - the real vortella.exe (the counting one) on Xvfb (800x600, SDL's disk
#    audio driver) shows the
#    intro's bars, opens the reader on a held click and ends with exit code 0
#    on a held Esc; in the intro and in the reader it presents at least 58
#    pictures a second (wine's Direct3D runs on a software OpenGL here, so
#    this is the window surface it falls back to) and runs 60 passes a second;
#  - both executables import only Windows' own DLLs;
#  - the zip's notice names every library the link maps list, and the source
#    archive beside it holds the project's and the libraries' sources;
#  - the zip's program: without an audio output the error box shows and Return closes it; the
#    X server ending ends the program with exit code 1.
#   [VORTELLA_ISSUE=FOLDER] scripts/test-windows.sh
# The issue is the shipped one or the folder VORTELLA_ISSUE names, as
# scripts/build-windows.sh builds it.
# Skipped (exit code 77) where wine or mingw-w64 is missing and cannot be
# installed (tests/windows/CMakeLists.txt registers it with CTest).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/apt-install.sh" --or-skip "$here/scripts/packages.txt" "$here/scripts/packages-windows.txt" || exit
# The zip that ships, and apart from it (build/windows-counter) the program
# built to count its presents (VORTELLA_FRAME_COUNTER): the pace below is
# measured through that one.
zip="$("$here/scripts/build-windows.sh" | tail -n 1)"
counting_exe="$(VORTELLA_FRAME_COUNTER_BUILD=ON "$here/scripts/build-windows.sh")"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
. "$here/scripts/issue.sh"
issue_setup host-tools
cmake --build "$ISSUE_BUILD" -j "$jobs" --target vortella-capture >/dev/null
linux_capture="$ISSUE_BUILD/tools/capture/vortella-capture"
issue_setup windows
build="$ISSUE_BUILD"
. "$build/edition.sh"
[[ "$(basename "$zip")" == "$VORTELLA_PACKAGE-windows-x64.zip" && -f $zip ]] ||
  { echo "FAIL: scripts/build-windows.sh made $zip, not dist/$VORTELLA_PACKAGE-windows-x64.zip"; exit 1; }

. "$here/tests/e2e/xsession.sh"  # $WORK, fail, x_start, prog_start, shot, ...
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_cleanup() {
  [[ -d "$WINEPREFIX" ]] && "$wineserver" -k 2>/dev/null || true
  x_cleanup
}
trap wine_cleanup EXIT
unzip -q "$zip" -d "$WORK/zip"
for f in vortella.exe vortella-capture.exe README.txt LICENSE.txt THIRD-PARTY.txt licenses/GPL-2.txt issue.html \
  issue.txt; do
  [[ -f "$WORK/zip/$f" ]] || fail "the zip lacks $f"
done
for f in issue.html issue.txt; do
  iconv -f UTF-8 -t UTF-8 "$WORK/zip/$f" >/dev/null 2>&1 || fail "the zip's $f is not valid UTF-8"
done
# The counter is only in the measuring build.
grep -qa VORTELLA_FRAME_COUNTER "$WORK/zip/vortella.exe" && fail "the zip's vortella.exe counts its presents"
grep -qa VORTELLA_FRAME_COUNTER "$counting_exe" || fail "$counting_exe does not count its presents"
mkdir -p "$WORK/counting"
x86_64-w64-mingw32-strip -o "$WORK/counting/vortella.exe" "$counting_exe"
echo "ok: the zip's program counts nothing; the measuring one apart does"
# Every page of the issue file.
pages="$(grep -c '^page ' "$VORTELLA_ISSUE_DIR/magazine.txt")"
for p in $(seq 1 "$pages"); do
  grep -q "id=\"page-$p\"" "$WORK/zip/issue.html" || fail "the zip's issue.html lacks page $p"
  grep -q "^Page $p: " "$WORK/zip/issue.txt" || fail "the zip's issue.txt lacks page $p"
done

# The notice names every library the two executables were linked from (their
# link maps), and the check finds one it leaves out.
. "$here/scripts/notices.sh"
notices_edition "$build"
linked=($( (notices_map_archives "$build/app/vortella.exe.map" "$build"
  notices_map_archives "$build/tools/capture/vortella-capture.exe.map" "$build") | sort -u))
((${#linked[@]} >= 10)) || fail "the link maps name only ${#linked[@]} libraries"
notices_check windows "$WORK/zip/THIRD-PARTY.txt" "${linked[@]}" || fail "THIRD-PARTY.txt leaves out a library linked in"
grep -v '^reSID' "$WORK/zip/THIRD-PARTY.txt" >"$WORK/short-notice"
notices_check windows "$WORK/short-notice" "${linked[@]}" 2>/dev/null && fail "the check missed a library left out of the notice"
for f in "$WORK"/zip/licenses/*.txt; do [[ -s $f ]] || fail "${f#"$WORK/zip/"} is empty"; done
sources="$here/dist/$NOTICES_SOURCES.tar.xz"
tar -tJf "$sources" >"$WORK/sources.list" || fail "no readable $sources"
for want in vortella/scripts/lib-sources.sh vortella/app/program.cpp debian-sources/sidplay-libs_2.1.1-15/sidplay-libs_2.1.1.orig.tar.gz \
  debian-sources/libsdl2_2.26.5+dfsg-1/libsdl2_2.26.5+dfsg-1.dsc; do
  grep -qxF "$NOTICES_SOURCES/$want" "$WORK/sources.list" || fail "the source archive lacks $want"
done
grep -qE "^$NOTICES_SOURCES/(vortella/)?[^/]+(/[^/]+)?/magazine.txt\$" "$WORK/sources.list" ||
  fail "the source archive lacks the issue's folder"
grep -qF "$NOTICES_SOURCES.tar.xz" "$WORK/zip/THIRD-PARTY.txt" || fail "THIRD-PARTY.txt does not name the source archive"
grep -qF "$VORTELLA_ABOUT" "$WORK/zip/README.txt" || fail "the zip's README.txt does not say which issue it is"
echo "ok: the zip's notice names all ${#linked[@]} libraries linked in, with their licences; the source archive beside it ($(du -h "$sources" | cut -f1))"
# A fresh wine prefix, copied from one made once and kept in the cache.
. "$here/scripts/lib-sources.sh"  # $VORTELLA_CACHE
pristine="$VORTELLA_CACHE/windows-x64/wine-prefix"
if [[ ! -f "$pristine/system.reg" ]]; then
  rm -rf "$pristine.new"
  WINEPREFIX="$pristine.new" env -u DISPLAY "$wine" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$pristine.new" "$wineserver" -w
  rm -rf "$pristine" && mv "$pristine.new" "$pristine"
fi
cp -a "$pristine" "$WINEPREFIX"

# Only the system's DLLs.
system_dlls="advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version winmm"
for exe in vortella.exe vortella-capture.exe; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$WORK/zip/$exe" | awk '/DLL Name:/ {print tolower($3)}'); do
    [[ " $system_dlls " == *" ${dll%.dll} "* ]] || fail "$exe imports $dll"
  done
done
echo "ok: both executables import only Windows' own DLLs"
# Both carry their version resource (its strings are UTF-16) and a manifest.
for exe in vortella.exe vortella-capture.exe; do
  strings -el "$WORK/zip/$exe" | grep -A1 -x OriginalFilename | grep -x "$exe" >/dev/null || fail "$exe has no version resource naming it"
  strings -el "$WORK/zip/$exe" | grep "THIRD-PARTY.txt" >/dev/null || fail "$exe's version resource does not point to THIRD-PARTY.txt"
  grep -qa "<dpiAwareness" "$WORK/zip/$exe" || fail "$exe has no manifest"
done
echo "ok: both executables carry a version resource and a manifest"

# The capture tool, on Windows and on Linux.
mkdir -p "$WORK/win" "$WORK/lin"
script="$here/tests/windows/capture.script"
(cd "$WORK/win" && env -u DISPLAY "$wine" "$WORK/zip/vortella-capture.exe" "$script" >capture.log 2>&1) ||
  fail "the Windows capture tool failed: $(cat "$WORK/win/capture.log")"
"$linux_capture" "$script" --out "$WORK/lin" >/dev/null
count=0
for png in "$WORK"/lin/*.png; do
  name="$(basename "$png")"
  [[ -f "$WORK/win/$name" ]] || fail "the Windows capture tool wrote no $name"
  differ="$(compare -metric AE "$png" "$WORK/win/$name" null: 2>&1 | cut -d' ' -f1 || true)"
  [[ "$differ" == 0 ]] || fail "$name: $differ pixels differ"
  count=$((count + 1))
done
((count >= 9)) || fail "only $count pictures captured"
echo "ok: $count pictures pixel-identical to the Linux capture tool's"
# The sound from 20 frames after the click into the magazine (frame 100) on,
# when only tune 1 plays: 44 bytes of header, 735 stereo 16-bit samples a frame.
skip=$((44 + 120 * 735 * 4))
cmp -s -i "$skip:$skip" "$WORK/lin/session.wav" "$WORK/win/session.wav" ||
  fail "the XM sound differs from the Linux capture tool's"
level="$(sox "$WORK/lin/session.wav" -n trim "$((120 * 735))s" stats 2>&1 | awk '/RMS lev dB/ {print $4}')"
less_than "$level" -40 && fail "the XM part is silent ($level dBFS)"
echo "ok: the XM sound is byte-identical ($level dBFS)"
# The intro's tune (through libsidplay2 here) sounds, and the same on every run.
level="$(sox "$WORK/win/session.wav" -n trim 0 "$((90 * 735))s" stats 2>&1 | awk '/RMS lev dB/ {print $4}')"
less_than "$level" -40 && fail "the intro is silent ($level dBFS)"
mkdir -p "$WORK/again"
(cd "$WORK/again" && env -u DISPLAY "$wine" "$WORK/zip/vortella-capture.exe" "$script" >capture.log 2>&1) ||
  fail "the Windows capture tool failed again: $(cat "$WORK/again/capture.log")"
cmp -s "$WORK/win/session.wav" "$WORK/again/session.wav" || fail "two runs of the capture tool sound different"
echo "ok: the intro's tune sounds ($level dBFS), the same on a second run"

# The real program on Xvfb, in a wine session of its own (the one the capture
# tool ran in has no display).
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
x_start
counter="$WORK/frames"
cat >"$WORK/vortella" <<RUN
#!/bin/sh
cd "$WORK" && VORTELLA_FRAME_COUNTER="$counter" exec "$wine" "$WORK/counting/vortella.exe"
RUN
# The zip's own program, for what needs no counter.
cat >"$WORK/vortella-zip" <<RUN
#!/bin/sh
cd "$WORK" && exec "$wine" "$WORK/zip/vortella.exe"
RUN
chmod +x "$WORK/vortella" "$WORK/vortella-zip"
SDL_AUDIODRIVER=disk PROG_START_TIMEOUT=60 prog_start "$WORK/vortella"
# Pictures presented and passes run a second, over 2 s, once 120 passes have
# run (the GPU way's trial is over by then): the counter file's words 0 and 2.
word() { od -An -t u8 -j $((8 * $1)) -N 8 "$counter" 2>/dev/null | tr -d ' '; }
rates_in() {
  local i a p t0 b q t1 presents passes
  for i in $(seq 100); do
    (( $(word 2 || true) + 0 >= 120 )) && break
    sleep 0.1
  done
  a=$(word 0); p=$(word 2); t0=$(date +%s%N)
  sleep 2
  b=$(word 0); q=$(word 2); t1=$(date +%s%N)
  presents=$(awk -v n=$((b - a)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", n / (t / 1e9) }')
  passes=$(awk -v n=$((q - p)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", n / (t / 1e9) }')
  less_than "$presents" 58 && fail "$1: $presents pictures presented a second"
  { less_than "$passes" 58 || less_than 62 "$passes"; } && fail "$1: $passes passes a second"
  echo "ok: $1: $presents pictures presented and $passes passes run a second"
}
pixel() { convert "$WORK/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# The bars' dark top rows, left of their texts; the first pictures can take a
# while under wine's software GL.
bars() { [[ "$(pixel intro 60 391)" == AA0000 && "$(pixel intro 60 431)" == 0000AA ]]; }
for i in $(seq 30); do
  sleep 0.5
  shot intro
  bars && break
done
bars || fail "no raster bars in the intro ($(pixel intro 60 391), $(pixel intro 60 431))"
echo "ok: the intro's bars show"
rates_in "the intro"
xdotool mousemove 400 300; sleep 0.05; xdotool mousedown 1; sleep 0.2; xdotool mouseup 1
park_pointer
sleep 1
shot reader
prog_running || fail "the program ended on the click into the magazine"
cp "$WORK/lin/reader.png" "$WORK/linux-reader.png"
# The first page's text area as the capture tool draws it (the panel's clock,
# the glows and the ticker run on their own time).
differ="$(diff_of reader linux-reader 24 169 729 387 || true)"
[[ "$differ" == 0 ]] || fail "the reader is not shown ($differ pixels of the page area differ)"
echo "ok: a held click opens the reader"
rates_in "the reader"
hold_key Escape 0.2
prog_wait 10
[[ $PROG_RC -eq 0 ]] || fail "Esc in the magazine: exit code $PROG_RC"
echo "ok: a held Esc ends it with exit code 0"

# No audio output: the error box over the intro (its title bar's red at
# (185, 241)) with the line on stderr; Return closes it and the intro runs.
SDL_AUDIODRIVER=bogus PROG_START_TIMEOUT=60 prog_start "$WORK/vortella-zip"
for i in $(seq 60); do
  shot box
  [[ "$(pixel box 185 241)" == 902020 ]] && break
  sleep 0.5
done
[[ "$(pixel box 185 241)" == 902020 ]] || fail "no error box without an audio output ($(pixel box 185 241))"
grep -q '^Error: ' "$WORK/prog.log" || fail "the audio error did not reach stderr"
hold_key Return
for i in $(seq 30); do
  shot intro
  bars && [[ "$(pixel intro 185 241)" != 902020 ]] && break
  sleep 0.5
done
bars || fail "Return did not close the error box"
echo "ok: without audio the error box shows, its line on stderr, and Return closes it"

# The X server ends under the intro: the process ends at once with exit code
# 1, as on Linux. The words on stderr are wine's X library's own: it ends the
# process from its side of wine, where no code of the program runs.
x_stop || true
for i in $(seq 100); do prog_running || break; sleep 0.1; done
prog_running && fail "the program still runs 10 s after the X server ended"
PROG_RC=0
wait "$PROG_PID" || PROG_RC=$?
PROG_PID=""
[[ $PROG_RC -eq 1 ]] || fail "the display lost: exit code $PROG_RC, not 1"
echo "ok: the display lost ends it with exit code 1"

#!/usr/bin/env bash
# Builds the browser edition (scripts/build-web.sh) and tests it in Debian's
# Chromium, headless, driven by puppeteer-core (tests/web/): the page as a
# reader uses it (browser.test.mjs), by touch, keyboard and as text
# (reader.test.mjs), and the capture tool built for node against this
# machine's; first, that the site's notice names every library linked in.
#   [VORTELLA_ISSUE=FOLDER] scripts/test-web.sh [NATIVE_BUILD]
# The issue is the shipped one or the folder VORTELLA_ISSUE names, as
# scripts/build-web.sh builds it. NATIVE_BUILD: a native build folder of this
# tree, of the same issue, to take the content tools and the capture tool
# from (default build/host-tools, or build/host-tools-NAME for issues/NAME,
# made when missing).
# The screenshots it takes go to build/web-shots/ (build/web-NAME-shots). Then a short run of the
# browser benchmark (tests/web/bench.mjs) prints what the page costs beside
# its baselines and the desktop edition.
# Skipped (exit code 77) where emscripten, node or Chromium is missing and
# cannot be installed (tests/web/CMakeLists.txt registers it with CTest).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/apt-install.sh" --or-skip "$here/scripts/packages.txt" "$here/scripts/packages-web.txt" || exit
. "$here/scripts/issue.sh"
issue_setup host-tools
host="$(realpath -m "${1:-$ISSUE_BUILD}")"
issue_setup web
build="$ISSUE_BUILD"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6

site="$("$here/scripts/build-web.sh" "$host" | tail -n 1)"
[[ -f "$site/index.html" ]] || { echo "FAIL: scripts/build-web.sh made no site ($site)"; exit 1; }
# The site's notice names every library the linker took in (its --trace).
. "$here/scripts/notices.sh"
notices_edition "$build"
linked=($(notices_trace_archives "$build/app/vortella.trace" "$build"))
# The tunes' worker takes in no library beyond these (the composer is ours).
for lib in $(notices_trace_archives "$build/app/vortella-tunes.trace" "$build"); do
  [[ " ${linked[*]} " == *" $lib "* ]] || linked+=("$lib")
done
((${#linked[@]} >= 8)) || { echo "FAIL: the link trace names only ${#linked[@]} libraries"; exit 1; }
notices_check web "$site/THIRD-PARTY.txt" "${linked[@]}" ||
  { echo "FAIL: the site's THIRD-PARTY.txt leaves out a library linked in"; exit 1; }
[[ -s "$here/dist/$NOTICES_SOURCES.tar.xz" ]] || { echo "FAIL: no source archive beside the site"; exit 1; }
tar -tJf "$here/dist/$NOTICES_SOURCES.tar.xz" | grep "/magazine.txt$" >/dev/null ||
  { echo "FAIL: the source archive holds no issue file"; exit 1; }
echo "ok: the site's notice names all ${#linked[@]} libraries linked in; the source archive is beside it"
# The page composes its tunes from their scores at start-up: the composer
# built for WebAssembly (run by node) makes the host tool's modules byte for
# byte, or the browser would play other samples (a libm's last bit would do).
# The tunes as the build listed them: tune n's score is the n-th name's.
music="$build/generated/content/music"
n=0
while read -r name; do
  n=$((n + 1))
  made="$music/tune$n.xm"
  node "$build/tools/xmcompose/vortella-xmcompose-node.js" "$(cat "$build/issue-folder.txt")/music/$name.score" \
    "$made.node" >/dev/null
  cmp -s "$made" "$made.node" || { echo "FAIL: tune $n ($name) composed in WebAssembly differs from the host tool's"; exit 1; }
done < "$music/tunes.txt"
((n >= 1)) || { echo "FAIL: $music/tunes.txt lists no tunes"; exit 1; }
echo "ok: the $n tunes composed in WebAssembly are the host tool's modules byte for byte"
cmake --build "$host" -j "$jobs" --target vortella-capture vortella >/dev/null
# Debian's nodejs comes without npm; another nodejs may bring its own.
command -v npm >/dev/null || "$here/scripts/apt-install.sh" --or-skip <(echo npm) || exit

cd "$here/tests/web"
npm ci --no-audit --no-fund --loglevel=error
export VORTELLA_WEB_DIST="$site" VORTELLA_WEB_SHOTS="$build-shots" \
  VORTELLA_NATIVE_CAPTURE="$host/tools/capture/vortella-capture" \
  VORTELLA_NODE_CAPTURE="$build/tools/capture/vortella-capture.js" VORTELLA_WEB_BUILD="$build"
# One after the other: each drives a Chromium of its own and counts frames.
node --test-reporter=spec browser.test.mjs
node --test-reporter=spec reader.test.mjs
VORTELLA_NATIVE_PROGRAM="$host/app/vortella" node bench.mjs 2

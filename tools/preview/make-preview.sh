#!/usr/bin/env bash
# Makes docs/preview.mp4: the scripted tour of tour.script, pictures and sound,
# captured headless and put together by ffmpeg.
#   tools/preview/make-preview.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build/release}"
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed: sudo apt-get install ffmpeg"; exit 1; }
[[ -x "$build/tools/capture/vortella-capture" ]] || "$here/scripts/setup.sh" "$(basename "$build")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/capture/vortella-capture" "$here/tools/preview/tour.script" --out "$work"
mkdir -p "$here/docs"
ffmpeg -loglevel error -y -framerate 60 -i "$work/frame-%06d.png" -i "$work/tour.wav" \
  -c:v libx264 -preset slow -crf 20 -pix_fmt yuv420p -c:a aac -b:a 160k -shortest \
  -movflags +faststart "$here/docs/preview.mp4"
echo "wrote docs/preview.mp4"

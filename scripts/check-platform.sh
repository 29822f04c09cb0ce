#!/usr/bin/env bash
# Checks that the machine stays behind the seam: no file of the core and the
# program (display/ host/ files/ audio/ gfx/ reader/ intro/ app/) includes an SDL, X11,
# emscripten, Windows or POSIX system header, or tests a platform macro.
# Such code belongs in platform/<host>/. Every offending line is named as
# file:line: reason.
#   scripts/check-platform.sh [ROOT]      (default: this tree)
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2
folders=(display host files audio gfx reader intro app)
header='^\s*#\s*include\s*[<"](SDL[^>"]*|X11/[^>"]*|emscripten[^>"]*|windows\.h|win[a-z0-9]*\.h|shellapi\.h|shlobj\.h|mmsystem\.h|dwmapi\.h|unistd\.h|sys/[^>"]*|pthread\.h|dlfcn\.h|fcntl\.h)[>"]'
macro='^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b.*\b(_WIN32|_WIN64|WIN32|__MINGW32__|__MINGW64__|_MSC_VER|__EMSCRIPTEN__|__EMSCRIPTEN_PTHREADS__|EMSCRIPTEN|__linux__|__linux|__unix__|__unix|__APPLE__|__MACH__|__ANDROID__|__FreeBSD__|__gnu_linux__)\b'
found=0
while IFS= read -r -d '' file; do
  while IFS=: read -r line _; do
    echo "$file:$line: includes a platform header; it belongs in platform/<host>/"
    found=1
  done < <(grep -nE "$header" "$file")
  while IFS=: read -r line _; do
    echo "$file:$line: tests a platform macro; the build chooses the host, not the code"
    found=1
  done < <(grep -nE "$macro" "$file")
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 2>/dev/null | sort -z)
((found)) && exit 1
echo "platform: ${folders[*]} include no platform header and test no platform macro"

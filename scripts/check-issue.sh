#!/usr/bin/env bash
# Checks an issue folder as the build checks it, without building the
# program: every page, the ticker, the issue file, the record list, the art's
# titles and labels, the intro texts, every score and the charts pages
# against their data, each through the tool that reads it. All mistakes are
# listed at once as "file:line: reason" (a step that fails does not stop the
# others); warnings are listed too and do not fail the check.
#   scripts/check-issue.sh issues/NAME     exit 0: no mistake; 1: mistakes
# The content tools come from build/host-tools (built when missing), or from
# the native build whose vortella-host-tools.cmake VORTELLA_HOST_TOOLS names;
# the check's own build is build/check-NAME, or VORTELLA_CHECK_BUILD.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ $# -eq 1 ]] || { echo "usage: scripts/check-issue.sh issues/NAME" >&2; exit 2; }
issue="$(realpath -m "$1")"
[[ -d "$issue" ]] || { echo "$1: no such issue folder (an issue is a folder: issues/NAME)" >&2; exit 2; }
"$here/scripts/apt-install.sh" "$here/scripts/packages.txt"
jobs="$(nproc 2>/dev/null || echo 2)"
tools="${VORTELLA_HOST_TOOLS:-}"
if [[ -z "$tools" ]]; then
  host="$here/build/host-tools"
  if [[ ! -f "$host/vortella-host-tools.cmake" ]]; then
    (cd "$here" && cmake --preset host-tools >/dev/null)
  fi
  cmake --build "$host" -j "$jobs" --target vortella-host-tools >/dev/null
  tools="$host/vortella-host-tools.cmake"
fi
check="${VORTELLA_CHECK_BUILD:-$here/build/check-$(basename "$issue")}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# The reports: the tools' "file:line: reason" lines (and CMake's, whose
# message may run over the next lines), the build's own noise left out.
reports() { grep -E '^(CMake Error at |  )?/?[^ ]+:[0-9]+: ' "$log" | sed -E 's/^  +//' | grep -v '^CMake Error at ' | sort -u || true; }
if ! cmake -S "$here/cmake/check" -B "$check" -DVORTELLA_ISSUE="$issue" \
    -DVORTELLA_HOST_TOOLS="$tools" >"$log" 2>&1; then
  sed -n '/CMake Error/,/^$/p' "$log" | grep -v '^CMake Error at \|^Call Stack\|^ *$' | sed -E 's/^  +//'
  echo "check-issue: $1: the issue file or its lists stop the check"
  exit 1
fi
if cmake --build "$check" -j "$jobs" -- -k >"$log" 2>&1; then
  reports
  echo "check-issue: $1: no mistakes"
  exit 0
fi
reports
echo "check-issue: $1: mistakes found"
exit 1

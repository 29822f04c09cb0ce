#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the
# whole test suite (the CMake test preset test; the Windows and browser
# editions' checks are the preset cross: ctest --preset cross). Named an
# issue folder, it builds that issue and runs the engine's tests on it: all
# but the shipped issue's own checks (label shipped) and the cross ones.
#   ./test.sh [issues/NAME] [ctest arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
if [[ $# -gt 0 && -d "$1" ]]; then
  export VORTELLA_ISSUE="$1"
  shift
  "$here/scripts/setup.sh" test
  . "$here/scripts/issue.sh"
  issue_setup test
  ctest --test-dir "$ISSUE_BUILD" --output-on-failure -LE '^(cross|shipped)$' -j "$jobs" "$@"
  exit
fi
"$here/scripts/setup.sh" test
cd "$here"
ctest --preset test -j "$jobs" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the
# whole test suite (the CMake test preset test; the Windows and browser
# editions' checks are the preset cross: ctest --preset cross).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" test
cd "$here"
ctest --preset test -j "$(nproc 2>/dev/null || echo 2)" "$@"

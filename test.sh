#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the
# whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" test
cd "$here/build/test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"

#!/usr/bin/env bash
# Installs the Debian packages that are missing (sudo when not root), then
# configures and builds VORTELLA with the CMake preset NAME (CMakePresets.json:
# release, debug, test, asan, tsan), into that preset's folder build/NAME.
#   scripts/setup.sh NAME [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:-release}"; shift || true

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt"

jobs="$(nproc 2>/dev/null || echo 2)"
cd "$here"
cmake --preset "$name" "$@" >/dev/null
cmake --build --preset "$name" -j "$jobs"

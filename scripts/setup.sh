#!/usr/bin/env bash
# Installs the Debian packages that are missing (sudo when not root), then
# configures and builds VORTELLA with the CMake preset NAME (CMakePresets.json:
# release, debug, test, asan, tsan), into that preset's folder build/NAME;
# with VORTELLA_ISSUE=issues/OTHER, that issue into build/NAME-OTHER
# (scripts/issue.sh).
#   [VORTELLA_ISSUE=FOLDER] scripts/setup.sh NAME [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:-release}"; shift || true

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt"

jobs="$(nproc 2>/dev/null || echo 2)"
cd "$here"
. "$here/scripts/issue.sh"
issue_setup "$name"
cmake --preset "$name" -B "$ISSUE_BUILD" "${ISSUE_ARGS[@]}" "$@" >/dev/null
cmake --build "$ISSUE_BUILD" -j "$jobs"

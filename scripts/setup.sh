#!/usr/bin/env bash
# Installs the Debian packages that are missing (sudo when not root), then
# configures and builds VORTELLA with the CMake preset NAME (CMakePresets.json:
# release, debug, test, asan, tsan), into that preset's folder build/NAME.
#   scripts/setup.sh NAME [extra cmake arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:-release}"; shift || true

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/scripts/packages.txt"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cd "$here"
cmake --preset "$name" "$@" >/dev/null
cmake --build --preset "$name" -j "$jobs"

#!/usr/bin/env bash
# Installs the Debian packages of the given lists (one a line, '#' comments)
# that are missing, with apt-get (sudo when not root).
#   scripts/apt-install.sh [--or-skip] LIST...
# With --or-skip (a test's first step) it asks for no password: where
# packages are missing and neither root nor a password-less sudo can install
# them, it says so and exits with 77, a test skipped (in CI, CI=true, it fails).
set -euo pipefail
or_skip=0
[[ "${1:-}" == --or-skip ]] && { or_skip=1; shift; }
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < <(cat "$@")
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  if ((or_skip)) && [[ -n "$sudo" ]] && ! sudo -n true 2>/dev/null; then
    why="${missing[*]} missing, and installing them needs root or sudo without a password"
    [[ "${CI:-}" == true ]] && { echo "FAIL: $why"; exit 1; }
    echo "SKIP: $why"
    exit 77
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

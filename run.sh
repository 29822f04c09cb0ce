#!/usr/bin/env bash
# Installs what is missing, builds, and starts the magazine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" release -DVORTELLA_TESTS=OFF -DVORTELLA_BENCH=OFF
exec "$here/build/release/app/vortella"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the magazine: the shipped
# issue, or the issue folder named.
#   ./run.sh [issues/NAME]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[[ $# -eq 0 ]] || export VORTELLA_ISSUE="$1"
"$here/scripts/setup.sh" release -DVORTELLA_TESTS=OFF -DVORTELLA_BENCH=OFF
. "$here/scripts/issue.sh"
issue_setup release
exec "$ISSUE_BUILD/app/vortella"

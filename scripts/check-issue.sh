#!/usr/bin/env bash
# Checks an issue folder as the build checks it, without building the
# program: vortella-check runs every page, the ticker, the issue file, the
# record list, the art's titles and labels, the intro texts, every score, the
# intro tune and the charts pages against their data through the tool that
# reads it. All mistakes are listed at once as "file:line: reason" (a step
# that fails does not stop the others); warnings are listed too and do not
# fail the check.
#   scripts/check-issue.sh issues/NAME     exit 0: no mistake; 1: mistakes
# The check comes from build/host-tools (built when missing or stale), or is
# the one VORTELLA_CHECK_TOOL names.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ $# -eq 1 ]] || { echo "usage: scripts/check-issue.sh issues/NAME" >&2; exit 2; }
[[ -d "$1" ]] || { echo "$1: no such issue folder (an issue is a folder: issues/NAME)" >&2; exit 2; }
check="${VORTELLA_CHECK_TOOL:-}"
. "$here/scripts/host-tool.sh"
[[ -n "$check" ]] || check="$(host_tool vortella-check check)"
exec "$check" "$1"

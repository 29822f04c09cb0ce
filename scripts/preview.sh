#!/usr/bin/env bash
# The live preview of an issue folder: the magazine in a window, made again
# from the folder's files each time one is saved (vortella-preview --help).
#   scripts/preview.sh issues/NAME [--page N|NAME] [--line N]
# The preview comes from build/host-tools (built when missing or stale), or
# is the one VORTELLA_PREVIEW_TOOL names.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[[ $# -ge 1 && -d "$1" ]] || { echo "usage: scripts/preview.sh issues/NAME [--page N|NAME] [--line N]" >&2; exit 2; }
preview="${VORTELLA_PREVIEW_TOOL:-}"
. "$here/scripts/host-tool.sh"
[[ -n "$preview" ]] || preview="$(host_tool vortella-preview preview)"
exec "$preview" "$@"

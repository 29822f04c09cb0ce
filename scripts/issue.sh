# Sourced by the scripts that build: which issue they build and where.
# The issue is the folder VORTELLA_ISSUE names (issues/NAME), or the shipped
# issue (the build's default) when it is unset or empty. Each issue builds
# in a folder of its own: build/PRESET for the shipped issue, build/PRESET-NAME
# for another, so two issues side by side never share a build.
#   issue_setup PRESET    sets ISSUE_BUILD (the build folder) and ISSUE_ARGS
#                         (the cmake arguments that name the issue)
issue_setup() {
  local preset=$1 root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  ISSUE_ARGS=()
  ISSUE_BUILD="$root/build/$preset"
  [[ -n "${VORTELLA_ISSUE:-}" ]] || return 0
  local dir
  dir="$(realpath -m "$VORTELLA_ISSUE")"
  if [[ ! -d "$dir" ]]; then
    echo "$VORTELLA_ISSUE: no such issue folder (an issue is a folder: issues/NAME)" >&2
    return 2
  fi
  ISSUE_ARGS=(-DVORTELLA_ISSUE="$dir")
  ISSUE_BUILD="$root/build/$preset-$(basename "$dir")"
}

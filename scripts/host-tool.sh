# Sourced by the scripts that run an editor's tool of the native build:
# host_tool NAME SUBDIR prints the path of tool NAME (tools/SUBDIR/NAME) of
# build/host-tools, configured and built first when missing or stale.
host_tool() {
  local here host
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  "$here/scripts/apt-install.sh" "$here/scripts/packages.txt" >&2
  host="$here/build/host-tools"
  if [[ ! -f "$host/vortella-host-tools.cmake" ]]; then
    (cd "$here" && cmake --preset host-tools >/dev/null)
  fi
  cmake --build "$host" -j "$(nproc 2>/dev/null || echo 2)" --target "$1" >/dev/null
  echo "$host/tools/$2/$1"
}

#!/usr/bin/env bash
# Makes the Windows edition of an issue: dist/PACKAGE-windows-x64.zip
# (dist/vortella-issue12-windows-x64.zip, named by the issue file, see
# cmake/IssuePackage.cmake) with vortella.exe, vortella-capture.exe,
# README.txt and the licences (LICENSE.txt, THIRD-PARTY.txt, licenses/),
# cross-built with mingw-w64 on Debian 12, and beside it the corresponding
# source, dist/PACKAGE-sources.tar.xz; prints the zip's path.
#   [VORTELLA_ISSUE=FOLDER] scripts/build-windows.sh
# The issue is the shipped one, or the folder VORTELLA_ISSUE names, each in
# build folders of its own (scripts/issue.sh: build/PRESET, or
# build/PRESET-NAME for issues/NAME).
# Installs what it needs with apt-get (sudo when not root); builds the content
# tools natively (the CMake preset host-tools, build/host-tools), and the
# program (the preset windows, build/windows), whose configure builds the
# libraries for Windows from Debian's source packages into a prefix cached by
# version (scripts/build-libs.sh: ~/.cache/vortella, or $VORTELLA_CACHE).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt" "$here/scripts/packages-windows.txt"

# The content tools, for this machine (CMakePresets.json: host-tools), in the
# issue's own folder (scripts/test-windows.sh compares with that build's
# capture tool, of the same issue): the Windows build configures them there
# when they are missing and brings them up to date before it builds
# (cmake/HostTools.cmake). The targets are the build presets'.
cd "$here"
. "$here/scripts/issue.sh"
issue_setup host-tools
host="$ISSUE_BUILD"

# The program and the capture tool for Windows, the content made by the
# native tools (CMakePresets.json: windows; configuring it builds the libraries
# for Windows, scripts/build-libs.sh, unless VORTELLA_PREFIX names them).
# With VORTELLA_FRAME_COUNTER_BUILD=ON, only the program, counting its
# presents (for scripts/test-windows.sh), in a folder of its own,
# build/windows-counter (build/windows-counter-NAME): it prints the
# executable's path and makes no zip, so what dist/ holds is only ever the
# edition that ships.
edition=(-DVORTELLA_HOST_TOOLS="$host/vortella-host-tools.cmake" "${ISSUE_ARGS[@]}")
if [[ "${VORTELLA_FRAME_COUNTER_BUILD:-OFF}" == ON ]]; then
  issue_setup windows-counter
  build="$ISSUE_BUILD"
  cmake --preset windows -B "$build" "${edition[@]}" -DVORTELLA_FRAME_COUNTER=ON \
    -DCMAKE_INSTALL_PREFIX="$build/install" >/dev/null
  cmake --build "$build" -j "$jobs" --target vortella >/dev/null
  echo "$build/app/vortella.exe"
  echo "build-windows: the program counting its presents in $SECONDS s" >&2
  exit 0
fi
issue_setup windows
build="$ISSUE_BUILD"
cmake --preset windows -B "$build" "${edition[@]}" -DVORTELLA_FRAME_COUNTER=OFF \
  -DCMAKE_INSTALL_PREFIX="$build/install" >/dev/null
cmake --build "$build" -j "$jobs" --target vortella_zip >/dev/null
# What the issue's editions are named (cmake/IssuePackage.cmake).
. "$build/edition.sh"

# The zip, by CPack (packaging/windows/CMakeLists.txt: the executables
# stripped, README.txt, the licences and the notice of the libraries linked
# in, the issue as text), and the corresponding source beside it
# (scripts/notices.sh).
zip="$here/dist/$VORTELLA_PACKAGE-windows-x64.zip"
mkdir -p "$here/dist"
rm -f "$zip" "$build/packages/$(basename "$zip")"
(cd "$build" && cpack -G ZIP >/dev/null)
cp "$build/packages/$(basename "$zip")" "$zip"
. "$here/scripts/notices.sh"
notices_edition "$build"
sources_archive "$here/dist/$NOTICES_SOURCES.tar.xz"
echo "$zip"
echo "build-windows: $zip in $SECONDS s" >&2

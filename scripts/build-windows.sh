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
# tools natively (the CMake preset host-tools, build/host-tools), the
# libraries for Windows from Debian's source packages into a prefix cached by
# version (~/.cache/vortella, or $VORTELLA_CACHE), and the program (the
# preset windows, build/windows).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/lib-sources.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
mingw=x86_64-w64-mingw32

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt" "$here/scripts/packages-windows.txt"

# The content tools, for this machine (CMakePresets.json: host-tools), in the
# issue's own folder (scripts/test-windows.sh compares with that build's
# capture tool, of the same issue). The targets are the build presets'.
cd "$here"
. "$here/scripts/issue.sh"
issue_setup host-tools
host="$ISSUE_BUILD"
cmake --preset host-tools -B "$host" "${ISSUE_ARGS[@]}" >/dev/null
cmake --build "$host" -j "$jobs" --target vortella-host-tools >/dev/null

# The libraries for Windows, static, into a prefix named by what went into it.
recipe=4
key="$( (declare -p LIB_SOURCE_VERSION; echo "$LIB_SOURCE_FIXES $recipe"; $mingw-g++-posix --version | head -n1) |
  sha256sum | cut -c1-12)"
prefix="$VORTELLA_CACHE/windows-x64/libs-$key"
work="$VORTELLA_CACHE/windows-x64/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
# The libraries' own CMake builds, for Windows and installed into the prefix.
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" -DVORTELLA_WINDOWS_PREFIX="$prefix"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

LIB_TARGET="Windows"
# A static link needs the private libraries too: they join the public ones.
lib_built() {
  local pc priv
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    grep -qE '^(Libs|Requires).private:' "$pc" || continue
    priv="$(sed -n 's/^Libs.private://p' "$pc" | tr '\n' ' ')"
    sed -i -e '/^Libs.private:/d' -e "s|^Libs:.*|& $priv|" -e 's/^Requires.private:/Requires:/' "$pc"
  done
}

build_zlib() {
  # Only the static library: the DLL's resource script is not in Debian's tarball.
  cmake -S . -B out "${toolchain[@]}"
  cmake --build out -j "$jobs" --target zlibstatic
  cp zlib.h out/zconf.h "$prefix/include/"
  cp out/libzlibstatic.a "$prefix/lib/libz.a"
  printf '%s\n' "prefix=$prefix" 'Name: zlib' 'Description: zlib compression library' 'Version: 1.2.13' \
    'Libs: -L${prefix}/lib -lz' 'Cflags: -I${prefix}/include' >"$prefix/lib/pkgconfig/zlib.pc"
}

build_libpng() {
  cmake -S . -B out "${toolchain[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build out -j "$jobs"
  cmake --install out
}

build_sdl2() {
  # Video, events, audio and the renderer; no game controllers or sensors.
  cmake -S . -B out "${toolchain[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF
  cmake --build out -j "$jobs"
  cmake --install out
  # The program keeps its own main (no SDL_main), and links everything static.
  sed -i -e 's/-Dmain=SDL_main//' -e 's/-lSDL2main//' "$prefix/lib/pkgconfig/sdl2.pc"
}

build_libxmp() {
  # XM modules from memory need neither the depackers nor ProWizard.
  ./configure --host=$mingw --prefix="$prefix" --disable-shared --enable-static --disable-depackers \
    --disable-prowizard CC=$mingw-gcc-posix
  make -j "$jobs"
  make install
  # The static library's header wants to be told it is not a DLL import.
  sed -i 's/^Cflags:.*/& -DBUILDING_STATIC/' "$prefix/lib/pkgconfig/libxmp.pc"
}

build_sidplay2() {
  lib_sidplay2 $mingw CC=$mingw-gcc-posix CXX=$mingw-g++-posix
}

lib_build zlib zlib "${LIB_FILES_ZLIB[@]}" lib/pkgconfig/zlib.pc
lib_build libpng libpng1.6 "${LIB_FILES_LIBPNG[@]}" lib/pkgconfig/libpng.pc
lib_build sdl2 libsdl2 include/SDL2/SDL.h lib/libSDL2.a lib/pkgconfig/sdl2.pc
lib_build libxmp libxmp "${LIB_FILES_LIBXMP[@]}"
lib_build sidplay2 sidplay-libs "${LIB_FILES_SIDPLAY2[@]}"

# The program and the capture tool for Windows, the content made by the
# native tools (CMakePresets.json: windows, the libraries from VORTELLA_PREFIX).
# With VORTELLA_FRAME_COUNTER_BUILD=ON, only the program, counting its
# presents (for scripts/test-windows.sh), in a folder of its own,
# build/windows-counter (build/windows-counter-NAME): it prints the
# executable's path and makes no zip, so what dist/ holds is only ever the
# edition that ships.
edition=(-DVORTELLA_HOST_TOOLS="$host/vortella-host-tools.cmake" "${ISSUE_ARGS[@]}")
if [[ "${VORTELLA_FRAME_COUNTER_BUILD:-OFF}" == ON ]]; then
  issue_setup windows-counter
  build="$ISSUE_BUILD"
  VORTELLA_PREFIX="$prefix" cmake --preset windows -B "$build" "${edition[@]}" -DVORTELLA_FRAME_COUNTER=ON \
    -DCMAKE_INSTALL_PREFIX="$build/install" >/dev/null
  cmake --build "$build" -j "$jobs" --target vortella >/dev/null
  echo "$build/app/vortella.exe"
  echo "build-windows: the program counting its presents in $SECONDS s" >&2
  exit 0
fi
issue_setup windows
build="$ISSUE_BUILD"
VORTELLA_PREFIX="$prefix" cmake --preset windows -B "$build" "${edition[@]}" -DVORTELLA_FRAME_COUNTER=OFF \
  -DCMAKE_INSTALL_PREFIX="$build/install" >/dev/null
cmake --build "$build" -j "$jobs" --target vortella vortella-capture >/dev/null
# What the issue's editions are named (cmake/IssuePackage.cmake).
. "$build/edition.sh"

# The zip.
stage="$build/zip"
rm -rf "$stage"
mkdir -p "$stage" "$here/dist"
$mingw-strip -o "$stage/vortella.exe" "$build/app/vortella.exe"
$mingw-strip -o "$stage/vortella-capture.exe" "$build/tools/capture/vortella-capture.exe"
# The licences and the notice of the libraries linked in (scripts/notices.sh),
# and the corresponding source beside the zip.
. "$here/scripts/notices.sh"
notices_edition "$build"
sed 's/$/\r/' "$build/packaging/windows/README.txt" >"$stage/README.txt"
notices_write "$stage" windows
sed -i 's/$/\r/' "$stage/LICENSE.txt" "$stage/THIRD-PARTY.txt"
# The issue as text, written with the pages by the build.
cp "$build/generated/content/issue.html" "$stage/"
sed 's/$/\r/' "$build/generated/content/issue.txt" >"$stage/issue.txt"
zip="$here/dist/$VORTELLA_PACKAGE-windows-x64.zip"
rm -f "$zip"
(cd "$stage" && zip -q -X -r "$zip" vortella.exe vortella-capture.exe README.txt LICENSE.txt THIRD-PARTY.txt licenses \
  issue.html issue.txt)
sources_archive "$here/dist/$NOTICES_SOURCES.tar.xz"
echo "$zip"
echo "build-windows: $zip in $SECONDS s" >&2

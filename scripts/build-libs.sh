#!/usr/bin/env bash
# The libraries an edition links, built static from Debian's source packages
# (scripts/lib-sources.sh) into a prefix named by what went into it, under
# ~/.cache/vortella (or $VORTELLA_CACHE); prints the prefix.
#   scripts/build-libs.sh windows    # SDL2, libxmp, libpng, zlib, libsidplay2 for mingw-w64
#   scripts/build-libs.sh web        # the same for Debian's emscripten
# A prefix that has them all is only looked over; a library marked built
# that lacks one of its files is built again (lib_build). The editions'
# CMake presets run it when configuring (cmake/EditionLibraries.cmake), unless
# VORTELLA_PREFIX names a prefix; scripts/build-windows.sh and
# scripts/build-web.sh through them. Nothing but the prefix goes to stdout.
# It needs the packages of scripts/packages-windows.txt or packages-web.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/lib-sources.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
edition="${1:-}"
mingw=x86_64-w64-mingw32

# The recipes' version: bumped when a recipe below changes what it installs,
# so that a prefix made by the old one is not taken.
recipe=4
case "$edition" in
  windows)
    compiler="$($mingw-g++-posix --version | head -n1)"
    prefix_dir="$VORTELLA_CACHE/windows-x64"
    LIB_TARGET="Windows"
    ;;
  web)
    # Debian's emscripten finds its JavaScript parser among Debian's node modules.
    export NODE_PATH=/usr/share/nodejs
    compiler="$(emcc --version | head -n1)"
    prefix_dir="$VORTELLA_CACHE/web"
    LIB_TARGET="WebAssembly"
    ;;
  *)
    echo "build-libs: which edition's libraries: windows or web, not '$edition'" >&2
    exit 2
    ;;
esac
key="$( (declare -p LIB_SOURCE_VERSION; echo "$LIB_SOURCE_FIXES $recipe"; echo "$compiler") | sha256sum | cut -c1-12)"
prefix="$prefix_dir/libs-$key"
work="$prefix_dir/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"

# For Windows, the libraries' own CMake builds, installed into the prefix.
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" -DVORTELLA_WINDOWS_PREFIX="$prefix"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

windows_built() {
  # A static link needs the private libraries too: they join the public ones.
  local pc priv
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    grep -qE '^(Libs|Requires).private:' "$pc" || continue
    priv="$(sed -n 's/^Libs.private://p' "$pc" | tr '\n' ' ')"
    sed -i -e '/^Libs.private:/d' -e "s|^Libs:.*|& $priv|" -e 's/^Requires.private:/Requires:/' "$pc"
  done
}

windows_zlib() {
  # Only the static library: the DLL's resource script is not in Debian's tarball.
  cmake -S . -B out "${toolchain[@]}"
  cmake --build out -j "$jobs" --target zlibstatic
  cp zlib.h out/zconf.h "$prefix/include/"
  cp out/libzlibstatic.a "$prefix/lib/libz.a"
  printf '%s\n' "prefix=$prefix" 'Name: zlib' 'Description: zlib compression library' 'Version: 1.2.13' \
    'Libs: -L${prefix}/lib -lz' 'Cflags: -I${prefix}/include' >"$prefix/lib/pkgconfig/zlib.pc"
}

windows_libpng() {
  cmake -S . -B out "${toolchain[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build out -j "$jobs"
  cmake --install out
}

windows_sdl2() {
  # Video, events, audio and the renderer; no game controllers or sensors.
  cmake -S . -B out "${toolchain[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF
  cmake --build out -j "$jobs"
  cmake --install out
  # The program keeps its own main (no SDL_main), and links everything static.
  sed -i -e 's/-Dmain=SDL_main//' -e 's/-lSDL2main//' "$prefix/lib/pkgconfig/sdl2.pc"
}

windows_libxmp() {
  # XM modules from memory need neither the depackers nor ProWizard.
  ./configure --host=$mingw --prefix="$prefix" --disable-shared --enable-static --disable-depackers \
    --disable-prowizard CC=$mingw-gcc-posix
  make -j "$jobs"
  make install
  # The static library's header wants to be told it is not a DLL import.
  sed -i 's/^Cflags:.*/& -DBUILDING_STATIC/' "$prefix/lib/pkgconfig/libxmp.pc"
}

windows_sidplay2() {
  lib_sidplay2 $mingw CC=$mingw-gcc-posix CXX=$mingw-g++-posix
}

# Compiles the C files named on the command line into one static library:
# "compile_c LIBRARY FLAGS... -- FILES...".
compile_c() {
  local lib="$1" flags=() f
  shift
  while [[ "$1" != "--" ]]; do flags+=("$1"); shift; done
  shift
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} emcc -O2 "${flags[@]}" -c {} -o {}.o
  for f in "$@"; do echo "$f.o"; done | xargs emar rcs "$prefix/lib/$lib"
}

web_zlib() {
  # With emcc directly: the CMake build wants a resource script Debian's tarball lacks.
  compile_c libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c crc32.c deflate.c infback.c inffast.c \
    inflate.c inftrees.c trees.c zutil.c compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c
  cp zlib.h zconf.h "$prefix/include/"
}

web_libpng() {
  cp scripts/pnglibconf.h.prebuilt pnglibconf.h
  compile_c libpng16.a -I"$prefix/include" -- png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c \
    pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp png.h pngconf.h pnglibconf.h "$prefix/include/"
}

web_sdl2() {
  # Only its audio output is used (the page draws the canvas itself and takes
  # the input from the browser); no threads.
  emcmake cmake -S . -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_VIDEO=OFF -DSDL_RENDER=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_FILE=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_MISC=OFF
  cmake --build out -j "$jobs"
  cmake --install out
}

web_libxmp() {
  # Its header marks every call for export to JavaScript under emscripten,
  # which keeps unused code in the module and includes emscripten.h inside
  # extern "C" (C++ refuses that); a static library needs neither.
  sed -i 's/^#elif defined(EMSCRIPTEN)$/#elif 0/' include/xmp.h
  # The page plays XM modules only: of the loaders the XM one stays (it is
  # tried first anyway), so the other formats' code is not linked in.
  sed -i '/^const struct format_loader \*const format_loaders/,/^};/ {/&libxmp_loader_/ {/_xm,/!d}}' src/format.c
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static \
    --disable-depackers --disable-prowizard
  emmake make -j "$jobs"
  emmake make install
}

web_sidplay2() {
  # Their configure scripts predate emscripten (Debian's newer ones know it).
  find . -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find . -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  LIB_CONFIGURE="emconfigure ./configure" LIB_MAKE="emmake make" lib_sidplay2 wasm32-unknown-emscripten
}

# lib_build runs build_NAME, and lib_built after each library when defined.
for name in zlib libpng sdl2 libxmp sidplay2; do
  eval "build_$name() { ${edition}_$name; }"
done
[[ $edition == windows ]] && lib_built() { windows_built; }
if [[ $edition == windows ]]; then
  lib_build zlib zlib "${LIB_FILES_ZLIB[@]}" lib/pkgconfig/zlib.pc
  lib_build libpng libpng1.6 "${LIB_FILES_LIBPNG[@]}" lib/pkgconfig/libpng.pc
else
  lib_build zlib zlib "${LIB_FILES_ZLIB[@]}"
  lib_build libpng libpng1.6 "${LIB_FILES_LIBPNG[@]}"
fi
lib_build sdl2 libsdl2 include/SDL2/SDL.h lib/libSDL2.a lib/pkgconfig/sdl2.pc
lib_build libxmp libxmp "${LIB_FILES_LIBXMP[@]}"
lib_build sidplay2 sidplay-libs "${LIB_FILES_SIDPLAY2[@]}"
echo "$prefix"

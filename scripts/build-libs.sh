#!/usr/bin/env bash
# The libraries an edition links, built static from Debian's source packages
# (fetched and unpacked by scripts/lib-sources.sh) into a prefix named by
# what went into it, under ~/.cache/vortella (or $VORTELLA_CACHE); prints the
# prefix.
#   scripts/build-libs.sh windows    # SDL2, libxmp, libpng, zlib, libsidplay2 for mingw-w64
#   scripts/build-libs.sh web        # the same for Debian's emscripten
# Each library is an ExternalProject of cmake/libraries (its source copied,
# configure, build, install, and the check of its files that marks it
# built), one after the other, stopping at the first failing step; a library
# marked built with its files is left alone, one that lacks any is built
# again. The steps run the recipes below:
#   scripts/build-libs.sh --step EDITION PREFIX NAME STEP   (in the source copy)
# The editions' CMake presets run it when configuring
# (cmake/EditionLibraries.cmake), unless VORTELLA_PREFIX names a prefix;
# scripts/build-windows.sh and scripts/build-web.sh through them. Nothing but
# the prefix goes to stdout. It needs the packages of
# scripts/packages-windows.txt or packages-web.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/lib-sources.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
step=""
if [[ "${1:-}" == --step ]]; then
  (($# == 5)) || { echo "build-libs: --step EDITION PREFIX NAME STEP" >&2; exit 2; }
  edition="$2" prefix="$3" name="$4" step="$5"
else
  edition="${1:-}"
fi
mingw=x86_64-w64-mingw32

# The recipes' version: bumped when a recipe below changes what it installs,
# so that a prefix made by the old one is not taken.
recipe=4
case "$edition" in
  windows)
    prefix_dir="$VORTELLA_CACHE/windows-x64"
    LIB_TARGET="Windows"
    ;;
  web)
    # Debian's emscripten finds its JavaScript parser among Debian's node modules.
    export NODE_PATH=/usr/share/nodejs
    prefix_dir="$VORTELLA_CACHE/web"
    LIB_TARGET="WebAssembly"
    ;;
  *)
    echo "build-libs: which edition's libraries: windows or web, not '$edition'" >&2
    exit 2
    ;;
esac
if [[ -z $step ]]; then
  case "$edition" in
    windows) compiler="$($mingw-g++-posix --version | head -n1)" ;;
    web) compiler="$(emcc --version | head -n1)" ;;
  esac
  key="$( (declare -p LIB_SOURCE_VERSION; echo "$LIB_SOURCE_FIXES $recipe"; echo "$compiler") | sha256sum | cut -c1-12)"
  prefix="$prefix_dir/libs-$key"
fi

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

windows_zlib_configure() {
  cmake -S . -B out "${toolchain[@]}"
}
windows_zlib_build() {
  # Only the static library: the DLL's resource script is not in Debian's tarball.
  cmake --build out -j "$jobs" --target zlibstatic
}
windows_zlib_install() {
  cp zlib.h out/zconf.h "$prefix/include/"
  cp out/libzlibstatic.a "$prefix/lib/libz.a"
  printf '%s\n' "prefix=$prefix" 'Name: zlib' 'Description: zlib compression library' 'Version: 1.2.13' \
    'Libs: -L${prefix}/lib -lz' 'Cflags: -I${prefix}/include' >"$prefix/lib/pkgconfig/zlib.pc"
}

windows_libpng_configure() {
  cmake -S . -B out "${toolchain[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
windows_libpng_build() { cmake --build out -j "$jobs"; }
windows_libpng_install() { cmake --install out; }

windows_sdl2_configure() {
  # Video, events, audio and the renderer; no game controllers or sensors.
  cmake -S . -B out "${toolchain[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF
}
windows_sdl2_build() { cmake --build out -j "$jobs"; }
windows_sdl2_install() {
  cmake --install out
  # The program keeps its own main (no SDL_main), and links everything static.
  sed -i -e 's/-Dmain=SDL_main//' -e 's/-lSDL2main//' "$prefix/lib/pkgconfig/sdl2.pc"
}

windows_libxmp_configure() {
  # XM modules from memory need neither the depackers nor ProWizard.
  ./configure --host=$mingw --prefix="$prefix" --disable-shared --enable-static --disable-depackers \
    --disable-prowizard CC=$mingw-gcc-posix
}
windows_libxmp_build() { make -j "$jobs"; }
windows_libxmp_install() {
  make install
  # The static library's header wants to be told it is not a DLL import.
  sed -i 's/^Cflags:.*/& -DBUILDING_STATIC/' "$prefix/lib/pkgconfig/libxmp.pc"
}

windows_sidplay2_build() {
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

web_zlib_build() {
  # With emcc directly: the CMake build wants a resource script Debian's tarball lacks.
  compile_c libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c crc32.c deflate.c infback.c inffast.c \
    inflate.c inftrees.c trees.c zutil.c compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c
}
web_zlib_install() { cp zlib.h zconf.h "$prefix/include/"; }

web_libpng_configure() { cp scripts/pnglibconf.h.prebuilt pnglibconf.h; }
web_libpng_build() {
  compile_c libpng16.a -I"$prefix/include" -- png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c \
    pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
}
web_libpng_install() {
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp png.h pngconf.h pnglibconf.h "$prefix/include/"
}

web_sdl2_configure() {
  # Only its audio output is used (the page draws the canvas itself and takes
  # the input from the browser); no threads.
  emcmake cmake -S . -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_VIDEO=OFF -DSDL_RENDER=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_FILE=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_MISC=OFF
}
web_sdl2_build() { cmake --build out -j "$jobs"; }
web_sdl2_install() { cmake --install out; }

web_libxmp_configure() {
  # Its header marks every call for export to JavaScript under emscripten,
  # which keeps unused code in the module and includes emscripten.h inside
  # extern "C" (C++ refuses that); a static library needs neither.
  sed -i 's/^#elif defined(EMSCRIPTEN)$/#elif 0/' include/xmp.h
  # The page plays XM modules only: of the loaders the XM one stays (it is
  # tried first anyway), so the other formats' code is not linked in.
  sed -i '/^const struct format_loader \*const format_loaders/,/^};/ {/&libxmp_loader_/ {/_xm,/!d}}' src/format.c
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static \
    --disable-depackers --disable-prowizard
}
web_libxmp_build() { emmake make -j "$jobs"; }
web_libxmp_install() { emmake make install; }

web_sidplay2_configure() {
  # Their configure scripts predate emscripten (Debian's newer ones know it).
  find . -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find . -name config.guess -exec cp /usr/share/misc/config.guess {} \;
}
web_sidplay2_build() {
  LIB_CONFIGURE="emconfigure ./configure" LIB_MAKE="emmake make" lib_sidplay2 wasm32-unknown-emscripten
}

# The libraries in their order: name, source package, the files it must
# install (paths under the prefix).
libraries=(
  "zlib|zlib|${LIB_FILES_ZLIB[*]}"
  "libpng|libpng1.6|${LIB_FILES_LIBPNG[*]}"
  "sdl2|libsdl2|include/SDL2/SDL.h lib/libSDL2.a lib/pkgconfig/sdl2.pc"
  "libxmp|libxmp|${LIB_FILES_LIBXMP[*]}"
  "sidplay2|sidplay-libs|${LIB_FILES_SIDPLAY2[*]}"
)
[[ $edition == windows ]] && libraries[0]+=" lib/pkgconfig/zlib.pc" && libraries[1]+=" lib/pkgconfig/libpng.pc"

# One step of a library: the recipe's function for it, when it has one (and
# for Windows, after each install, the private libraries made public). It
# stops at its first failing command and names it.
if [[ -n $step ]]; then
  [[ " ${libraries[*]%%|*} " == *" $name "* && " configure build install " == *" $step "* ]] ||
    { echo "build-libs: no step '$step' of a library '$name'" >&2; exit 2; }
  trap 'echo "build-libs: $name for $LIB_TARGET failed at: $BASH_COMMAND (${FUNCNAME[0]:-main} line $LINENO)" >&2' ERR
  set -E
  if declare -F "${edition}_${name}_$step" >/dev/null; then "${edition}_${name}_$step"; fi
  if [[ $edition == windows && $step == install ]]; then windows_built; fi
  exit 0
fi

mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
names=()
args=()
for row in "${libraries[@]}"; do
  IFS='|' read -r name pkg files <<<"$row"
  src="$(lib_source "$pkg")" || { echo "build-libs: $name: cannot unpack the source package $pkg" >&2; exit 1; }
  names+=("$name")
  args+=("-DVORTELLA_LIBS_SOURCE_$name=$src" "-DVORTELLA_LIBS_FILES_$name=${files// /;}")
done
steps="$prefix_dir/build/steps"
log="$prefix_dir/build/steps.log"
mkdir -p "$prefix_dir/build"
# One run at a time builds an edition's libraries: another waits for it.
exec 9>"$prefix_dir/build/lock"
flock 9
started=$SECONDS
# The steps' folder is set up anew each run: clones of the project share the
# cache, and a CMake folder belongs to the tree that configured it.
rm -rf "$steps"
if ! cmake -S "$here/cmake/libraries" -B "$steps" -DVORTELLA_LIBS_PREFIX="$prefix" -DVORTELLA_LIBS_TARGET="$LIB_TARGET" \
  "-DVORTELLA_LIBS=$(IFS=';'; echo "${names[*]}")" "-DVORTELLA_LIBS_COMMAND=bash;$here/scripts/build-libs.sh;--step;$edition;$prefix" \
  "${args[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build-libs: the steps of the libraries for $LIB_TARGET could not be set up (log: $log)" >&2
  exit 1
fi
grep -E '^(Building|.* building it again)' "$log" >&2 || true
if ! cmake --build "$steps" >>"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "build-libs: the libraries for $LIB_TARGET stopped at the failing step above (log: $log)" >&2
  exit 1
fi
((SECONDS - started > 5)) && echo "  the libraries for $LIB_TARGET: $((SECONDS - started)) s" >&2
echo "$prefix"

#!/usr/bin/env bash
# Makes the browser edition of an issue: dist/PACKAGE-web/
# (dist/vortella-issue12-web/, named by the issue file, see
# cmake/IssuePackage.cmake) with index.html, vortella.js and
# vortella.wasm, and the worker that composes the tunes, vortella-tunes.js and
# .wasm (each with .gz and .br copies beside it), a static site any
# web server can host, with the licences
# (LICENSE.txt, THIRD-PARTY.txt, licenses/), and beside it the corresponding
# source, dist/PACKAGE-sources.tar.xz; prints the site's folder. Also builds
# the capture tool for node (build/web/tools/capture/vortella-capture.js).
#   [VORTELLA_ISSUE=FOLDER] scripts/build-web.sh [NATIVE_BUILD]
# The issue is the shipped one, or the folder VORTELLA_ISSUE names, each in
# build folders of its own (scripts/issue.sh: build/web and
# build/host-tools, or build/web-NAME and build/host-tools-NAME for
# issues/NAME).
# Installs what it needs with apt-get (sudo when not root), including Debian's
# emscripten; builds the content tools natively (in NATIVE_BUILD when given,
# a native build folder of this tree, else the CMake preset host-tools,
# build/host-tools), the libraries for WebAssembly from Debian's source
# packages into a prefix cached by version (~/.cache/vortella, or
# $VORTELLA_CACHE), and the program (the preset web, build/web).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/lib-sources.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6
. "$here/scripts/issue.sh"
issue_setup host-tools
host="$(realpath -m "${1:-$ISSUE_BUILD}")"
issue_setup web
build="$ISSUE_BUILD"

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt" "$here/scripts/packages-web.txt"
# Debian's emscripten finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# The content tools, for this machine (CMakePresets.json: host-tools, unless
# another native build is named).
cd "$here"
[[ -f "$host/vortella-host-tools.cmake" ]] || cmake --preset host-tools -B "$host" "${ISSUE_ARGS[@]}" >/dev/null
cmake --build "$host" -j "$jobs" --target vortella-host-tools >/dev/null

# The libraries for WebAssembly, static, into a prefix named by what went into it.
recipe=4
key="$( (declare -p LIB_SOURCE_VERSION; echo "$LIB_SOURCE_FIXES $recipe"; emcc --version | head -n1) |
  sha256sum | cut -c1-12)"
prefix="$VORTELLA_CACHE/web/libs-$key"
work="$VORTELLA_CACHE/web/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"

LIB_TARGET="WebAssembly"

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

build_zlib() {
  # With emcc directly: the CMake build wants a resource script Debian's tarball lacks.
  compile_c libz.a -DHAVE_UNISTD_H -DHAVE_STDARG_H -- adler32.c crc32.c deflate.c infback.c inffast.c \
    inflate.c inftrees.c trees.c zutil.c compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c
  cp zlib.h zconf.h "$prefix/include/"
}

build_libpng() {
  cp scripts/pnglibconf.h.prebuilt pnglibconf.h
  compile_c libpng16.a -I"$prefix/include" -- png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c \
    pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp png.h pngconf.h pnglibconf.h "$prefix/include/"
}

build_sdl2() {
  # Only its audio output is used (the page draws the canvas itself and takes
  # the input from the browser); no threads.
  emcmake cmake -S . -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_VIDEO=OFF -DSDL_RENDER=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_FILE=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_MISC=OFF
  cmake --build out -j "$jobs"
  cmake --install out
}

build_libxmp() {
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

build_sidplay2() {
  # Their configure scripts predate emscripten (Debian's newer ones know it).
  find . -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find . -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  LIB_CONFIGURE="emconfigure ./configure" LIB_MAKE="emmake make" lib_sidplay2 wasm32-unknown-emscripten
}

lib_build zlib zlib "${LIB_FILES_ZLIB[@]}"
lib_build libpng libpng1.6 "${LIB_FILES_LIBPNG[@]}"
lib_build sdl2 libsdl2 include/SDL2/SDL.h lib/libSDL2.a lib/pkgconfig/sdl2.pc
lib_build libxmp libxmp "${LIB_FILES_LIBXMP[@]}"
lib_build sidplay2 sidplay-libs "${LIB_FILES_SIDPLAY2[@]}"

# The program and the capture tool, for WebAssembly (CMakePresets.json: web,
# the libraries from VORTELLA_PREFIX). A build folder made against another
# prefix starts afresh: CMake keeps what pkg-config found.
grep -qs "^CMAKE_PREFIX_PATH:.*=$prefix\$" "$build/CMakeCache.txt" || rm -f "$build/CMakeCache.txt"
VORTELLA_PREFIX="$prefix" cmake --preset web -B "$build" "${ISSUE_ARGS[@]}" \
  -DVORTELLA_HOST_TOOLS="$host/vortella-host-tools.cmake" >/dev/null
cmake --build "$build" -j "$jobs" --target vortella vortella-tunes vortella-capture vortella_issue_text \
  vortella-xmcompose-node vortella_site_icons
# What the issue's editions are named (cmake/IssuePackage.cmake).
. "$build/edition.sh"
site="$here/dist/$VORTELLA_PACKAGE-web"

rm -rf "$site"
mkdir -p "$site"
cp "$build/app/index.html" "$build/app/vortella.js" "$build/app/vortella.wasm" \
  "$build/app/vortella-tunes.js" "$build/app/vortella-tunes.wasm" \
  "$build/app/issue.html" "$build/app/issue.txt" "$build/app/touch.js" \
  "$build/app/textview.js" "$build/app/reader.css" "$build/app/manifest.webmanifest" \
  "$build/app/icon-192.png" "$build/app/icon-512.png" "$site/"
# The licences and the notice of the libraries compiled in
# (scripts/notices.sh), and the corresponding source beside the site.
. "$here/scripts/notices.sh"
notices_edition "$build"
notices_write "$site" web
sources_archive "$here/dist/$NOTICES_SOURCES.tar.xz"
# The worker that keeps the site for reading offline: every file of the
# site, and the site's version, a hash of them all, so that a site made anew
# replaces what a browser kept.
node -e '
  const fs = require("fs"), path = require("path"), crypto = require("crypto");
  const [site, template] = process.argv.slice(1);
  const files = [];
  const walk = (dir) => { for (const e of fs.readdirSync(path.join(site, dir), { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1)) {
    const rel = dir ? dir + "/" + e.name : e.name;
    if (e.isDirectory()) walk(rel); else files.push(rel);
  } };
  walk("");
  const hash = crypto.createHash("sha256");
  for (const f of files) hash.update(f + "\0").update(fs.readFileSync(path.join(site, f)));
  const version = hash.digest("hex").slice(0, 16);
  const text = fs.readFileSync(template, "utf8").replace("@SITE_VERSION@", version)
    .replace("@SITE_FILES@", files.map((f) => JSON.stringify(f)).join(", "));
  fs.writeFileSync(path.join(site, "sw.js"), text);' "$site" "$build/app/sw.js.in"
# Compressed copies beside the page and the program, for a host that serves
# them as they are (gzip -9 and brotli at its best, by node's zlib).
node -e '
  const fs = require("fs"), zlib = require("zlib");
  for (const f of process.argv.slice(1)) {
    const data = fs.readFileSync(f);
    fs.writeFileSync(f + ".gz", zlib.gzipSync(data, { level: 9 }));
    fs.writeFileSync(f + ".br", zlib.brotliCompressSync(data, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
  }' "$site/index.html" "$site/vortella.js" "$site/vortella.wasm" \
  "$site/vortella-tunes.js" "$site/vortella-tunes.wasm"
echo "$site"
echo "dist/$(basename "$site"): $(cd "$site" && ls | tr '\n' ' ')in $SECONDS s" >&2

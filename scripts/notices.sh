# Sourced by the builds that hand out the program (scripts/build-windows.sh,
# scripts/build-web.sh, the Linux package's build): the notices that go with
# each edition, the check that they name every library linked in, and the
# archive of the corresponding source.
#
#   . scripts/notices.sh
#   notices_write DIR EDITION            # LICENSE.txt, THIRD-PARTY.txt, licenses/
#                                        # (the libraries' and the fonts' licences)
#   notices_check EDITION NOTICE LIBS... # fails on a linked library NOTICE does not name
#   notices_write_copyright OUT BASE PROGRAM # the Linux package's copyright file
#   sources_archive FILE                 # the project's source, the issue built and the
#                                        # Debian source packages
#   notices_edition BUILD_DIR            # the issue the build in BUILD_DIR makes: its
#                                        # title, names and folder for the above
#
# EDITION is windows, web, linux or libretro. The Windows and browser
# editions are linked statically from Debian's source packages
# (scripts/lib-sources.sh); the Linux package and the libretro core link
# Debian's shared libraries.
NOTICES_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$NOTICES_ROOT/scripts/lib-sources.sh"
NOTICES_VERSION="$(sed -n 's/^project(vortella VERSION \([0-9.]*\).*/\1/p' "$NOTICES_ROOT/CMakeLists.txt")"
# What the notices name until notices_edition says which issue: the engine.
NOTICES_HEADING="VORTELLA $NOTICES_VERSION"
NOTICES_PROGRAM=vortella
NOTICES_SOURCES="vortella-$NOTICES_VERSION-sources"
NOTICES_ISSUE_DIR=""
# More Debian source packages an edition is built from, each the folder it
# was fetched into (the libretro core's retroarch, for libretro.h).
NOTICES_EXTRA_SOURCES=""

# The issue a build folder makes (its edition.sh, cmake/IssuePackage.cmake):
# the notices and the source archive are then named after it
# (vortella-issue12-sources.tar.xz), and the archive holds its folder.
notices_edition() {
  local edition="$1/edition.sh"
  [[ -f $edition ]] || { echo "notices: $1 is no configured build folder (no edition.sh)" >&2; return 1; }
  local VORTELLA_ISSUE_TITLE VORTELLA_PACKAGE VORTELLA_PACKAGE_VERSION VORTELLA_ISSUE_DIR
  . "$edition"
  NOTICES_HEADING="$VORTELLA_ISSUE_TITLE ($VORTELLA_PACKAGE $VORTELLA_PACKAGE_VERSION)"
  NOTICES_PROGRAM="$VORTELLA_PACKAGE"
  NOTICES_SOURCES="$VORTELLA_PACKAGE-sources"
  NOTICES_ISSUE_DIR="$VORTELLA_ISSUE_DIR"
}

# What each edition links, one library a line:
#   key|name|version|licence (SPDX)|Debian source package|licence files|linked as
# Licence files are paths in the unpacked source package (src:...) or on this
# machine; "linked as" are the archives (static) or shared objects (.so)
# that are this library, as a link map or the dynamic section names them.
notices_rows() {
  local gcc mingw emscripten
  case "$1" in
    windows | web)
      cat <<'ROWS'
sdl2|SDL2|2.26.5|Zlib|libsdl2|src:LICENSE.txt src:debian/copyright|libSDL2.a
libxmp|libxmp|4.5.0|LGPL-2.1-or-later|libxmp|src:docs/COPYING.LIB src:debian/copyright|libxmp.a
libsidplay2|libsidplay2|2.1.1|GPL-2.0-or-later|sidplay-libs|src:libsidplay/COPYING src:libsidplay/AUTHORS|libsidplay2.a
resid|reSID (with its libsidplay2 builder)|0.16|GPL-2.0-or-later|sidplay-libs|src:resid/COPYING src:resid/AUTHORS|libresid-builder.a
ROWS
      ;;
  esac
  # The PNG writer only in the capture tool, which the zip has and the site has not.
  if [[ $1 == windows ]]; then
    cat <<'ROWS'
libpng|libpng|1.6.39|Libpng|libpng1.6|src:LICENSE src:debian/copyright|libpng.a libpng16.a
zlib|zlib|1.2.13|Zlib|zlib|src:LICENSE src:debian/copyright|libz.a
ROWS
  fi
  case "$1" in
    windows)
      mingw="$(dpkg-query -W -f='${Version}' mingw-w64-common 2>/dev/null)"
      gcc="$(dpkg-query -W -f='${Version}' gcc-mingw-w64-base 2>/dev/null)"
      echo "mingw-w64|mingw-w64 runtime (C start-up, winpthreads, imports of Windows' own DLLs)|${mingw%%-*}|ZPL-2.1 AND MIT AND public-domain|mingw-w64 $mingw (as installed)|/usr/share/doc/mingw-w64-common/copyright|libmingw32.a libmingwex.a libmsvcrt.a libmoldname.a libpthread.a libwinpthread.a libkernel32.a libuser32.a libgdi32.a libwinmm.a libimm32.a libole32.a liboleaut32.a libshell32.a libversion.a libadvapi32.a libsetupapi.a libuuid.a"
      echo "gcc-runtime|GCC runtime libraries (libstdc++, libgcc)|${gcc%%-*}|GPL-3.0-or-later WITH GCC-exception-3.1|gcc-mingw-w64 $gcc (as installed)|/usr/share/doc/gcc-mingw-w64-base/copyright|libstdc++.a libgcc.a libgcc_eh.a libssp.a"
      ;;
    web)
      emscripten="$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null)"
      echo "emscripten|emscripten's runtime (musl libc, libc++, compiler-rt, dlmalloc, its JavaScript)|${emscripten%%~*}|MIT AND NCSA AND Apache-2.0 WITH LLVM-exception|emscripten $emscripten (as installed)|/usr/share/doc/emscripten/copyright|libc.a libc-debug.a libc++.a libc++-noexcept.a libc++abi.a libc++abi-noexcept.a libcompiler_rt.a libdlmalloc.a libemmalloc.a libGL.a libal.a libhtml5.a libstubs.a libstubs-debug.a libnoexit.a libsockets.a"
      ;;
    linux | libretro)
      cat <<'ROWS'
sdl2|SDL2|2.26.5|Zlib|libsdl2|/usr/share/doc/libsdl2-2.0-0/copyright|libSDL2-2.0.so.0
libpng|libpng|1.6.39|Libpng|libpng1.6|/usr/share/doc/libpng16-16/copyright|libpng16.so.16
zlib|zlib|1.2.13|Zlib|zlib|/usr/share/doc/zlib1g/copyright|libz.so.1
libxmp|libxmp|4.5.0|LGPL-2.1-or-later|libxmp|/usr/share/doc/libxmp4/copyright|libxmp.so.4
libsidplayfp|libsidplayfp (with reSID)|2.4.2|GPL-2.0-or-later|libsidplayfp|/usr/share/doc/libsidplayfp6/copyright|libsidplayfp.so.6
libx11|Xlib|1.8.4|X11|libx11|/usr/share/doc/libx11-6/copyright|libX11.so.6
gcc-runtime|GCC runtime libraries (libstdc++, libgcc_s; a sanitizer's in such a build)|12.2.0|GPL-3.0-or-later WITH GCC-exception-3.1|gcc-12|/usr/share/doc/libstdc++6/copyright|libstdc++.so.6 libgcc_s.so.1 libasan.so.8 libubsan.so.1 libtsan.so.2
glibc|GNU C library|2.36|LGPL-2.1-or-later|glibc|/usr/share/doc/libc6/copyright|libc.so.6 libm.so.6
ROWS
      ;;
  esac
}

# The full texts of the licences the copyright files above refer to.
NOTICES_COMMON_LICENCES="GPL-2 GPL-3 LGPL-2.1 Apache-2.0"

# The outline faces the art generator (tools/artgen) rasterises the text
# font, the intro font and the pictures' lettering from, when building, so
# every edition holds glyphs made from them: file|name, one a line.
notices_font_faces() {
  cat <<'FACES'
DejaVuSansMono.ttf|DejaVu Sans Mono
DejaVuSans.ttf|DejaVu Sans
DejaVuSans-Bold.ttf|DejaVu Sans Bold
FACES
}
NOTICES_FONT_PACKAGE=fonts-dejavu-core
NOTICES_FONT_COPYRIGHT="/usr/share/doc/$NOTICES_FONT_PACKAGE/copyright"

# The faces' own terms from the package's copyright file: its header and the
# paragraph of the fonts themselves ("Files: *"), not that of Debian's
# packaging.
notices_font_terms() {
  [[ -f $NOTICES_FONT_COPYRIGHT ]] || { echo "notices: the DejaVu fonts: no licence file $NOTICES_FONT_COPYRIGHT" >&2; return 1; }
  local terms
  terms="$(awk 'BEGIN { RS = ""; ORS = "\n\n" } NR == 1 || /^Files: \*\n/' "$NOTICES_FONT_COPYRIGHT")"
  [[ $terms == *"Files: *"*"License: "* ]] || { echo "notices: $NOTICES_FONT_COPYRIGHT has no licence of the fonts (Files: *)" >&2; return 1; }
  echo "==> $NOTICES_FONT_COPYRIGHT (the fonts' paragraph) <=="
  echo "$terms"
}

# The notice's paragraph on the fonts, the same in every edition.
notices_font_paragraph() {
  local version names
  version="$(dpkg-query -W -f='${Version}' "$NOTICES_FONT_PACKAGE" 2>/dev/null)"
  names="$(notices_font_faces | cut -d'|' -f2 | paste -sd, | sed 's/,\([^,]*\)$/ and \1/; s/,/, /g')"
  echo "Built into every edition, not linked: the text font, the intro font and the" \
    "lettering of the pictures are rasterised, when building, from the outline" \
    "faces $names." | fmt -w 78
  echo
  echo "DejaVu fonts ${version%%-*} ($names)"
  echo "  licence: Bitstream Vera Fonts licence; DejaVu's changes are in the public domain (licenses/dejavu.txt)"
  echo "  Debian package: $NOTICES_FONT_PACKAGE $version (as installed where this edition was built)"
  echo
}

notices_edition_name() {
  case "$1" in
    windows) echo "the Windows edition (vortella.exe, vortella-capture.exe)" ;;
    web) echo "the browser edition (vortella.js, vortella.wasm)" ;;
    linux) echo "the Linux package (/usr/bin/$NOTICES_PROGRAM)" ;;
    libretro) echo "the libretro core (vortella_libretro.so)" ;;
  esac
}

# Whether EDITION links Debian's shared libraries (the Linux package, the
# libretro core) rather than its own static builds of them.
notices_shared() {
  [[ $1 == linux || $1 == libretro ]]
}

# notices_write DIR EDITION [LIB...]: with LIBs (the shared objects a
# program needs), only the rows of those, and none of them unknown.
notices_write() {
  local dir="$1" edition="$2" key name version licence pkg files linked src f source
  shift 2
  if (($#)); then
    for f in "$@"; do
      [[ -n $(notices_row_name "$edition" "$f") ]] && continue
      echo "notices: $(basename "$f") is linked in, but no library of the notice is it (add it to scripts/notices.sh)" >&2
      return 1
    done
    NOTICES_ONLY=" $* "
  else
    NOTICES_ONLY=""
  fi
  mkdir -p "$dir/licenses"
  cp "$NOTICES_ROOT/LICENSE" "$dir/LICENSE.txt"
  {
    echo "$NOTICES_HEADING: the libraries and fonts in $(notices_edition_name "$edition")"
    echo
    if notices_shared "$edition"; then
      echo "The program is linked with the shared libraries below, which Debian's"
      echo "packages install beside it; each package carries its own copyright file in"
      echo "/usr/share/doc, and a copy of each is in licenses/ here."
    else
      echo "The program is linked statically with the libraries below, each built"
      echo "from the Debian source package named. Their licence texts are in licenses/."
    fi
    echo
    local gpl="libsidplay2 and reSID are" mit="LICENSE.txt"
    notices_shared "$edition" && gpl="libsidplayfp (with its reSID) is"
    [[ $edition == linux ]] && mit="copyright"
    echo "$gpl under the GNU General Public License, version 2 or later, so the" \
      "program as it is handed out, a combined work, may be copied and changed under" \
      "the terms of that licence (licenses/GPL-2.txt). VORTELLA's own code, pictures," \
      "pages and music are under the MIT licence as well ($mit)." | fmt -w 78
    echo
    if notices_shared "$edition"; then
      echo "The corresponding source: VORTELLA's own source (the project's tree, which"
      echo "$NOTICES_SOURCES.tar.xz also holds with the issue, written beside the"
      echo "Windows zip and the browser site by their builds), and each library's source"
      echo "package in Debian's archive (apt-get source PACKAGE=VERSION, with the versions"
      echo "below)."
    else
      echo "The corresponding source of all of it -- VORTELLA's own source with the"
      echo "scripts that build this edition (scripts/lib-sources.sh fetches, unpacks and"
      echo "fixes the libraries' sources; scripts/build-windows.sh and"
      echo "scripts/build-web.sh build them), and each Debian source package below as it"
      echo "was fetched from Debian's archive, and the issue's folder it was built from"
      echo "-- is $NOTICES_SOURCES.tar.xz, handed out beside this edition. Whoever"
      echo "passes this edition on passes that archive on with it, or offers it as the"
      echo "GPL asks."
    fi
    echo
    while IFS='|' read -r key name version licence pkg files linked; do
      source="$pkg"
      [[ -n "${LIB_SOURCE_VERSION[$pkg]:-}" ]] && ! notices_shared "$edition" && source="$pkg ${LIB_SOURCE_VERSION[$pkg]}"
      if notices_shared "$edition"; then
        source="$(dpkg-query -W -f='${Version}' "$(notices_binary_package "$files")" 2>/dev/null)"
        version="${source#*:}" && version="${version%%[-+~]*}"
        source="$pkg $source"
      fi
      echo "$name $version"
      echo "  licence: $licence (licenses/$key.txt)"
      echo "  Debian source package: $source"
      echo
    done < <(notices_chosen_rows "$edition")
    notices_font_paragraph
  } >"$dir/THIRD-PARTY.txt"
  notices_font_terms >"$dir/licenses/dejavu.txt" || return 1
  while IFS='|' read -r key name version licence pkg files linked; do
    src=""
    [[ $files == *src:* ]] && src="$(lib_source "$pkg")"
    for f in $files; do
      [[ $f == src:* ]] && f="$src/${f#src:}"
      [[ -f $f ]] || { echo "notices: $name: no licence file $f" >&2; return 1; }
      echo "==> ${f#"$src/"} <=="
      cat "$f"
      echo
    done >"$dir/licenses/$key.txt"
  done < <(notices_chosen_rows "$edition")
  for f in $NOTICES_COMMON_LICENCES; do
    cp "/usr/share/common-licenses/$f" "$dir/licenses/$f.txt"
  done
}

# notices_write_copyright OUT BASE PROGRAM: the Linux package's copyright
# file, BASE (VORTELLA's own terms) and then, for each library under the GPL
# that PROGRAM's dynamic section names, where its source is: the Debian
# source package and version of the package installed here that the build
# linked. A library it does not know stops it, as notices_write does.
notices_write_copyright() {
  local out="$1" base="$2" key name version licence pkg files linked binary source gpl later f
  shift 2
  local needed=($(objdump -p "$1" | awk '$1 == "NEEDED" {print $2}'))
  ((${#needed[@]})) || { echo "notices: $1 names no shared library" >&2; return 1; }
  NOTICES_ONLY=" ${needed[*]} "
  for f in "${needed[@]}"; do
    [[ -n $(notices_row_name linux "$f") ]] && continue
    echo "notices: $f is linked in, but no library of the notice is it (add it to scripts/notices.sh)" >&2
    return 1
  done
  {
    cat "$base"
    while IFS='|' read -r key name version licence pkg files linked; do
      [[ $licence == GPL-* && $licence != *WITH* ]] || continue
      binary="$(notices_binary_package "$files")"
      source="$(dpkg-query -W -f='${source:Package} ${source:Version}' "$binary" 2>/dev/null)"
      [[ $source == "$pkg "?* ]] || { echo "notices: $name: $binary is not installed from the source package $pkg" >&2; return 1; }
      version="${source#* }"
      gpl="${licence#GPL-}" && gpl="${gpl%%.*}"
      later="" && [[ $licence == *-or-later ]] && later=" or later"
      echo
      echo "The program is linked with $name, which is under the GNU General" \
        "Public License, version $gpl$later (on Debian systems in" \
        "/usr/share/common-licenses/GPL-$gpl), so the program as this" \
        "package hands it out, a combined work, may be copied and changed under" \
        "the terms of that licence. Its source is Debian's source package $pkg," \
        "version $version, the one this program was built against" \
        "(apt-get source $pkg=$version); VORTELLA's own source is the project's" \
        "tree, under the terms above." | fmt -w 76
    done < <(notices_chosen_rows linux)
  } >"$out.part" && mv "$out.part" "$out"
}

# The rows notices_write writes: all, or those of $NOTICES_ONLY.
notices_chosen_rows() {
  local row lib
  notices_rows "$1" | while IFS= read -r row; do
    [[ -z $NOTICES_ONLY ]] && { echo "$row"; continue; }
    for lib in ${row##*|}; do
      [[ $NOTICES_ONLY == *" $lib "* ]] && { echo "$row"; break; }
    done
  done
}

# The notices of a program linked with shared libraries: the rows of those
# its dynamic section names.
notices_write_needed() {
  notices_write "$1" "$2" $(objdump -p "$3" | awk '$1 == "NEEDED" {print $2}')
}

# /usr/share/doc/PKG/copyright -> PKG
notices_binary_package() {
  local f="${1%% *}"
  f="${f#/usr/share/doc/}"
  echo "${f%%/*}"
}

# Every library in LIBS (archive or shared-object names, or paths to them) must
# be one of the edition's rows, and that row's library named in NOTICE.
notices_check() {
  local edition="$1" notice="$2" lib found bad=0
  shift 2
  for lib in "$@"; do
    found="$(notices_row_name "$edition" "$lib")"
    if [[ -z $found ]]; then
      echo "notices: $(basename "$lib") is linked in, but no library of the notice is it (add it to scripts/notices.sh)" >&2
      bad=1
    elif ! grep -qF "$found" "$notice"; then
      echo "notices: $(basename "$lib") ($found) is linked in, but $notice does not name it" >&2
      bad=1
    fi
  done
  return $bad
}

# The name of the edition's library that LIB (a path or a file name) is.
notices_row_name() {
  local base key name version licence pkg files linked
  base="$(basename "$2")"
  while IFS='|' read -r key name version licence pkg files linked; do
    [[ " $linked " == *" $base "* ]] && { echo "$name"; return 0; }
  done < <(notices_rows "$1")
}

# The archives a GNU ld link map says were linked in, less the build's own
# (named relative to the build folder, or under BUILD_DIR).
notices_map_archives() {
  local map="$1" build="$2"
  sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" |
    grep -oE '^[^ (]+\.a\(' | sed 's/($//' | sort -u | grep '^/' | grep -vF "$build/" || true
}

# The archives the linker's --trace output names (scripts/link-trace.sh),
# less the build's own (relative to the build folder, or under BUILD_DIR).
notices_trace_archives() {
  local trace="$1" build="$2"
  grep -oE '^[^(]+\.a\(' "$trace" | sed 's/($//' | sort -u | grep '^/' | grep -vF "$build/" || true
}

# What an unpacked source tree (lib_source) was made from: dpkg-source
# leaves .pc/ where it applied Debian's patches.
sources_unpacked_as() {
  local dir="$1" n
  if [[ -d $dir/.pc ]]; then
    n="$(grep -c . "$dir/.pc/applied-patches" 2>/dev/null)" || n=0
    if ((n == 1)); then
      echo "with Debian's changes, its 1 patch applied"
    elif ((n > 1)); then
      echo "with Debian's changes, its $n patches applied"
    else
      echo "with Debian's changes and patches applied"
    fi
  elif [[ -f $dir/debian/source/format ]]; then
    echo "with Debian's changes (no patches among them)"
  else
    echo "its original tarball alone, without Debian's changes"
  fi
}

# The project's source (the files git tracks, as they are in the tree), the
# issue's folder the editions were built from (notices_edition: every file in
# it as built, tracked or not, wherever it lies) and the Debian source
# packages the editions are built from, as fetched, in one archive, with a
# note on how they fit together.
sources_archive() {
  local out="$1" top="$NOTICES_SOURCES" stage pkg dir issue="" rel
  stage="$(mktemp -d)"
  mkdir -p "$stage/$top/vortella" "$stage/$top/debian-sources"
  (cd "$NOTICES_ROOT" && git ls-files -z | while IFS= read -r -d '' f; do
    [[ -e $f || -L $f ]] && printf '%s\0' "$f"
  done | tar --null -T - -cf -) | tar -xf - -C "$stage/$top/vortella" || { rm -rf "$stage"; return 1; }
  if [[ -n $NOTICES_ISSUE_DIR ]]; then
    [[ -d $NOTICES_ISSUE_DIR ]] || { echo "notices: the issue folder $NOTICES_ISSUE_DIR is gone" >&2; rm -rf "$stage"; return 1; }
    rel="$(realpath -m --relative-to="$NOTICES_ROOT" "$NOTICES_ISSUE_DIR")"
    # In the tree, where it is; from elsewhere, among the tree's issues when
    # no tracked issue has its name, else beside the tree.
    if [[ $rel == ../* || $rel == .. ]]; then
      rel="issues/$(basename "$NOTICES_ISSUE_DIR")"
      [[ -e $stage/$top/vortella/$rel ]] && rel="../$(basename "$NOTICES_ISSUE_DIR")"
    fi
    issue="vortella/$rel"
    rm -rf "$stage/$top/$issue"
    mkdir -p "$(dirname "$stage/$top/$issue")"
    cp -a "$NOTICES_ISSUE_DIR" "$stage/$top/$issue" || { rm -rf "$stage"; return 1; }
    issue="$(realpath -m --relative-to="$stage/$top" "$stage/$top/$issue")"
  fi
  # The issue as the build scripts in vortella/ name it.
  rel="$(realpath -m --relative-to="$stage/$top/vortella" "$stage/$top/$issue")"
  for pkg in "${!LIB_SOURCE_VERSION[@]}" $NOTICES_EXTRA_SOURCES; do
    if [[ $pkg == /* ]]; then
      dir="$pkg"
    else
      dir="$(lib_source_package "$pkg")" || return 1
    fi
    mkdir -p "$stage/$top/debian-sources/$(basename "$dir")"
    cp -a "$dir"/* "$stage/$top/debian-sources/$(basename "$dir")/"
  done
  {
    cat <<README
$NOTICES_HEADING: the corresponding source of its Windows and browser editions

vortella/         VORTELLA's own source, with the scripts that build the editions
debian-sources/   the Debian source packages of the libraries they link, as
                  fetched from Debian's archive (Debian 12, bookworm): each one's
                  .dsc, original tarball and Debian changes, as far as the
                  archive served them

scripts/lib-sources.sh unpacks each package (dpkg-source -x, which applies
Debian's patches, or tar for an original tarball the archive served without
its Debian changes) and applies the few fixes its lib_source_fix names;
scripts/build-windows.sh and scripts/build-web.sh then build the libraries and
the program. vortella/README.md tells how to run them.

README
    [[ -n $issue ]] && echo "The editions were built from the issue in $issue/, as it was then (in vortella/:
VORTELLA_ISSUE=$rel scripts/build-windows.sh, and the same for build-web.sh).
"
    echo "How each library's source was unpacked on the machine that wrote this archive:"
    echo
    for pkg in $(printf '%s\n' "${!LIB_SOURCE_VERSION[@]}" | sort); do
      dir="$(lib_source "$pkg")" || return 1
      printf '  %-30s %s\n' "$pkg ${LIB_SOURCE_VERSION[$pkg]}" "$(sources_unpacked_as "$dir")"
    done
  } >"$stage/$top/README.txt"
  mkdir -p "$(dirname "$out")"
  rm -f "$out"
  tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - "$top" |
    xz -T2 -3 >"$out.part" && mv "$out.part" "$out"
  rm -rf "$stage"
}

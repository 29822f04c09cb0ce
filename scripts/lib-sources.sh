# Sourced by the builds for other targets (scripts/build-libs.sh, the
# editions' notices): fetches the Debian source packages of the libraries the
# program links, unpacks them with Debian's patches applied, adds our own few
# build fixes, and keeps them in a cache outside the clone, by version.
#
#   . scripts/lib-sources.sh
#   dir="$(lib_source zlib)"    # fetched and unpacked once; prints the folder
#
# apt-get runs with a sources list and state of its own under the cache (one
# deb-src entry for Debian 12), so the machine's apt set-up is left as it is.
# It needs apt-get and dpkg-source (dpkg-dev).

VORTELLA_CACHE="${VORTELLA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortella}"

# The source packages, at the versions the builds are made and tested with.
declare -A LIB_SOURCE_VERSION=(
  [libsdl2]="2.26.5+dfsg-1"
  [libxmp]="4.5.0-2"
  [libpng1.6]="1.6.39-2+deb12u5"
  [zlib]="1:1.2.13.dfsg-1"
  [sidplay-libs]="2.1.1-15"
)
# Bumped when lib_source_fix changes, so a cached tree is unpacked again.
LIB_SOURCE_FIXES=2

lib_sources_apt() {
  local root="$VORTELLA_CACHE/apt"
  apt-get -q -o Dir::Etc::SourceList="$root/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root "$@"
}

# The deb-src entry and its package index, written once.
lib_sources_index() {
  local root="$VORTELLA_CACHE/apt"
  [[ -f "$root/indexed" ]] && return 0
  mkdir -p "$root/lists/partial" "$root/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$root/sources.list"
  lib_sources_apt update >"$root/update.log" 2>&1 || { cat "$root/update.log" >&2; return 1; }
  touch "$root/indexed"
}

# Our fixes to the unpacked sources, by package. Each holds on the tree as
# the archive serves it, with Debian's changes or without (tests/scripts/
# lib_source_fix.sh tries both), and again on a tree it has already fixed.
lib_source_fix() {
  local pkg="$1" dir="$2"
  case "$pkg" in
    sidplay-libs)
      # Members of a dependent base used without this-> (Debian's changes
      # qualify some of them already): each use made this->NAME, once.
      local h="$dir/libsidplay/include/sidplay/SmartPtr.h"
      sed -i '/void setBuffer/,/^};/ s/\(this->\)*\b\(pBufCurrent\|bufBegin\|bufEnd\|bufLen\|status\)\b/this->\2/g' \
        "$h" || return 1
      ! grep -n 'this->this->' "$h" >&2 || { echo "lib-sources: $h: this-> twice" >&2; return 1; }
      ;;
  esac
}

# Fetches and unpacks PKG once; prints its source folder. Where the archive
# has lost a package's Debian changes (sidplay-libs), the upstream tarball is
# unpacked alone.
lib_source() {
  local pkg="$1" version="${LIB_SOURCE_VERSION[$1]:?unknown source package $1}"
  local dir="$VORTELLA_CACHE/sources/${pkg}_${version#*:}"
  if [[ ! -f "$dir/.unpacked-$LIB_SOURCE_FIXES" ]]; then
    lib_sources_index || return 1
    local fetch="$dir.fetch" log="$dir.log"
    rm -rf "$dir" "$fetch" || return 1
    mkdir -p "$fetch" || return 1
    (cd "$fetch" && lib_sources_apt source --download-only "$pkg=$version") >"$log" 2>&1 ||
      echo "lib-sources: $pkg $version has no Debian changes in the archive; using its original tarball from the archive alone" >&2
    local dsc orig
    dsc="$(ls "$fetch"/*.dsc 2>/dev/null | head -n1)"
    orig="$(ls "$fetch"/*.orig.tar.* 2>/dev/null | head -n1)"
    if [[ -n "$dsc" ]] && ls "$fetch"/*.debian.tar.* >/dev/null 2>&1; then
      dpkg-source -x "$dsc" "$dir" >>"$log" 2>&1 || { cat "$log" >&2; return 1; }
    elif [[ -n "$orig" ]]; then
      mkdir -p "$dir" && tar -xf "$orig" -C "$dir" --strip-components=1 || return 1
    else
      cat "$log" >&2
      echo "lib-sources: cannot fetch $pkg $version" >&2
      return 1
    fi
    rm -rf "$fetch" "$log"
    lib_source_fix "$pkg" "$dir" || { echo "lib-sources: our fixes to $pkg $version do not apply" >&2; return 1; }
    touch "$dir/.unpacked-$LIB_SOURCE_FIXES"
  fi
  echo "$dir"
}

# The Debian source package PKG as fetched (its .dsc, original tarball and
# Debian changes, whichever of them the archive still has), kept for the
# source archive that goes with the editions; prints its folder.
lib_source_package() {
  local pkg="$1" version="${LIB_SOURCE_VERSION[$1]:?unknown source package $1}"
  local dir="$VORTELLA_CACHE/source-packages/${pkg}_${version#*:}"
  if [[ ! -f "$dir/.fetched" ]]; then
    lib_sources_index || return 1
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && lib_sources_apt source --download-only "$pkg=$version") >"$dir.log" 2>&1 || true
    ls "$dir"/*.orig.tar.* >/dev/null 2>&1 || { cat "$dir.log" >&2; echo "lib-sources: cannot fetch $pkg $version" >&2; return 1; }
    rm -f "$dir.log"
    touch "$dir/.fetched"
  fi
  echo "$dir"
}

# What each library installs that the program's build needs (scripts/build-libs.sh).
LIB_FILES_ZLIB=(include/zlib.h include/zconf.h lib/libz.a)
LIB_FILES_LIBPNG=(include/png.h include/pngconf.h include/pnglibconf.h lib/libpng.a)
LIB_FILES_LIBXMP=(include/xmp.h lib/libxmp.a lib/pkgconfig/libxmp.pc)
LIB_FILES_SIDPLAY2=(include/sidplay/sidplay2.h include/sidplay/sidbuilder.h include/sidplay/builders/resid.h
  lib/libsidplay2.a lib/sidplay/builders/libresid-builder.a lib/pkgconfig/libsidplay2.pc)

# libsidplay2 with its reSID builder, into $prefix, as both cross builds'
# build_sidplay2 runs it in the unpacked source:
#   lib_sidplay2 HOST [VARIABLE=VALUE...]
# configures for HOST (the variables go to configure: the compilers) and makes
# the library, reSID and its builder. LIB_CONFIGURE and LIB_MAKE, when the
# caller sets them, are the commands that run configure and make for the
# target (emscripten's "emconfigure ./configure" and "emmake make").
# libsidplay2 installs no pkg-config file: this writes one for the library
# and its builder.
lib_sidplay2() {
  local host="$1" configure make
  shift
  read -ra configure <<<"${LIB_CONFIGURE:-./configure}"
  read -ra make <<<"${LIB_MAKE:-make}"
  # The sources predate C++11.
  "${configure[@]}" --host="$host" --prefix="$prefix" --disable-shared --enable-static "$@" \
    CXXFLAGS="-O2 -fpermissive -std=gnu++98 -include cstring -include cstdlib -w"
  "${make[@]}" -j "$jobs" -C libsidplay
  "${make[@]}" -C libsidplay install
  "${make[@]}" -j "$jobs" -C resid
  "${make[@]}" -j "$jobs" -C builders/resid-builder
  "${make[@]}" -C builders/resid-builder install
  mkdir -p "$prefix/lib/pkgconfig"
  printf '%s\n' "prefix=$prefix" 'Name: libsidplay2' 'Description: C64 SID player (with reSID)' 'Version: 2.1.1' \
    'Libs: -L${prefix}/lib -L${prefix}/lib/sidplay/builders -lresid-builder -lsidplay2' \
    'Cflags: -I${prefix}/include' >"$prefix/lib/pkgconfig/libsidplay2.pc"
}

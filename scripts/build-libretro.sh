#!/usr/bin/env bash
# Makes the libretro edition of an issue: dist/vortella-libretro-x64.zip with
# the core (vortella_libretro.so, for RetroArch on x64 Linux), its .info,
# README.txt for RetroArch's users, the licences (LICENSE.txt,
# THIRD-PARTY.txt, licenses/) and the issue as text, and beside it the
# corresponding source, dist/PACKAGE-sources.tar.xz; prints the zip's path.
#   [VORTELLA_ISSUE=FOLDER] scripts/build-libretro.sh
# The issue is the shipped one, or the folder VORTELLA_ISSUE names
# (scripts/issue.sh: build/libretro, or build/libretro-NAME for issues/NAME).
# Installs what it needs with apt-get (sudo when not root); fetches libretro.h
# (the API's one header, MIT) from Debian's retroarch source package into the
# cache (~/.cache/vortella, or $VORTELLA_CACHE), never into the tree; builds
# with the preset libretro. The core links Debian's libxmp and libsidplayfp;
# its notice is checked against what its link map and dynamic section name.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/lib-sources.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
((jobs > 6)) && jobs=6

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt" "$here/scripts/packages-libretro.txt"

# libretro.h from the retroarch source package of Debian 12, fetched once
# (kept for the source archive) and the header taken out of it.
retroarch_version="1.14.0+dfsg-1"
package_dir="$VORTELLA_CACHE/source-packages/retroarch_${retroarch_version}"
header_dir="$VORTELLA_CACHE/libretro/retroarch_${retroarch_version}/include"
if [[ ! -f $package_dir/.fetched ]]; then
  lib_sources_index
  rm -rf "$package_dir" && mkdir -p "$package_dir"
  (cd "$package_dir" && lib_sources_apt source --download-only "retroarch=$retroarch_version") >"$package_dir.log" 2>&1 ||
    { cat "$package_dir.log" >&2; echo "build-libretro: cannot fetch retroarch $retroarch_version" >&2; exit 1; }
  rm -f "$package_dir.log"
  touch "$package_dir/.fetched"
fi
if [[ ! -f $header_dir/libretro.h ]]; then
  unpack="$(mktemp -d)"
  tar -xf "$(ls "$package_dir"/retroarch_*.orig.tar.* | head -n1)" -C "$unpack" --wildcards \
    '*/libretro-common/include/libretro.h'
  mkdir -p "$header_dir"
  cp "$unpack"/*/libretro-common/include/libretro.h "$header_dir/libretro.h.part"
  mv "$header_dir/libretro.h.part" "$header_dir/libretro.h"
  rm -rf "$unpack"
fi

cd "$here"
. "$here/scripts/issue.sh"
issue_setup libretro
build="$ISSUE_BUILD"
VORTELLA_LIBRETRO_INCLUDE="$header_dir" cmake --preset libretro -B "$build" "${ISSUE_ARGS[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target vortella_libretro vortella-retro-frontend vortella-capture >/dev/null
core="$build/platform/libretro/vortella_libretro.so"
# What the issue's editions are named (cmake/IssuePackage.cmake).
. "$build/edition.sh"

# The core hands out the retro_* entry points alone, and links no SDL.
bad="$(nm -D --defined-only "$core" | awk '{print $3}' | grep -v '^retro_' || true)"
[[ -z $bad ]] || { echo "build-libretro: the core exports more than retro_*: $bad" >&2; exit 1; }
map="$build/platform/libretro/vortella_libretro.map"
needed=($(objdump -p "$core" | awk '$1 == "NEEDED" {print $2}'))
if printf '%s\n' "${needed[@]}" | grep -qi sdl || grep -qi 'sdl' <(grep '^LOAD ' "$map"); then
  echo "build-libretro: the core links SDL" >&2
  exit 1
fi

# The zip.
stage="$build/zip"
rm -rf "$stage"
mkdir -p "$stage" "$here/dist"
strip --strip-unneeded -o "$stage/vortella_libretro.so" "$core"
cp "$build/platform/libretro/vortella_libretro.info" "$build/platform/libretro/README.txt" "$stage/"
# The licences and the notice of the libraries linked in (scripts/notices.sh),
# checked against the link map's archives and the dynamic section's shared
# objects, and the corresponding source beside the zip.
. "$here/scripts/notices.sh"
notices_edition "$build"
notices_write "$stage" libretro "${needed[@]}"
linked=($(notices_map_archives "$map" "$build") "${needed[@]}")
notices_check libretro "$stage/THIRD-PARTY.txt" "${linked[@]}"
# The issue as text, written with the pages by the build.
cp "$build/generated/content/issue.html" "$build/generated/content/issue.txt" "$stage/"
zip="$here/dist/vortella-libretro-x64.zip"
rm -f "$zip"
(cd "$stage" && zip -q -X -r "$zip" vortella_libretro.so vortella_libretro.info README.txt LICENSE.txt \
  THIRD-PARTY.txt licenses issue.html issue.txt)
NOTICES_EXTRA_SOURCES="$package_dir"
sources_archive "$here/dist/$NOTICES_SOURCES.tar.xz"
echo "$zip"
echo "build-libretro: $zip in $SECONDS s" >&2

#!/usr/bin/env bash
# scripts/notices.sh on folders of our own (the libraries' source trees are
# stand-ins, so nothing is fetched): every edition's notice names the DejaVu
# fonts the art generator rasterises, with their licence text, and still names
# every library it links as the editions' checks ask; the source archive's
# README says how each library's tree was unpacked here.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

export VORTELLA_CACHE="$work/cache"
. "$here/scripts/notices.sh"
lib_source() { echo "$work/src/$1"; }
lib_source_package() { echo "$work/packages/$1"; }
# Where emscripten is not installed, its copyright file is a stand-in.
if [[ ! -f /usr/share/doc/emscripten/copyright ]]; then
  eval "notices_rows_installed() $(declare -f notices_rows | tail -n +2)"
  notices_rows() { notices_rows_installed "$@" | sed "s|/usr/share/doc/emscripten/copyright|$work/emscripten-copyright|"; }
  echo "emscripten's terms" >"$work/emscripten-copyright"
fi
for pkg in "${!LIB_SOURCE_VERSION[@]}"; do
  mkdir -p "$work/packages/$pkg" "$work/src/$pkg"
  echo tarball >"$work/packages/$pkg/${pkg}_1.orig.tar.gz"
done
# Each licence file a row names in its source tree.
while IFS='|' read -r key name version licence pkg files linked; do
  for f in $files; do
    [[ $f == src:* ]] || continue
    mkdir -p "$(dirname "$work/src/$pkg/${f#src:}")"
    echo "$name's terms" >"$work/src/$pkg/${f#src:}"
  done
done < <(notices_rows windows; notices_rows web)

# The faces named are the ones the art generator opens.
opened="$(grep -o 'OpenFace("[^"]*")' "$here/tools/artgen/artgen.cpp" | cut -d'"' -f2 | sort -u)"
[[ "$(notices_font_faces | cut -d'|' -f1 | sort)" == "$opened" ]] ||
  fail "the notice's faces ($(notices_font_faces | cut -d'|' -f1 | xargs)) are not the ones tools/artgen opens ($(echo $opened))"

fonts="$(dpkg-query -W -f='${Version}' fonts-dejavu-core)"
# edition | a library the check must find missing when its line is dropped
for row in "windows|reSID" "web|reSID" "linux|libsidplayfp" "libretro|libsidplayfp"; do
  IFS='|' read -r edition dropped <<<"$row"
  dir="$work/$edition"
  notices_write "$dir" "$edition" 2>"$work/err" || { fail "$edition: notices_write: $(cat "$work/err")"; continue; }
  notice="$dir/THIRD-PARTY.txt"
  for want in "DejaVu fonts ${fonts%%-*} (DejaVu Sans Mono, DejaVu Sans and DejaVu Sans Bold)" \
    "licenses/dejavu.txt" "Bitstream Vera Fonts licence" "fonts-dejavu-core $fonts"; do
    grep -qF "$want" "$notice" || fail "$edition: THIRD-PARTY.txt does not name $want"
  done
  terms="$dir/licenses/dejavu.txt"
  for want in "Files: *" "License: bitstream-vera" "The above copyright and trademark notices and this permission notice shall" \
    "DejaVu changes are in public domain."; do
    grep -qF "$want" "$terms" 2>/dev/null || fail "$edition: licenses/dejavu.txt lacks \"$want\""
  done
  grep -qF "Files: debian/*" "$terms" && fail "$edition: licenses/dejavu.txt holds the terms of Debian's packaging, not only the fonts'"
  # The editions' own checks (scripts/test-windows.sh, scripts/test-web.sh,
  # packaging/package_test.sh) on this notice: every library linked in named,
  # and one whose line is dropped found missing.
  linked=($(notices_rows "$edition" | awk -F'|' '{ print $NF }'))
  notices_check "$edition" "$notice" "${linked[@]}" 2>"$work/err" || fail "$edition: notices_check: $(cat "$work/err")"
  grep -v "^$dropped" "$notice" >"$work/short"
  notices_check "$edition" "$work/short" "${linked[@]}" 2>/dev/null && fail "$edition: the check missed $dropped left out"
  for f in "$dir"/licenses/*; do [[ -s $f ]] || fail "$edition: ${f#"$dir/"} is empty"; done
done

# The archive's README, for each form an unpacked tree may have.
# package | what is in its tree | what the README says of it
git -C "$work" init -q repo && echo x >"$work/repo/file" && git -C "$work/repo" add file
NOTICES_ROOT="$work/repo"
cases=(
  "sidplay-libs|configure|its original tarball alone, without Debian's changes"
  "sidplay-libs|debian/source/format .pc/applied-patches:3|with Debian's changes, its 3 patches applied"
  "libsdl2|debian/source/format .pc/applied-patches:1|with Debian's changes, its 1 patch applied"
  "libxmp|debian/source/format|with Debian's changes (no patches among them)"
)
for row in "${cases[@]}"; do
  IFS='|' read -r pkg tree said <<<"$row"
  rm -rf "$work/src/$pkg" && mkdir -p "$work/src/$pkg"
  for f in $tree; do
    mkdir -p "$(dirname "$work/src/$pkg/${f%%:*}")"
    if [[ $f == *:* ]]; then seq "${f#*:}" | sed 's/^/patch-/' >"$work/src/$pkg/${f%%:*}"; else touch "$work/src/$pkg/$f"; fi
  done
  rm -f "$work/sources.tar.xz"
  sources_archive "$work/sources.tar.xz" 2>"$work/err" || { fail "sources_archive: $(cat "$work/err")"; continue; }
  readme="$(tar -xJOf "$work/sources.tar.xz" "vortella-$NOTICES_VERSION-sources/README.txt")"
  line="$(grep -E "^  $pkg " <<<"$readme")"
  [[ $line == *"${LIB_SOURCE_VERSION[$pkg]}"*"$said" ]] || fail "$pkg unpacked from $tree: the README says \"$line\", not \"$said\""
  grep -q "none left in the archive" <<<"$readme" && fail "the README still says sidplay-libs has no Debian changes"
done

# The archive holds the issue the editions were built from, every file of its
# folder as it is (tracked or not), wherever the folder lies; a tracked file
# removed from the tree does not stop it.
repo="$work/repo"
mkdir -p "$repo/issues/x" "$work/elsewhere/y" "$work/elsewhere/x"
echo tracked >"$repo/issues/x/magazine.txt" && echo gone >"$repo/gone.txt"
git -C "$repo" add issues/x/magazine.txt gone.txt && rm "$repo/gone.txt"
echo "not tracked" >"$repo/issues/x/new.txt"
echo y >"$work/elsewhere/y/magazine.txt"
echo "another x" >"$work/elsewhere/x/magazine.txt"
# the issue folder | a file the archive holds with its text | how the README names the folder
while IFS='|' read -r issue held text named; do
  mkdir -p "$work/build"
  printf '%s\n' "VORTELLA_ISSUE_TITLE='VORTELLA 7'" "VORTELLA_PACKAGE=vortella-issue7" \
    "VORTELLA_PACKAGE_VERSION=7.1.0.0" "VORTELLA_ISSUE_DIR='$issue'" >"$work/build/edition.sh"
  notices_edition "$work/build" || { fail "notices_edition refused $work/build"; continue; }
  rm -f "$work/sources.tar.xz"
  sources_archive "$work/sources.tar.xz" 2>"$work/err" || { fail "$issue: sources_archive: $(cat "$work/err")"; continue; }
  got="$(tar -xJOf "$work/sources.tar.xz" "vortella-issue7-sources/$held" 2>/dev/null)"
  [[ $got == "$text" ]] || fail "$issue: the archive's $held holds \"$got\", not \"$text\""
  [[ "$(tar -xJOf "$work/sources.tar.xz" vortella-issue7-sources/vortella/issues/x/magazine.txt)" == tracked ]] ||
    fail "$issue: the tree's own issues/x is not in the archive as it is"
  tar -xJOf "$work/sources.tar.xz" vortella-issue7-sources/README.txt | grep -qF "VORTELLA_ISSUE=$named scripts/build-windows.sh" ||
    fail "$issue: the archive's README does not say to build VORTELLA_ISSUE=$named"
done <<CASES
$repo/issues/x|vortella/issues/x/new.txt|not tracked|issues/x
$work/elsewhere/y|vortella/issues/y/magazine.txt|y|issues/y
$work/elsewhere/x|x/magazine.txt|another x|../x
CASES

((failed)) && exit 1
echo "ok: every edition's notice names the DejaVu fonts with their terms and every library linked; the source archive says how each tree was unpacked and holds the issue built"

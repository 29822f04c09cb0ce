#!/usr/bin/env bash
# cmake --install and the .deb put exactly the program's files in their
# standard places, each named after the issue (cmake/IssuePackage.cmake) so
# two issues' packages install side by side; the .deb is named, versioned and
# described by the issue file; its dependencies come from dpkg-shlibdeps; the
# installed program runs (with no display at all it ends with 255) and says
# which issue it is.
#   package_test.sh BUILD_DIR
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$build/edition.sh" || fail "$build has no edition.sh"

id=$VORTELLA_APP_ID
name=$VORTELLA_PACKAGE
doc=usr/share/doc/$name
expected="$work/expected"
{
  echo usr/bin/$name
  echo usr/share/applications/$id.desktop
  echo $doc/copyright
  echo $doc/changelog.gz
  echo usr/share/man/man1/$name.1.gz
  echo $doc/THIRD-PARTY.txt
  for f in "$build"/packaging/notices/licenses/*; do echo "$doc/licenses/$(basename "$f")"; done
  echo $doc/issue.html
  echo $doc/issue.txt
  for s in 16 32 48 64 128 256; do echo usr/share/icons/hicolor/${s}x${s}/apps/$id.png; done
  echo usr/share/icons/hicolor/scalable/apps/$id.svg
  echo usr/share/metainfo/$id.metainfo.xml
} | sort > "$expected"
# Every file is the issue's own: its path names the package or the issue's
# application id, so another issue's package holds none of them.
grep -vE "/($name|$id)(/|\.|$)" "$expected" && fail "these files would be every issue's (not named after the issue)"

files_under() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort); }

# cmake --install
cmake --install "$build" --prefix "$work/inst/usr" >/dev/null || fail "cmake --install failed"
files_under "$work/inst" > "$work/installed"
diff -u "$expected" "$work/installed" || fail "cmake --install put other files than these"
echo "ok: cmake --install"

# the .deb
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/pkg/*.deb 2>/dev/null | head -1)"
[[ -n "$deb" ]] || fail "cpack made no .deb"
echo "package: $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./||' | grep -v '/$' | sort > "$work/listed"
diff -u "$expected" "$work/listed" || fail "the .deb holds other files than these"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
files_under "$work/root" > "$work/unpacked"
diff -u "$expected" "$work/unpacked" || fail "the unpacked .deb holds other files than these"
echo "ok: the .deb holds exactly:"; sed 's/^/  \//' "$expected"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libc6 libstdc++6 libsdl2 libxmp libsidplayfp; do
  grep -q "$lib" <<<"$depends" || fail "the .deb does not depend on $lib"
done
[[ "$(dpkg-deb -f "$deb" Section)" == x11 ]] || fail "the .deb is not in section x11"
# Named, versioned and described by the issue file.
[[ "$(dpkg-deb -f "$deb" Package)" == "$name" ]] || fail "the .deb is package $(dpkg-deb -f "$deb" Package), not $name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$VORTELLA_PACKAGE_VERSION" ]] ||
  fail "the .deb is version $(dpkg-deb -f "$deb" Version), not $VORTELLA_PACKAGE_VERSION"
[[ "$(dpkg-deb -f "$deb" Description | head -1)" == "$VORTELLA_ABOUT" ]] ||
  fail "the .deb's summary is \"$(dpkg-deb -f "$deb" Description | head -1)\", not \"$VORTELLA_ABOUT\""
for f in usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml; do
  grep -qF "$VORTELLA_ISSUE_TITLE" "$work/root/$f" || fail "/$f does not name the issue"
done
zcat "$work/root/usr/share/man/man1/$name.1.gz" | sed "s/\\\\-/-/g" | grep -q "^\.TH ${name^^} " || fail "the manual page is not $name's"

# The unpacked program itself: no display of any kind -> -1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 10 "$work/root/usr/bin/$name" >/dev/null 2>&1
rc=$?
[[ $rc -eq 255 ]] || fail "the unpacked program with no display ended with $rc, not 255"
said="$("$work/root/usr/bin/$name" --version)"
[[ $said == "$name $VORTELLA_PACKAGE_VERSION: $VORTELLA_ABOUT" ]] || fail "the unpacked program's --version says \"$said\""
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "the installed desktop entry is not valid"
echo "ok: the .deb"

# Its notice names every shared library the program needs, with a copy of
# each one's copyright file; and the check finds one left out of it.
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/notices.sh"
doc="$work/root/$doc"
needed=($(objdump -p "$work/root/usr/bin/$name" | awk '$1 == "NEEDED" {print $2}'))
((${#needed[@]} >= 4)) || fail "the program needs only ${#needed[@]} shared libraries?"
notices_check linux "$doc/THIRD-PARTY.txt" "${needed[@]}" || fail "THIRD-PARTY.txt leaves out a library the program needs"
grep -v '^libsidplayfp' "$doc/THIRD-PARTY.txt" >"$work/short-notice"
notices_check linux "$work/short-notice" "${needed[@]}" 2>/dev/null && fail "the check missed a library left out of the notice"
for f in "$doc"/licenses/*; do [[ -s $f ]] || fail "${f#"$work/root"} is empty"; done
echo "ok: the package's notice names all ${#needed[@]} shared libraries the program needs: ${needed[*]}"

# Its copyright file names the source of libsidplayfp (under the GPL) as the
# Debian source package and version of the library the program was built
# against.
sid="$(dpkg-query -W -f='${source:Package}=${source:Version}' libsidplayfp6)"
grep -qF "apt-get source $sid)" <<<"$(tr '\n' ' ' <"$doc/copyright" | tr -s ' ')" ||
  fail "the copyright file does not name libsidplayfp's source ($sid)"
echo "ok: the copyright file names libsidplayfp's source: $sid"

# Debian's checks of a package find no error and no warning in it.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds fault with the .deb"; }
echo "ok: lintian finds no error and no warning in the .deb"

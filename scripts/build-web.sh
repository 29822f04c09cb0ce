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
# build/host-tools), and the program (the preset web, build/web), whose
# configure builds the libraries for WebAssembly from Debian's source
# packages into a prefix cached by version (scripts/build-libs.sh:
# ~/.cache/vortella, or $VORTELLA_CACHE).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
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
# another native build is named): the browser build configures them there
# when they are missing and brings them up to date before it builds
# (cmake/HostTools.cmake).
cd "$here"

# The program and the capture tool, for WebAssembly (CMakePresets.json: web;
# configuring it builds the libraries for WebAssembly, scripts/build-libs.sh,
# unless VORTELLA_PREFIX names them).
cmake --preset web -B "$build" "${ISSUE_ARGS[@]}" \
  -DVORTELLA_HOST_TOOLS="$host/vortella-host-tools.cmake" >/dev/null
cmake --build "$build" -j "$jobs" --target vortella_site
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

#!/bin/bash
# The text view's list of pages is the issue's contents: a page the issue
# file marks `unlisted` is left out of it, and its text is still shown when
# the magazine is on that page. The page packer writes issue.html for the
# reader's fixture pages with page 7 unlisted; textview.js opens on it in
# headless Chromium (no magazine: a stand-in says it is on page 7), and the
# view it made is read back. Skipped (77) without Chromium.
#   textview_pages.sh PAGEC FIXTURES TEXTVIEW_JS
set -uo pipefail
pagec=$1 fixtures=$2 textview=$3
browser=$(command -v chromium || command -v chromium-browser) || {
    echo "no Chromium: skipped"; exit 77
}
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

{ cat "$fixtures/magazine.txt"; echo "unlisted seven"; } >"$tmp/magazine.txt"
pages=()
for _ in $(seq 13); do pages+=("$fixtures/short.txt"); done
"$pagec" --out "$tmp/pages.bin" --magazine "$tmp/magazine.txt" --ticker "$fixtures/ticker.txt" \
    --music "$fixtures/music" --text "$tmp/issue.txt" --html "$tmp/issue.html" "${pages[@]}" || {
    echo "the page packer failed"; exit 1
}
cp "$textview" "$tmp/textview.js"
cat >"$tmp/index.html" <<'EOF'
<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body>
<script>var Module = { _VortellaPage: function () { return 7; } };</script>
<script src="textview.js"></script>
<script>
vortellaTextView.open().then(function () { document.body.dataset.opened = "yes"; },
                             function (e) { document.body.dataset.opened = "no: " + e; });
</script>
</body></html>
EOF
dom=$(timeout 60 "$browser" --headless --no-sandbox --disable-gpu --allow-file-access-from-files \
    --virtual-time-budget=5000 --dump-dom "file://$tmp/index.html" 2>/dev/null)
fail=0
want() {  # what, pattern that must (1) or must not (0) be in the view
    if grep -q -- "$2" <<<"$dom"; then [ "$3" = 1 ]; else [ "$3" = 0 ]; fi ||
        { echo "$1"; fail=1; }
}
want "the view did not open" 'data-opened="yes"' 1
want "the list has page 6" 'data-page="6"' 1
want "the list has page 8" 'data-page="8"' 1
want "the unlisted page 7 is in the list" 'data-page="7"' 0
want "page 7, the magazine's, is not shown" '<main class="tv-page issue"[^>]*><section class="page" id="page-7"' 1
exit $fail

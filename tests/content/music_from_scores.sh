#!/bin/sh
# The embedded XM modules are what the scores make: each score composed again
# gives the module the build embedded, byte for byte, and no module lies in
# the source tree beside the scores.
compose=$1 scores=$2 built=$3
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail=0
for n in 1 2 3 4; do
    "$compose" "$scores/tune$n.score" "$tmp/tune$n.xm" >/dev/null || { echo "tune $n: the score does not compose"; fail=1; continue; }
    cmp -s "$tmp/tune$n.xm" "$built/tune$n.xm" || { echo "tune $n: the embedded module is not what its score makes"; fail=1; }
done
found=$(find "$scores" -iname '*.xm')
[ -z "$found" ] || { echo "modules in the source tree: $found"; fail=1; }
exit $fail

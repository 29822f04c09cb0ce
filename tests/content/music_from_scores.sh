#!/bin/sh
# The embedded XM modules are what the scores make: each score the issue
# lists composed again gives the module the build embedded, byte for byte,
# and no module lies in the source tree beside the scores.
compose=$1 scores=$2 built=$3
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail=0
# The tunes as the build listed them: tune n's score is the n-th name's.
[ -s "$built/tunes.txt" ] || { echo "$built/tunes.txt: the build lists no tunes"; exit 1; }
n=0
while read -r name; do
    n=$((n + 1))
    "$compose" "$scores/$name.score" "$tmp/tune$n.xm" >/dev/null || { echo "tune $n ($name): the score does not compose"; fail=1; continue; }
    cmp -s "$tmp/tune$n.xm" "$built/tune$n.xm" || { echo "tune $n ($name): the embedded module is not what its score makes"; fail=1; }
done < "$built/tunes.txt"
found=$(find "$scores" -iname '*.xm')
[ -z "$found" ] || { echo "modules in the source tree: $found"; fail=1; }
exit $fail

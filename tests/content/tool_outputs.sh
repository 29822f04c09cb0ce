#!/bin/bash
# Every content tool writes its outputs whole or not at all, and says why a
# write failed: under a file-size limit (a full disk), into a missing or a
# read-only folder, or with a folder where an output goes, a run fails with
# "PATH: cannot write: REASON", leaves every old output as it was (a tool's
# outputs are one set) and no temporary file. An input that could never be
# a tool's (a device without end) is refused with the bound it passed;
# inputs with CR line ends alone give the shipped outputs. Two writers of one
# output at once each leave one whole output.
#   tool_outputs.sh ISSUE XMCOMPOSE CHARTS PAGEC INTROC EMBED ARTGEN
src=$1 compose=$2 charts=$3 pagec=$4 introc=$5 embed=$6 artgen=$7
tmp=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
chmod 755 "$tmp" # the read-only case may run as nobody
fail=0
head -c 4096 /dev/urandom >"$tmp/blob.bin"

# Each tool's run writing into the folder $1, and the names it writes there.
run_xmcompose() { "$compose" "$src/music/tune3.score" "$1/tune.xm"; }
out_xmcompose="tune.xm"
run_charts() { "$charts" "$src/releases.txt" "$1"; }
out_charts="monthly-chart.txt group-of-the-month.txt group-release-stats.txt yearly-stats.txt group-of-the-year.txt alltime-stats.txt"
run_pagec() {
    "$pagec" --out "$1/pages.bin" --magazine "$src/magazine.txt" \
        --ticker "$src/ticker.txt" --records "$src/records.txt" \
        --records-out "$1/records.bin" --html "$1/issue.html" --text "$1/issue.txt" \
        --pages "$src/pages" --music "$src/music"
}
out_pagec="pages.bin records.bin issue.html issue.txt"
run_introc() { "$introc" "$src/intro.txt" "$1/intro.bin"; }
out_introc="intro.bin"
run_embed() { "$embed" "$1/blobs.h" "$1/blobs.c" "Blob=$tmp/blob.bin"; }
out_embed="blobs.h blobs.c"
run_artgen() { "$artgen" "$1" "$src/records.txt" "$src/magazine.txt"; }
out_artgen="background.bmp font_sheet.bin font_palette.bin intro_font.bin intro_font_palette.bin logo.bin logo_palette.bin"

# The folder holds the old outputs (and `taken`, a folder) and nothing else.
unchanged() { # dir, names, taken
    local n=0 name
    for name in $2; do
        if [ "$name" = "$3" ]; then
            [ -d "$1/$name" ] || return 1
        elif [ "$(cat "$1/$name" 2>/dev/null)" != "old $name" ]; then
            return 1
        fi
        n=$((n + 1))
    done
    [ "$(find "$1" -mindepth 1 | wc -l)" = "$n" ]
}

# Every tool, each fault: the fault | the reason named
cases='a file-size limit|File too large
a missing folder|No such file or directory
a folder where the last output goes|Is a directory
a read-only folder|Permission denied'
for tool in xmcompose charts pagec introc embed artgen; do
    while IFS='|' read -r fault reason; do
        names=out_$tool
        names=${!names}
        last=${names##* }
        dir=$tmp/$tool-${fault// /-}
        mkdir -p "$dir"
        taken=
        for name in $names; do echo "old $name" >"$dir/$name"; done
        as=()
        case $fault in
        "a file-size limit") limit=1 ;;
        "a missing folder") limit=unlimited dir=$dir/missing ;;
        "a folder where the last output goes")
            limit=unlimited taken=$last
            rm "$dir/$last" && mkdir "$dir/$last"
            ;;
        "a read-only folder")
            limit=unlimited
            chmod 555 "$dir"
            # The superuser writes into any folder: the run goes as nobody then.
            if [ "$(id -u)" = 0 ]; then
                command -v setpriv >/dev/null || { echo "$tool, $fault: skipped (no setpriv)"; continue; }
                as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
            fi
            ;;
        esac
        # The run in a shell of its own, which setpriv can start.
        run="$(declare -p src compose charts pagec introc embed artgen tmp); $(declare -f "run_$tool")"
        msg=$( (ulimit -f "$limit"; "${as[@]}" bash -c "$run; run_$tool \"\$1\"" _ "$dir") 2>&1 >/dev/null)
        rc=$?
        chmod 755 "$dir" 2>/dev/null
        if [ "$rc" = 0 ] || [ "$rc" -gt 128 ]; then
            echo "$tool, $fault: exit $rc, not a reported failure: $msg"; fail=1
        elif [[ "$msg" != *"$dir/"*": cannot write: $reason"* ]]; then
            echo "$tool, $fault: wanted \"$dir/...: cannot write: $reason\", got \"$msg\""; fail=1
        fi
        if [ "$fault" != "a missing folder" ] && ! unchanged "$dir" "$names" "$taken"; then
            echo "$tool, $fault: the old outputs changed or a file was left:"
            ls -la "$dir"; fail=1
        fi
    done <<<"$cases"
done

# The page packer out of room at its largest output (one of the issue's text
# forms, after the blob and the records): every output stays as it was.
dir=$tmp/pagec-room
mkdir "$dir"
for name in $out_pagec; do echo "old $name" >"$dir/$name"; done
run_pagec "$tmp" >/dev/null 2>&1
big=$(cd "$tmp" && stat -c '%s %n' $out_pagec | sort -n | tail -1 | cut -d' ' -f2)
size=$(($(stat -c %s "$tmp/$big") / 1024))
next=$(($(cd "$tmp" && stat -c %s $out_pagec | sort -n | tail -2 | head -1) / 1024))
if [ "$size" -le $((next + 1)) ]; then
    echo "pagec: no output is larger than the others by a KiB; the case needs another limit"; fail=1
fi
msg=$( (ulimit -f $((size - 1)); run_pagec "$dir") 2>&1 >/dev/null)
if [[ "$msg" != *"$dir/$big: cannot write: File too large"* ]] || ! unchanged "$dir" "$out_pagec"; then
    echo "pagec: out of room at $big: \"$msg\", and left:"; ls -la "$dir"; fail=1
fi

# Inputs with CR line ends alone give the same outputs as the shipped ones.
cr=$tmp/cr
mkdir -p "$cr/issue/music" "$cr/issue/pages" "$cr/lf" "$cr/out"
for f in music/*.score releases.txt intro.txt records.txt magazine.txt ticker.txt pages/*.txt; do
    for g in "$src"/$f; do tr '\n' '\r' <"$g" >"$cr/issue/${g#"$src"/}"; done
done
for tool in xmcompose charts pagec introc artgen; do
    rm -rf "$cr/lf"/* "$cr/out"/*
    if ! "run_$tool" "$cr/lf" >/dev/null || ! (src=$cr/issue "run_$tool" "$cr/out" >/dev/null) ||
        ! diff -r "$cr/lf" "$cr/out" >/dev/null; then
        echo "$tool: inputs with CR line ends do not give the same outputs"; fail=1
    fi
done

# An input without end (a device): refused with the bound, naming the file.
# tool | the command
while IFS='|' read -r tool command; do
    msg=$(eval "$command" 2>&1 >/dev/null)
    rc=$?
    if [ $rc = 0 ] || [ $rc -gt 128 ] || [[ "$msg" != *"/dev/zero"*"over 4 MB (4194304 bytes)"* ]]; then
        echo "$tool: /dev/zero as its text: exit $rc, \"${msg:0:300}\""; fail=1
    fi
done <<'CASES'
xmcompose|"$compose" /dev/zero "$tmp/zero.xm"
charts|"$charts" /dev/zero "$tmp"
pagec|"$pagec" --check page /dev/zero
introc|"$introc" /dev/zero "$tmp/zero.bin"
CASES

# The intro packer on a file of nothing but faults: one message for a text
# past its length, and a stop after 20 faults of one kind.
{
    sed -n '/^normal line1/p' "$src/intro.txt"
    for i in $(seq 3000); do echo '    spaces:9'; done
} >"$tmp/long.txt"
for i in $(seq 3000); do echo "bogus text"; done >"$tmp/bogus.txt"
for f in long bogus; do
    lines=$("$introc" "$tmp/$f.txt" "$tmp/$f.bin" 2>&1 | wc -l)
    if [ "$lines" -gt 40 ]; then
        echo "introc: $lines lines of messages for $f.txt"; fail=1
    fi
done

# Two writers of one output at once, 50 times: both succeed and the output is
# one writer's whole output. Two scores give two modules; two charts runs on
# the same data give the same pages.
sed 's/^tempo .*/tempo 150/' "$src/music/tune3.score" >"$tmp/b.score"
"$compose" "$src/music/tune3.score" "$tmp/a.xm" >/dev/null &&
    "$compose" "$tmp/b.score" "$tmp/b.xm" >/dev/null || { echo "the two scores do not compose"; fail=1; }
cmp -s "$tmp/a.xm" "$tmp/b.xm" && { echo "the two scores give one module"; fail=1; }
mkdir "$tmp/race" "$tmp/charts-ref" "$tmp/charts-race"
run_charts "$tmp/charts-ref" || fail=1
bad=0
for i in $(seq 50); do
    "$compose" "$src/music/tune3.score" "$tmp/race/x.xm" >/dev/null 2>&1 &
    a=$!
    "$compose" "$tmp/b.score" "$tmp/race/x.xm" >/dev/null 2>&1 &
    b=$!
    wait $a; ra=$?
    wait $b; rb=$?
    if [ $ra != 0 ] || [ $rb != 0 ] || ! { cmp -s "$tmp/race/x.xm" "$tmp/a.xm" || cmp -s "$tmp/race/x.xm" "$tmp/b.xm"; }; then
        bad=$((bad + 1))
    fi
    run_charts "$tmp/charts-race" 2>/dev/null &
    a=$!
    run_charts "$tmp/charts-race" 2>/dev/null &
    b=$!
    wait $a; ra=$?
    wait $b; rb=$?
    if [ $ra != 0 ] || [ $rb != 0 ] || ! diff -r "$tmp/charts-ref" "$tmp/charts-race" >/dev/null; then
        bad=$((bad + 1))
    fi
done
if [ $bad != 0 ] || [ "$(ls "$tmp/race")" != x.xm ]; then
    echo "two writers at once: $bad of 100 runs failed or left a mixed output"; ls -la "$tmp/race"; fail=1
fi
[ $fail = 0 ] && echo "every tool's outputs are whole or absent, and every failure says why"
exit $fail

#!/usr/bin/env bash
# Builds the content tools' fuzz targets (CMake preset fuzz: clang, libFuzzer,
# AddressSanitizer and UBSan) and runs each one for SECONDS, starting from
# the real content as seeds. Fails when a target crashes, leaks, hangs (10 s
# for one input) or outgrows 2 GB; the input that did it is kept in
# build/fuzz/findings/TOOL/ and its report printed.
#   scripts/fuzz.sh [SECONDS] [TOOL...]     default 40 s each; TOOL: xmcompose
#                                           pagec introc charts capture (all)
# To repeat a finding: build/fuzz/tests/fuzz/fuzz_TOOL FILE
# New inputs the fuzzer keeps collect in build/fuzz/corpus/TOOL/ (a longer
# run starts from them); the seeds are links to the files in the tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-40}"; shift || true
tools=("$@")
((${#tools[@]})) || tools=(xmcompose pagec introc charts capture)

"$here/scripts/apt-install.sh" "$here/scripts/packages.txt" "$here/scripts/packages-fuzz.txt"
cd "$here"
cmake --preset fuzz >/dev/null
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build --preset fuzz -j "$((jobs < 8 ? jobs : 8))"

# The real content each tool reads: the issue the build makes.
issue="$(cat build/fuzz/issue-folder.txt)"
seeds() {
  case "$1" in
    xmcompose) ls "$issue"/music/*.score ;;
    pagec) ls "$issue"/pages/*.txt "$issue/ticker.txt" "$issue/magazine.txt" "$issue/records.txt" ;;
    introc) ls "$issue/intro.txt" ;;
    charts) ls "$issue/releases.txt" ;;
    capture) ls docs/screens.script tools/preview/tour.script tests/windows/capture.script ;;
    *) echo "fuzz.sh: no tool $1" >&2; exit 2 ;;
  esac
}

failed=0
for tool in "${tools[@]}"; do
  work="build/fuzz/run/$tool"
  rm -rf "$work/seeds" && mkdir -p "$work/seeds" "build/fuzz/corpus/$tool" "build/fuzz/findings/$tool"
  for f in $(seeds "$tool"); do ln -s "$(realpath "$f")" "$work/seeds/"; done
  target="build/fuzz/tests/fuzz/fuzz_$tool"
  dict=()
  [[ -f "tests/fuzz/$tool.dict" ]] && dict=(-dict="tests/fuzz/$tool.dict")
  echo "== fuzz_$tool for $seconds s"
  # The tools report every refused input on stderr: closed while fuzzing
  # (close_fd_mask=2), and the report shown again from the finding below.
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$tool/" "${dict[@]}" \
      "build/fuzz/corpus/$tool" "$work/seeds" > "$work/log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$work/log" || true
  else
    failed=1
    tail -20 "$work/log"
    for finding in "build/fuzz/findings/$tool"/*; do
      [[ -f "$finding" ]] || continue
      echo "-- $finding"
      "$target" "$finding" 2>&1 | tail -40 || true
    done
  fi
done
exit $failed

#!/usr/bin/env bash
# Runs a link command given with the linker's --trace (CMake's
# RULE_LAUNCH_LINK), keeping the input files it names in FILE (for the
# notice's check, scripts/notices.sh) and passing its other output on.
#   link-trace.sh FILE COMMAND...
out="$1"
shift
"$@" >"$out.part"
rc=$?
grep -vE '\.(a\([^)]*\)|o|obj)$' "$out.part" || true
mv "$out.part" "$out"
exit $rc

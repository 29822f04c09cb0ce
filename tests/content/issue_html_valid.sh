#!/usr/bin/env bash
# The issue as HTML passes Debian's HTML checker (tidy) without an error or
# a warning, and says its language.
#   issue_html_valid.sh ISSUE.html
set -uo pipefail
html="$1"
command -v tidy >/dev/null || { echo "SKIP: tidy is not installed"; exit 77; }
[[ -s "$html" ]] || { echo "FAIL: $html is missing"; exit 1; }
report="$(tidy -q -e "$html" 2>&1)"
rc=$?
[[ $rc -eq 0 && -z "$report" ]] || { echo "FAIL: tidy (exit code $rc):"; echo "$report" | head -20; exit 1; }
grep -q '<html lang="en">' "$html" || { echo "FAIL: no lang on <html>"; exit 1; }
echo "ok: $html is valid by tidy"

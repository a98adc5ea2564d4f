#!/usr/bin/env bash
# The HTML report of a failing fixture, opened in a real browser (headless Chromium): the page
# parses, shows the failing check with its evidence and the plot of the output around the first
# bad frame, and the screenshot is written to the build folder for a person to look at.
set -u
tool="$1"
bundle="$2"
shots="$3"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "FAIL: chromium is not installed (scripts/packages.txt)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
report="$work/report.html"

FAULTY_PLUGIN_FAULTS=unstable-at-range-end "$tool" validate "$bundle" --only parameters,extremes --strictness 1 \
  --seed 7 --html "$report" > "$work/out.txt" 2>&1; status=$?
[ $status -eq 1 ] || fail "exit $status for a failing fixture (expected 1): $(cat "$work/out.txt")"
[ -s "$report" ] || { fail "no report written"; exit 1; }
grep -q '<tr class="fail" id="extremes.range-ends">' "$report" || fail "the failing check is not marked failed"
grep -q "parameter 0 &#39;Gain&#39; at 1\|parameter 0 'Gain' at 1" "$report" || fail "the failing line is not in the page"
grep -q '<svg class="plot"' "$report" || fail "no plot in the page"
grep -q -E 'https?://[^"]*\.(js|css|png|woff)|<script|<link' "$report" && fail "the page loads outside resources"

# Chromium as the project runs it: no sandbox (root), no network services, a fresh profile.
run_browser() {
  "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile-$1" "${@:2}" "file://$report"
}
# The page as the browser built it: the failing row and the plot are in its document.
run_browser dom --dump-dom > "$work/dom.html" 2> "$work/browser.log" || fail "chromium --dump-dom failed: $(tail -5 "$work/browser.log")"
grep -q 'id="extremes.range-ends"' "$work/dom.html" || fail "the browser's document has no failing row"
grep -q '<polyline' "$work/dom.html" || fail "the browser's document has no plotted line"

shot="$shots/validate_html_report.png"
rm -f "$shot"
run_browser shot --screenshot="$shot" --window-size=1100,1400 --hide-scrollbars > "$work/shot.log" 2>&1 ||
  fail "chromium --screenshot failed: $(tail -5 "$work/shot.log")"
[ -s "$shot" ] && [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  fail "no PNG screenshot at $shot"
[ "$(stat -c %s "$shot" 2>/dev/null || echo 0)" -gt 20000 ] || fail "the screenshot is nearly empty"

echo "$([ $failures -eq 0 ] && echo "passed (screenshot: $shot)" || echo "$failures failed")"
[ $failures -eq 0 ]

#!/usr/bin/env bash
# scripts/xvfb-run-tests against a stand-in for Wine: window tests get a prefix beside the
# caller's, a wineserver of their own, and the script ends no server that it did not start.
set -uo pipefail
xvfb_run_tests="$1"
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb): nothing to test"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/caller-display"
touch "$work/caller-display/.chartjs-ready" "$work/caller-display/.chartjs-unmanaged"
export CHARTJS_WINEPREFIX="$work/caller" PATH="$work/bin:$PATH"
# Every call is logged with its prefix. "-p" starts a server unless FAKE_BUSY more calls are
# to find one running already; "-w", waiting for that one to end, returns at once.
cat > "$work/bin/wineserver" <<'FAKE'
#!/usr/bin/env bash
echo "wineserver $* in $WINEPREFIX" >> "$FAKE_LOG"
if [ "$1" = "-p" ]; then
   busy=$(cat "$FAKE_BUSY" 2>/dev/null || echo 0)
   if [ "$busy" -gt 0 ]; then
      echo $((busy - 1)) > "$FAKE_BUSY"
      exit 2
   fi
fi
exit 0
FAKE
printf '#!/bin/sh\necho "wine $* in $WINEPREFIX" >> "$FAKE_LOG"\n' > "$work/bin/wine"
# The window test itself: says which prefix it has and ends with status 3.
printf '#!/bin/sh\necho "test in $CHARTJS_WINEPREFIX on $DISPLAY" >> "$FAKE_LOG"\nexit 3\n' > "$work/bin/window-test"
chmod +x "$work/bin/wineserver" "$work/bin/wine" "$work/bin/window-test"

failures=0
fail() { echo "FAIL $1: $2"; cat "$FAKE_LOG"; failures=$((failures + 1)); }
check() { # NAME BUSY-CALLS
   export FAKE_LOG="$work/log-$1" FAKE_BUSY="$work/busy-$1"
   echo "$2" > "$FAKE_BUSY"
   "$xvfb_run_tests" window-test 2>"$work/err-$1"
   local status=$?
   [ "$status" = 3 ] || fail "$1" "status $status, not the test's 3"
   grep -q "in $work/caller\$" "$FAKE_LOG" && fail "$1" "the caller's own prefix was used"
   grep -q "^test in $work/caller-display on :" "$FAKE_LOG" || fail "$1" "the test ran without its prefix and display"
   [ "$(grep -c '^wineserver -p' "$FAKE_LOG")" = $(($2 + 1)) ] || fail "$1" "not one server start after $2 busy answers"
   [ "$(grep -c '^wineserver -k' "$FAKE_LOG")" = 1 ] || fail "$1" "the started server was not ended once"
   [ "$(tail -n 1 "$FAKE_LOG")" = "wineserver -k in $work/caller-display" ] || fail "$1" "the server ended before the test"
   [ "$failures" -gt 0 ] || echo "ok   $1"
}
check free 0
check busy-twice 2

# A server that keeps running is not the script's to end: the test does not run.
export FAKE_LOG="$work/log-busy" FAKE_BUSY="$work/busy-busy"
echo 1000 > "$FAKE_BUSY"
"$xvfb_run_tests" window-test 2>"$work/err-busy"
status=$?
[ "$status" = 1 ] || fail busy "status $status, not 1"
grep -q "^wineserver -k" "$FAKE_LOG" && fail busy "a server the script did not start was ended"
grep -q "^test in" "$FAKE_LOG" && fail busy "the test ran beside another server"
grep -q "keeps running" "$work/err-busy" || fail busy "the reason is not said"
[ "$failures" -gt 0 ] || echo "ok   busy"
exit "$failures"

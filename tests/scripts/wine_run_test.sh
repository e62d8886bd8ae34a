#!/usr/bin/env bash
# scripts/wine-run against a stand-in for Wine: a death by signal is run once more, a
# Windows fault code is not, and input, output and status pass through unchanged.
set -uo pipefail
wine_run="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/.chartjs-ready"
export CHARTJS_WINEPREFIX="$work/prefix" PATH="$work/bin:$PATH"
# The server is always running already.
printf '#!/bin/sh\nexit 2\n' > "$work/bin/wineserver"
# The stand-in plays the behaviour named in $FAKE_WINE; each run is counted.
cat > "$work/bin/wine" <<'FAKE'
#!/usr/bin/env bash
n=$(( $(cat "$FAKE_COUNT" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$FAKE_COUNT"
case "$FAKE_WINE" in
   segv-once) echo "run $n"; [ "$n" -gt 1 ] || kill -SEGV $$ ;;
   bus-always) kill -BUS $$ ;;
   fault) echo "run $n"; exit 5 ;;
   cat) cat; exit 3 ;;
esac
FAKE
chmod +x "$work/bin/wineserver" "$work/bin/wine"

failures=0
check() { # NAME BEHAVIOUR INPUT EXPECTED-STATUS EXPECTED-OUTPUT EXPECTED-RUNS
   export FAKE_WINE="$2" FAKE_COUNT="$work/count-$1"
   local out status runs
   out="$(printf '%s' "$3" | "$wine_run" program.exe 2>"$work/err-$1")"
   status=$?
   runs="$(cat "$FAKE_COUNT")"
   if [ "$status" != "$4" ] || [ "$out" != "$5" ] || [ "$runs" != "$6" ]; then
      echo "FAIL $1: status $status (want $4), output '$out' (want '$5'), runs $runs (want $6)"
      cat "$work/err-$1"
      failures=$((failures + 1))
   else
      echo "ok   $1"
   fi
}
check segv-once segv-once "" 0 $'run 1\nrun 2' 2
check bus-always bus-always "" 135 "" 2
check fault fault "" 5 "run 1" 1
check cat cat $'line one\nline two' 3 $'line one\nline two' 1
grep -q "once more" "$work/err-segv-once" || { echo "FAIL segv-once: the second run is not said"; failures=$((failures + 1)); }
exit "$failures"

#!/usr/bin/env bash
# scripts/mariadb-sandbox with a real MariaDB: a server answers its facts, stop ends it at once,
# and a server whose starter is killed without stopping it ends too, its data removed.
set -uo pipefail
sandbox="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v mariadbd >/dev/null || PATH="$PATH:/usr/sbin"
if ! command -v mariadbd >/dev/null; then
   echo "mariadb_sandbox_test: mariadbd is missing (scripts/setup installs it)"
   exit 1
fi

# Whether the process runs; a zombie that a non-reaping init keeps listed does not.
alive() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$sandbox" start "$work/a" >/dev/null 2>&1 || fail "start"
source "$work/a/env"
mariadb --no-defaults -h127.0.0.1 -P"$MARIADB_PORT" -u"$MARIADB_USER" -p"$MARIADB_PASSWORD" "$MARIADB_DATABASE" \
   -e 'SELECT 1' >/dev/null 2>&1 || fail "the user does not reach the database"
pid="$(cat "$work/a/server.pid")"
"$sandbox" stop "$work/a" 2>/dev/null
alive "$pid" && fail "stop leaves server $pid running"
[ -e "$work/a/data" ] && fail "stop leaves the data"

# The starter sleeps after starting, as a test does while it works, and is killed.
bash -c '"$1" start "$2" >/dev/null 2>&1; echo started; exec sleep 600' _ "$sandbox" "$work/b" >"$work/owner.out" &
owner=$!
for _ in $(seq 300); do
   grep -q started "$work/owner.out" 2>/dev/null && break
   sleep 0.1
done
pid="$(cat "$work/b/server.pid" 2>/dev/null)"
[ -n "$pid" ] && alive "$pid" || fail "the killed starter's server did not start"
kill -KILL "$owner"
for _ in $(seq 100); do
   alive "$pid" || break
   sleep 0.1
done
alive "$pid" && { fail "server $pid outlives its killed starter"; kill -KILL -- "-$pid"; }
[ -e "$work/b/data" ] && fail "the killed starter's server leaves its data"

[ "$failures" -eq 0 ] && echo "mariadb_sandbox_test: all passed"
exit "$failures"

#!/usr/bin/env bash
# Runs the given test binary's Headless tests with DISPLAY naming a live X
# server (an Xvfb of this script's own, on a number well above those people
# and other programs take): the test process must not connect to it.
set -euo pipefail
tests=$1
work=$(mktemp -d)
server=
cleanup() { [ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 1' INT TERM

# Xvfb refuses a number another server holds, and writes the number to the
# -displayfd descriptor once it accepts connections.
display=
for n in $(seq 273 336); do
  : >"$work/ready"
  Xvfb ":$n" -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$work/ready" 2>/dev/null &
  server=$!
  while kill -0 "$server" 2>/dev/null && [ ! -s "$work/ready" ]; do sleep 0.1; done
  if [ -s "$work/ready" ]; then display=":$n"; break; fi
  server=
done
[ -n "$display" ] || { echo "FAIL: no Xvfb could be started" >&2; exit 1; }

status=0
DISPLAY=$display "$tests" --gtest_filter='Headless.*' >"$work/log" 2>&1 || status=$?
cat "$work/log"
[ "$status" -eq 0 ] || exit "$status"
grep -q '^\[  PASSED  \] [1-9]' "$work/log" || { echo "FAIL: no Headless test ran" >&2; exit 1; }

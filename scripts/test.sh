#!/usr/bin/env bash
# Installs what is missing, builds the four configurations and runs every test:
# the native build under AddressSanitizer and UndefinedBehaviorSanitizer, the tests that
# run threads under ThreadSanitizer, the Windows build under Wine and Xvfb, and each fuzz
# target for a short fixed time.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)
status=0
passed=0; failed=0
# Runs ctest in a build tree and adds its counts to the totals (B4_CTEST_WRAP: a command
# that ctest runs under).
run_ctest() {
  local dir=$1; shift
  local log; log=$(mktemp)
  (cd "$dir" && ${B4_CTEST_WRAP:-} ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$log" || true
  local line; line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    echo "ctest in $dir gave no result" >&2; status=1
  else
    local f t; f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    t=$(echo "$line" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')
    passed=$((passed + t - f)); failed=$((failed + f))
    [ "$f" = 0 ] || status=1
  fi
  rm -f "$log"
}

echo "== native build (sanitizers)"
"$top/scripts/build.sh" native
run_ctest "$top/build/native"

echo "== thread tests (ThreadSanitizer)"
"$top/scripts/build.sh" tsan
# ThreadSanitizer cannot place its shadow memory on kernels with more address randomisation
# than it was built for; without randomisation it always can.
B4_CTEST_WRAP="setarch $(uname -m) -R" run_ctest "$top/build/tsan"

echo "== windows build (Wine)"
"$top/scripts/build.sh" windows
# One X server and one Wine server for the whole run.
disp=:$((90 + RANDOM % 100))
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; WINEPREFIX="$top/build/windows/wineprefix" wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X${disp#:}" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=$disp
"$top/scripts/wine-prefix.sh" "$top/build/windows/wineprefix"
export B4_WINEPREFIX="$top/build/windows/wineprefix"
run_ctest "$top/build/windows"

echo "== fuzz targets"
"$top/scripts/build.sh" fuzz
run_ctest "$top/build/fuzz"

echo "tests: $passed passed, $failed failed"
exit $status

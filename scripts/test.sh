#!/usr/bin/env bash
# Installs what is missing, builds the three configurations and runs every test:
# the native build under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows
# build under Wine and Xvfb, and each fuzz target for a short fixed time.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
jobs=$(nproc)
status=0

echo "== native build (sanitizers)"
"$top/scripts/build.sh" native
(cd "$top/build/native" && ctest --output-on-failure -j "$jobs") || status=1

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
(cd "$top/build/windows" && B4_WINEPREFIX="$top/build/windows/wineprefix" ctest --output-on-failure -j "$jobs") || status=1

echo "== fuzz targets"
"$top/scripts/build.sh" fuzz
(cd "$top/build/fuzz" && ctest --output-on-failure -j "$jobs") || status=1

if [ $status = 0 ]; then echo "all tests passed"; else echo "some tests failed"; fi
exit $status

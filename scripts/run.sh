#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts the game under Wine
# on its starter project (or, until the game program exists, says where the programs are).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" windows
out="$top/build/windows"
game=$(find "$out" -maxdepth 2 -name game.exe | head -n 1)
if [ -z "$game" ]; then
  echo "Built. Programs and test programs are in $out:"
  find "$out" -maxdepth 3 -name '*.exe' -printf '  %P\n' | sort
  exit 0
fi
cd "$(dirname "$game")"
exec "$top/scripts/wine-run.sh" "$game" "$@"

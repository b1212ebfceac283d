#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs, puts them beside the starter project
# (build/windows/starter), as the kit ships them, and starts the editor there under Wine, or with
# "game" as the first argument the game alone. Without a display it starts a virtual one, lets
# the program run for a while, saves a screenshot beside the program's report log and ends it.
# Usage: run.sh [editor|game] [program arguments...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=editor
case "${1:-}" in
  editor|game) which=$1; shift ;;
esac
"$top/scripts/setup.sh"
"$top/scripts/build.sh" windows
out="$top/build/windows"
play="$out/starter"
# The editor finds the game of a test play beside itself; both load Vox.dll from their folder.
for f in editor/shell/editor.exe game/shell/game.exe game/shell/Vox.dll; do
  [ -f "$out/$f" ] || { echo "run.sh: $out/$f was not built" >&2; exit 1; }
  ln -f "$out/$f" "$play/" 2>/dev/null || cp -f "$out/$f" "$play/"
done
prog="$play/$which.exe"
log=Report_Game.txt
[ "$which" = editor ] && log=Report_Editor.txt
cd "$play"
if [ -n "${DISPLAY:-}" ]; then
  # Both programs offer to make data\ from default\ when it is missing.
  exec "$top/scripts/wine-run.sh" "$prog" "$@"
fi

disp=:$((90 + RANDOM % 100))
echo "run.sh: no display; starting a virtual one ($disp)"
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$disp
export B4_WINEPREFIX="$out/wineprefix"
trap 'WINEPREFIX="$B4_WINEPREFIX" wineserver -k 2>/dev/null || true; kill $xpid 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
if [ ! -d data ]; then
  # Nobody is there to answer the program's question: make data\ as it would.
  echo "run.sh: copying default/ to data/ (the programs offer this on their first start)"
  cp -r default data
fi
"$top/scripts/wine-run.sh" "$prog" "$@" &
gpid=$!
secs=${B4_RUN_SECONDS:-15}
for _ in $(seq "$secs"); do kill -0 $gpid 2>/dev/null || break; sleep 1; done
if kill -0 $gpid 2>/dev/null; then
  xwd -root -display "$disp" | xwdtopnm 2>/dev/null | pnmtopng > "$play/$which-screenshot.png"
  echo "run.sh: screenshot after ${secs} s: $play/$which-screenshot.png (log: $play/$log)"
else
  wait $gpid || echo "run.sh: the $which ended with exit code $?"
  echo "run.sh: log: $play/$log"
fi

#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts the game under Wine in the
# starter project folder (build/windows/starter). Without a display it starts a virtual one,
# lets the game run for a while, saves a screenshot beside the game's report log and ends it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" windows
out="$top/build/windows"
game="$out/game/shell/game.exe"
play="$out/starter"
[ -f "$game" ] || { echo "run.sh: $game was not built" >&2; exit 1; }
cd "$play"
if [ -n "${DISPLAY:-}" ]; then
  # The game offers to make data\ from default\ when it is missing.
  exec "$top/scripts/wine-run.sh" "$game" "$@"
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
  # Nobody is there to answer the game's question: make data\ as it would.
  echo "run.sh: copying default/ to data/ (the game offers this on its first start)"
  cp -r default data
fi
"$top/scripts/wine-run.sh" "$game" "$@" &
gpid=$!
secs=${B4_RUN_SECONDS:-15}
for _ in $(seq "$secs"); do kill -0 $gpid 2>/dev/null || break; sleep 1; done
if kill -0 $gpid 2>/dev/null; then
  xwd -root -display "$disp" | xwdtopnm 2>/dev/null | pnmtopng > "$play/game-screenshot.png"
  echo "run.sh: screenshot after ${secs} s: $play/game-screenshot.png (log: $play/Report_Game.txt)"
else
  wait $gpid || echo "run.sh: the game ended with exit code $?"
  echo "run.sh: log: $play/Report_Game.txt"
fi

#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs (not the tests), puts them beside the
# starter project (build/windows/starter), as the kit ships them, and starts the editor there
# under Wine, or with "game" as the first argument the game alone. Without a display it starts
# a virtual one (no window manager: Wine handles the windows itself), lets the program run for a
# while, saves a screenshot beside the program's report log and ends it.
# Usage: run.sh [editor|game] [program arguments...]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
which=editor
case "${1:-}" in
  editor|game) which=$1; shift ;;
esac
"$top/scripts/setup.sh"
# The programs, Vox.dll and the starter project only: the test programs are scripts/test.sh's.
"$top/scripts/build.sh" windows editor game
out="$top/build/windows"
play="$out/starter"
# The editor finds the game of a test play beside itself; both load Vox.dll from their folder.
# The copies are stripped: the debug information stays in the build tree, out of the project.
for f in editor/shell/editor.exe game/shell/game.exe game/shell/Vox.dll; do
  [ -f "$out/$f" ] || { echo "run.sh: $out/$f was not built" >&2; exit 1; }
  copy="$play/$(basename "$f")"
  [ "$copy" -nt "$out/$f" ] && continue
  # A copy of an earlier run may be a hard link to the build's file, which strip would change.
  rm -f "$copy"
  x86_64-w64-mingw32-strip -o "$copy" "$out/$f"
done
prog="$play/$which.exe"
log=Report_Game.txt
[ "$which" = editor ] && log=Report_Editor.txt
cd "$play"
if [ -n "${DISPLAY:-}" ]; then
  # A user's display: its window manager places the windows and gives each new one the
  # keyboard (a test play's game too), in a Wine prefix of its own. Both programs offer to
  # make data\ from default\ when it is missing.
  exec "$top/scripts/wine-run.sh" --desktop "$prog" "$@"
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
# A new Wine prefix takes most of a minute to make: it is made before the program starts, and
# the seconds count from the moment the program's window shows.
"$top/scripts/wine-prefix.sh" "$B4_WINEPREFIX"
"$top/scripts/wine-run.sh" "$prog" "$@" &
gpid=$!

# A viewable top-level window of the program (Wine names its class after the .exe) on the screen.
shown() {
  local id info
  for id in $(xwininfo -root -children 2>/dev/null | grep -i "(\"$which\.exe\" " | awk '{print $1}'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
         END {exit !(w > 50 && h > 50 && x < 1280 && y < 1024 && x + w > 0 && y + h > 0)}' <<<"$info" && return 0
  done
  return 1
}
waited=0
until shown; do
  kill -0 $gpid 2>/dev/null || break
  if [ $waited -ge 1200 ]; then
    echo "run.sh: no window of the $which after 120 s"
    break
  fi
  sleep 0.1
  waited=$((waited + 1))
done
secs=${B4_RUN_SECONDS:-15}
for _ in $(seq "$secs"); do kill -0 $gpid 2>/dev/null || break; sleep 1; done
if kill -0 $gpid 2>/dev/null; then
  xwd -root -display "$disp" | xwdtopnm 2>/dev/null | pnmtopng > "$play/$which-screenshot.png"
  echo "run.sh: screenshot ${secs} s after the window showed: $play/$which-screenshot.png (log: $play/$log)"
else
  wait $gpid || echo "run.sh: the $which ended with exit code $?"
  echo "run.sh: log: $play/$log"
fi

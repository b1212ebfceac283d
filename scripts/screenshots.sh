#!/usr/bin/env bash
# Writes the README's pictures (screenshots/*.png beside it) from the built programs: builds the
# Windows programs, makes a scratch copy of the starter project with editor.exe, game.exe and
# Vox.dll beside it, and runs the driver tools/shots under Wine on a virtual display of its own.
# The driver opens the editor's windows through their menu commands and plays the game with
# input scripts cut from the starter's play-through; this script takes each picture with xwd,
# cut to the window and reduced to 256 colours.
# Usage: screenshots.sh [output folder]   (B4_SHOTS_NOBUILD=1: use the programs as built;
# B4_SHOTS_DISPLAY=N: the virtual display's number, else a free one)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest=$(realpath -m "${1:-$top/screenshots}")
out="$top/build/windows"
[ -n "${B4_SHOTS_NOBUILD:-}" ] || "$top/scripts/build.sh" windows editor game shots
for f in editor/shell/editor.exe game/shell/game.exe game/shell/Vox.dll tools/shots/shots.exe; do
  [ -f "$out/$f" ] || { echo "screenshots.sh: $out/$f was not built" >&2; exit 1; }
done

# A fresh project as a user gets it, data\ made from default\ as the programs offer on a first start.
proj="$out/shots-project"
rm -rf "$proj"
cp -r "$out/starter" "$proj"
rm -rf "$proj"/{data,user_data} "$proj"/*.txt "$proj"/*.png "$proj"/*.exe "$proj"/*.dll
cp -r "$proj/default" "$proj/data"
for f in editor/shell/editor.exe game/shell/game.exe game/shell/Vox.dll tools/shots/shots.exe; do
  cp "$out/$f" "$proj/"
done

# Input scripts cut from the play-through at a frame: the keys of the frames before it.
cut_script() {
  awk -v end="$1" '/^#/ || NF == 0 { next }
    { split($1, r, "-"); a = r[1] + 0; b = (2 in r) ? r[2] + 0 : a
      if (a >= end) next
      if (b >= end) b = end - 1
      $1 = (a == b) ? a : a "-" b; print }' "$top/tests/tools/stage_sim/play/through.txt" | sed 's/$/\r/'
}
# New story at frame 12, the road walked towards the first stage; entered at 43, walked from 145:
# from 380 the hero stands where nothing reaches him for thousands of frames.
cut_script 41 > "$proj/shots-map.txt"
cut_script 380 > "$proj/shots-stage.txt"

# A display of its own, so that nothing else covers the windows.
n=${B4_SHOTS_DISPLAY:-$((90 + RANDOM % 100))}
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$n"
export B4_WINEPREFIX="$out/wineprefix"
cleanup() {
  WINEPREFIX="$B4_WINEPREFIX" wineserver -k 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
# The prefix maps the Japanese faces to the IPA fonts.
"$top/scripts/wine-prefix.sh" "$B4_WINEPREFIX"

mkdir -p "$dest"
taken=0
cd "$proj"
coproc drv { "$top/scripts/wine-run.sh" shots.exe --map-script shots-map.txt --stage-script shots-stage.txt 2>&1; }
dpid=$drv_PID
while IFS= read -r line <&"${drv[0]}"; do
  line=${line%$'\r'}
  read -r word name l t r b <<<"$line"
  case "$word" in
  shot)  # a rectangle of the screen
    xwd -root -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null |
      pnmcut -left "$l" -top "$t" -width $((r - l)) -height $((b - t)) > "$proj/shot.pnm" ;;
  window)  # one window, by its caption (Shift-JIS from the driver)
    caption=$(printf '%s' "${line#window "$name" }" | iconv -f CP932 -t UTF-8)
    id=$(xwininfo -root -tree -display "$DISPLAY" | grep -F "\"$caption\":" | awk '{print $1; exit}')
    xwd -id "$id" -silent -display "$DISPLAY" | xwdtopnm 2>/dev/null > "$proj/shot.pnm" ;;
  *)
    echo "$line"
    continue ;;
  esac
  pnmquant 256 "$proj/shot.pnm" 2>/dev/null | pnmtopng -compression 9 > "$dest/$name.png"
  echo "screenshots.sh: $dest/$name.png"
  taken=$((taken + 1))
  echo done >&"${drv[1]}"
done
wait "$dpid" && rc=0 || rc=$?
echo "screenshots.sh: $taken pictures in $dest"
exit "$rc"

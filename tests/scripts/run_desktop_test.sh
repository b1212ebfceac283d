#!/usr/bin/env bash
# A test play on a user's desktop: a virtual display of its own with a window manager (openbox),
# the editor started on a copy of the starter project as scripts/run.sh starts it on a display,
# and keys typed through the X server (XTEST) as a user types them. The game's window must take
# the keyboard, Esc must end the test play, and no key of the game may reach the editor.
# Usage: run_desktop_test.sh EDITOR.EXE GAME.EXE VOX.DLL STARTER WORK
#   WORK keeps the Wine prefix between runs (wineprefix-desktop); the project is made anew.
set -euo pipefail
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
editor=$1 game=$2 vox=$3 starter=$4 work=$5
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
# xdotool matches window names in the locale's encoding.
export LC_ALL=C.UTF-8

mkdir -p "$work"
work=$(cd "$work" && pwd)
prefix="$work/wineprefix"  # wine-run.sh --desktop runs in "$prefix-desktop"
xpid= wmpid=
cleanup() {
  WINEPREFIX="$prefix-desktop" wineserver -k 2>/dev/null || true
  [ -z "$wmpid" ] || kill "$wmpid" 2>/dev/null || true
  [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
}
trap cleanup EXIT
# The program (Wine names the class after the .exe) of a window.
class_of() { xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/.*= "\([^"]*\)".*/\1/p'; }
# Visible windows of a program (editor or game) whose name matches a pattern.
windows() {
  local w
  for w in $(xdotool search --onlyvisible --name "${2:-.}" 2>/dev/null); do
    [ "$(class_of "$w")" = "$1.exe" ] && echo "$w"
  done
  return 0
}
shows() { [ -n "$(windows "$@")" ]; }
gone() { ! shows "$@"; }
focus_class() { class_of "$(xdotool getwindowfocus 2>/dev/null)"; }
focus_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
focus_on() { [ "$(focus_class)" = "$1.exe" ]; }
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The editor's layer, by the palettes it shows.
layer() {
  local l out=
  for l in ブロック キャラ アイテム; do shows editor "${l}パレット" && out+="$l"; done
  echo "$out"
}
layer_is() { [ "$(layer)" = "$1" ]; }
fail() {
  echo "FAIL: $*" >&2
  echo "windows on the display:" >&2
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "  $w $(xdotool getwindowname "$w" 2>/dev/null)" >&2
  done
  echo "focus: $(focus_name)" >&2
  exit 1
}
# Runs the command until it succeeds, for up to the given seconds.
wait_for() {
  local secs=$1 what=$2; shift 2
  local end=$((SECONDS + secs))
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "$what (after ${secs} s)"
    sleep 0.1
  done
}

# The project as a user gets it, with data\ made from default\ (the editor offers that on its
# first start) and the programs beside it.
proj="$work/project"
rm -rf "$proj"
cp -r "$starter" "$proj"
rm -rf "$proj/data" "$proj/user_data" "$proj"/*.exe "$proj"/*.dll "$proj"/*.txt
cp -r "$proj/default" "$proj/data"
cp "$editor" "$game" "$vox" "$proj/"

# The display and its window manager.
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
wait_for 20 "the virtual display did not start" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wmpid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 "openbox did not start" wm_running

(cd "$proj" && B4_WINEPREFIX="$prefix" exec "$scripts/wine-run.sh" --desktop "$proj/editor.exe") \
  >"$work/wine.log" 2>&1 &
# The stage window shows the starter's stage with the block palettes.
wait_for 180 "the editor's stage window did not show" shows editor '^Brenvale4 .*stg4'
wait_for 30 "the editor did not show its block palettes" layer_is ブロック
stage=$(windows editor '^Brenvale4 .*stg4' | head -n 1)

# The user gives the stage window the focus (as a click on its task bar button does) and
# presses F5.
xdotool windowactivate --sync "$stage" 2>/dev/null || true
wait_for 20 "the stage window did not take the focus" focus_is "$stage"
xdotool key F5
wait_for 60 "the test play's game did not show" shows game
wait_for 30 "the game's window did not take the keyboard" focus_on game
# A key of the game: Space would switch the editor's layer.
xdotool key space
focus_on game || fail "the game's window lost the keyboard"
xdotool key Escape
wait_for 30 "Esc did not end the test play" gone game
wait_for 20 "the editor did not take the keyboard back" focus_on editor
shows editor '^Brenvale4 .*stg4' || fail "the stage window is gone"
layer_is ブロック || fail "a key of the test play reached the editor (layer: $(layer))"
# The stage window has the keys again: Space moves on to the character layer.
xdotool key space
wait_for 20 "Space after the test play did not switch the editor's layer (layer: $(layer))" layer_is キャラ
echo "a test play on a desktop: the game took the keyboard, Esc ended it, the editor kept its layer"

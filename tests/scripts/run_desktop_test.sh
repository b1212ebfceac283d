#!/usr/bin/env bash
# Keys on a user's desktop: a virtual display of its own with a window manager (openbox), the
# editor started on a copy of the starter project as scripts/run.sh starts it on a display, and
# keys and clicks sent through the X server (XTEST) as a user sends them. The game's window must
# take the keyboard, Esc must end the test play, no key of the game may reach the editor, and the
# stage window must take the keys again after each play; a new condition added through the
# condition palette must leave the keyboard on the entry editor.
# Usage: run_desktop_test.sh EDITOR.EXE GAME.EXE VOX.DLL STARTER WORK PROBE.EXE
#   WORK keeps the Wine prefix between runs (wineprefix-desktop); the project is made anew.
#   PROBE.EXE (window_probe) tells where a window or control is, for the clicks.
set -euo pipefail
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
editor=$1 game=$2 vox=$3 starter=$4 work=$5 probe_exe=$6
for tool in Xvfb openbox xdotool xprop xwd; do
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
focus_name_is() { [ "$(focus_name)" = "$1" ]; }
# The editor's layer, by the palettes it shows.
layer() {
  local l out=
  for l in ブロック キャラ アイテム; do shows editor "${l}パレット" && out+="$l"; done
  echo "$out"
}
layer_is() { [ "$(layer)" = "$1" ]; }
fail() {
  echo "FAIL: $*" >&2
  echo "the editor's keys go to: $(probe --active)" >&2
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
stage_name=$(xdotool getwindowname "$stage")

# Where a window (by its caption) or one of its controls (by id) is: "x y w h".
probe() {
  B4_WINEPREFIX="$prefix" "$scripts/wine-run.sh" --desktop "$probe_exe" "$@" 2>/dev/null | tr -d '\r'
}
# A left click in the middle of a control, as a user clicks it.
click() {
  local x y w h
  read -r x y w h < <(probe "$1" "$2") || fail "$1 has no control $2 to click"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}
has_control() { probe "$1" "$2" >/dev/null; }
active_is() { [ "$(probe --active)" = "$1" ]; }
# The stage window as the user sees it.
stage_picture() { xwd -silent -id "$stage" | md5sum; }
stage_changed() { [ "$(stage_picture)" != "$1" ]; }

# The user gives the stage window the focus (as a click on its task bar button does) and
# presses F5.
xdotool windowactivate --sync "$stage" 2>/dev/null || true
wait_for 20 "the stage window did not take the focus" focus_is "$stage"
# Three plays: each time the game takes the keys, Esc ends the play, and an arrow typed then
# scrolls the stage view (the stage window has the keys, whichever window the window manager
# chose as the game's window went).
for play in 1 2 3; do
  xdotool key F5
  wait_for 60 "play $play: the test play's game did not show" shows game
  wait_for 30 "play $play: the game's window did not take the keyboard" focus_on game
  # A key of the game: Space would switch the editor's layer.
  xdotool key space
  focus_on game || fail "play $play: the game's window lost the keyboard"
  xdotool key Escape
  wait_for 30 "play $play: Esc did not end the test play" gone game
  wait_for 20 "play $play: the editor did not take the keyboard back" focus_on editor
  wait_for 20 "play $play: the stage window is gone" shows editor '^Brenvale4 .*stg4'
  wait_for 20 "play $play: a key of the test play reached the editor (layer: $(layer))" layer_is ブロック
  # The window that takes the keys, as the editor sees it: the stage window, once the window
  # manager and the editor have both made their choice.
  wait_for 20 "play $play: the stage window did not take the keys back" active_is "$stage_name"
  before=$(stage_picture)
  xdotool key Right
  wait_for 10 "play $play: Right after the test play did not scroll the stage view" stage_changed "$before"
done
# The stage window has the keys again: Space moves on to the character layer.
xdotool key space
wait_for 20 "Space after the test plays did not switch the editor's layer (layer: $(layer))" layer_is キャラ
xdotool key space space
wait_for 20 "Space did not come back to the block layer (layer: $(layer))" layer_is ブロック

# A new condition through the condition palette: the user opens the block editor on an entry of
# the common block palette (a right-click, the palette's first right-click mode), clicks 挿入
# under its conditions, a kind in the palette and OK in the kind's dialog. The palette and the
# dialog close together; the block editor must have the keyboard then: Esc closes it.
# Ids: the palette's entry view 1006, the conditions' 挿入 1041, the palette's ステータス条件 1270,
# a kind dialog's OK 1000.
common='[コモン]ブロックパレット'
xdotool windowactivate --sync "$(windows editor '^\[コモン\]ブロックパレット$' | head -n 1)" 2>/dev/null || true
wait_for 20 "the common block palette did not take the focus" focus_name_is "$common"
read -r x y w h < <(probe "$common" 1006) || fail "the common block palette shows no entries"
xdotool mousemove --sync $((x + 32 + 16)) $((y + 16)) click 3
wait_for 30 "a right-click on a block did not open the block editor" has_control ブロックデータ 1041
click ブロックデータ 1041
wait_for 30 "挿入 did not open the condition palette" has_control 条件 1270
click 条件 1270
wait_for 30 "the condition palette did not open ステータス条件" has_control ステータス条件 1000
click ステータス条件 1000
wait_for 30 "OK did not close the condition palette and its dialog" gone editor '^(条件|ステータス条件)$'
wait_for 20 "after a new condition the block editor did not take the keyboard" focus_name_is ブロックデータ
xdotool key Escape
wait_for 20 "Esc after a new condition did not reach the block editor" gone editor '^ブロックデータ$'
echo "keys on a desktop: three test plays gave the keys back to the stage window, a new condition to the block editor"

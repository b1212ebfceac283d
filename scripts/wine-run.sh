#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's private prefix:
# Japanese locale (code page 932), no debug noise, a null sound device, and an X display
# (the caller's, or a private Xvfb for this one run).
# Usage: wine-run.sh [--desktop] program.exe [args...]
#   --desktop: the caller's display is a desktop whose window manager places the windows and
#   moves the keyboard focus between them; the program runs in a prefix of its own, named after
#   the other with "-desktop", that leaves its windows to it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=virtual
if [ "${1:-}" = --desktop ]; then mode=desktop; shift; fi
exe=$1; shift

# The prefix lives in the build tree of the program (or B4_WINEPREFIX).
if [ -z "${B4_WINEPREFIX:-}" ]; then
  d=$(cd "$(dirname "$exe")" && pwd)
  while [ "$d" != "/" ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  [ -f "$d/CMakeCache.txt" ] || d=$(cd "$(dirname "$exe")" && pwd)
  B4_WINEPREFIX="$d/wineprefix"
fi
# The desktop's is another one: the tests never change it or end a program running there.
if [ "$mode" = desktop ]; then B4_WINEPREFIX+=-desktop; fi
export WINEPREFIX="$B4_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LC_ALL=ja_JP.UTF-8
export ALSA_CONFIG_PATH="$here/alsa-null.conf"

"$here/wine-prefix.sh" "$WINEPREFIX" "$mode"

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe" "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" wine "$exe" "$@"
fi

#!/usr/bin/env bash
# Creates the private Wine prefix once (serialised, since CTest runs programs in parallel)
# and maps the Japanese face names of the programs to the IPA fonts installed by the set-up;
# Wine finds its own fonts (fonts-wine) there too.
# Usage: wine-prefix.sh PREFIX [desktop]
#   desktop: for a display where a window manager runs (a user's desktop): the windows are left
#   to it. Otherwise Wine handles them itself, as the tests' virtual display needs.
set -euo pipefail
prefix=$1
mode=${2:-virtual}
stamp="$(sha1sum "${BASH_SOURCE[0]}" | cut -c1-40) $mode"
[ "$(cat "$prefix/.b4-ready" 2>/dev/null)" = "$stamp" ] && exit 0
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
[ "$(cat "$prefix/.b4-ready" 2>/dev/null)" = "$stamp" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
  echo "wine-prefix.sh: making the Wine prefix $prefix (most of a minute)" >&2
  wineboot -i >/dev/null 2>&1 || true
fi
reg=$(mktemp --suffix=.reg)
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  # Proportional faces to proportional IPA fonts and fixed-width ones to fixed-width ones, so that
  # text is measured as a Windows user sees it.
  for pair in "ＭＳ ゴシック=IPAGothic" "MS Gothic=IPAGothic" "ＭＳ 明朝=IPAMincho" "MS Mincho=IPAMincho" \
              "ＭＳ Ｐゴシック=IPAPGothic" "MS PGothic=IPAPGothic" "MS UI Gothic=IPAPGothic" \
              "ＭＳ Ｐ明朝=IPAPMincho" "MS PMincho=IPAPMincho"; do
    printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"
  done
  # Wine's own fonts (Debian's fonts-wine), Marlett among them: the title-bar buttons are drawn
  # with it. Debian's Wine does not look in that folder by itself.
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts]\r\n"Path"="Z:\\\\usr\\\\share\\\\wine\\\\fonts"\r\n'
  # No window manager runs on the tests' display: unmanaged windows are not waited for (two
  # seconds each) when they are hidden or destroyed. On a desktop the window manager must have
  # them, or it never gives a new program's window (a test play's game) the keyboard.
  managed=N
  if [ "$mode" = desktop ]; then managed=Y; fi
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="%s"\r\n' "$managed"
  # A crashing test program ends instead of waiting in the debugger's dialog until CTest's
  # time-out.
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n'
} | iconv -f UTF-8 -t CP932 > "$reg"
wine regedit "$reg" >/dev/null 2>&1 || true
rm -f "$reg"
wineserver -w || true
echo "$stamp" > "$prefix/.b4-ready"

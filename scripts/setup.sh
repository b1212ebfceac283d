#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, once; quick when all is there.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev googletest
      mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
      wine wine64 xvfb xauth locales fonts-ipafont-gothic fonts-ipafont-mincho
      fonts-wine  # Marlett: Wine draws the title-bar buttons with it (only recommended by wine)
      libstb-dev libvorbis-dev libogg-dev libfreetype-dev
      libgl1 libgl1-mesa-dri  # Wine's Direct3D draws through OpenGL (Mesa's software renderer)
      x11-apps x11-utils netpbm  # run.sh without a display: the wait for the window, the screenshot
      openbox xdotool            # the test play on a desktop: a window manager, keys typed through X
      ccache)                 # rebuilds of other checkouts reuse objects
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Wine needs the Japanese locale to run with code page 932.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  echo "setup: generating ja_JP.UTF-8"
  $SUDO sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi

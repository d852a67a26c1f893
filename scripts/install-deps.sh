#!/bin/sh
# Installs every Debian package Orvendal needs to build, run and test. Safe to run again:
# when everything is already installed it only checks and returns.
set -eu
PKGS="build-essential cmake ninja-build pkg-config git \
qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libxkbcommon-dev \
libespeak-ng-dev espeak-ng-data \
libgtest-dev libgmock-dev googletest libbenchmark-dev \
xvfb xauth x11-apps imagemagick xdotool fonts-dejavu-core \
clang libclang-rt-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

#!/bin/sh
# Installs every Debian package Orvendal needs to build, run and test, and every tool the scripts call.
# Safe to run again: when everything is already installed it only checks and returns.
set -eu
. "$(dirname "$0")/lib.sh"
# The libraries and data; the tools' packages come from the scripts' list of commands (lib.sh).
PKGS="build-essential pkg-config git \
qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev \
libespeak-ng-dev espeak-ng-data \
libgtest-dev libgmock-dev googletest libbenchmark-dev \
fonts-dejavu-core libclang-rt-dev \
$(orv_tool_packages)"
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps.sh installs Debian packages and needs dpkg-query and apt-get (Debian or a system like it)." >&2
  echo "Elsewhere install the equivalents of: $PKGS" >&2
  exit 1
fi
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing:$missing" >&2
      echo "Run sh scripts/install-deps.sh as root to install them." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

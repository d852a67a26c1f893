#!/bin/sh
# Builds Orvendal and starts it. Any arguments are passed to the program (a ".wld" file to open,
# named from the folder the command was given in).
set -eu
. "$(dirname "$0")/lib.sh"
sh "$ORV_ROOT/scripts/install-deps.sh"
orv_need cmake ninja c++
orv_build_program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Orvendal is built ($ORV_ROOT/build/orvendal) but no display is available."
  echo "Run it on a desktop, or under a virtual display: xvfb-run -a $ORV_ROOT/build/orvendal"
  exit 0
fi
cd "$ORV_CALLER"
exec "$ORV_ROOT/build/orvendal" "$@"

#!/bin/sh
# Builds Orvendal and starts it. Any arguments are passed to the program (a ".wld" file to open).
set -eu
# A document named relative to where the command was given is opened from there.
caller="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target orvendal
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Orvendal is built (build/orvendal) but no display is available."
  echo "Run it on a desktop, or under a virtual display: xvfb-run -a build/orvendal"
  exit 0
fi
cd "$caller"
exec "$root/build/orvendal" "$@"

#!/bin/sh
# Takes a screenshot of one of the program's windows on a virtual display, for reviewing the look.
# Usage: sh scripts/screenshot-window.sh <menu item object name, or "" for none> <window title start>
#                                        [output.png] [program arguments...]
# Example: sh scripts/screenshot-window.sh mnuWeldCoefficient "Weld Group Coefficient" build/weldcoef.png
set -eu
cd "$(dirname "$0")/.."
menu="$1"
title="$2"
out="${3:-build/window.png}"
shift 2
[ $# -gt 0 ] && shift
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target orvendal
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
export ORVENDAL_SHOT="$out" ORVENDAL_TITLE="$title" ORVENDAL_NO_SPEECH=1
[ -n "$menu" ] && export ORVENDAL_OPEN_MENU="$menu"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  unset QT_QPA_PLATFORM
  export XDG_CONFIG_HOME="$(mktemp -d)"
  build/orvendal "$@" &
  pid=$!
  id=""
  for i in $(seq 1 50); do
    sleep 0.2
    id=$(xwininfo -root -tree 2>/dev/null | grep "\"$ORVENDAL_TITLE" | head -n 1 | awk "{print \$1}")
    [ -n "$id" ] && break
  done
  if [ -z "$id" ]; then
    echo "The window did not appear." >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  import -window "$id" "$ORVENDAL_SHOT"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' sh "$@"
echo "Screenshot written to $out"

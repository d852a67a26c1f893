#!/bin/sh
# Builds Orvendal, runs it on a virtual X display and drives it with real mouse and key events: draws
# an L-shaped weld group, enters calculation mode, types the load's eccentricity (1'-6) and angle (-30),
# places the load right of the group and takes a screenshot of the main window.
# Usage: sh scripts/screenshot-calculation.sh [output.png]
set -eu
cd "$(dirname "$0")/.."
out="${1:-build/screenshot-calculation.png}"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target orvendal
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
export ORVENDAL_SHOT="$out"
# A settings folder of its own, so the run neither reads nor changes the user's settings.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  set -e
  unset QT_QPA_PLATFORM
  build/orvendal &
  pid=$!
  id=""
  for i in $(seq 1 50); do
    sleep 0.2
    id=$(xdotool search --name "Orvendal v1.1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
  done
  if [ -z "$id" ]; then
    echo "The main window did not appear." >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  # Where the board is: the black 665 x 487 pixel rectangle in a first picture of the window.
  import -window "$id" -depth 8 /tmp/orvendal-probe.ppm
  origin=$(python3 scripts/find-board.py /tmp/orvendal-probe.ppm)
  bx=${origin% *}
  by=${origin#* }
  # Board inches to window pixels (96 per inch).
  at() { echo "$(( bx + $1 * 96 / 100 )) $(( by + $2 * 96 / 100 ))"; }
  click() { xdotool mousemove --window "$id" $(at "$1" "$2") click 1; sleep 0.3; }
  # An L: a 3-in leg down and a 3.5-in leg along the bottom (coordinates in hundredths of an inch).
  click 150 100; click 150 400
  click 150 400; click 500 400
  # The pointer right of the group, then calculation mode from the Mode menu (its last item).
  xdotool mousemove --window "$id" $(at 600 250); sleep 0.3
  xdotool key --window "$id" alt+m; sleep 0.4
  xdotool key --window "$id" Up Return; sleep 0.8
  # The load inputs: Eccentricity is the first box of the frame beside the board.
  import -window "$id" -depth 8 /tmp/orvendal-probe2.ppm
  boxes=$(python3 scripts/find-board.py --inputs /tmp/orvendal-probe2.ppm "$bx" "$by")
  ex=$(echo "$boxes" | sed -n 1p); ey=$(echo "$boxes" | sed -n 2p)
  rx=$(echo "$boxes" | sed -n 3p); ry=$(echo "$boxes" | sed -n 4p)
  xdotool mousemove --window "$id" "$ex" "$ey" click --repeat 3 1; sleep 0.2
  xdotool type --window "$id" "1'"'"'-6"; xdotool key --window "$id" Return; sleep 0.5
  xdotool mousemove --window "$id" "$rx" "$ry" click --repeat 3 1; sleep 0.2
  xdotool type --window "$id" -- "-30"; xdotool key --window "$id" Return; sleep 0.5
  # A click right of the centroid places the load there.
  click 600 250
  sleep 0.5
  import -window "$id" "$ORVENDAL_SHOT"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
'
rm -rf "$XDG_CONFIG_HOME"
echo "Screenshot written to $out"

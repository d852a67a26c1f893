#!/bin/sh
# Builds Orvendal, runs it on a virtual X display and drives it with real mouse and key events: draws
# an L-shaped weld group, enters calculation mode, types the load's eccentricity (1'-6) and angle (-30),
# places the load right of the group and takes a screenshot of the main window.
# Usage: sh scripts/screenshot-calculation.sh [output.png]
# The output is named from the folder the command was given in (default: build/screenshot-calculation.png
# in the repository).
set -eu
. "$(dirname "$0")/lib.sh"
out=$(orv_from_caller "${1:-$ORV_ROOT/build/screenshot-calculation.png}")
sh "$ORV_ROOT/scripts/install-deps.sh"
orv_need cmake ninja c++ xvfb-run Xvfb xauth xwininfo xdotool import python3
orv_build_program
mkdir -p "$(dirname "$out")"
# The pictures the board is found in go to the private folder too.
orv_private_folders
export ORVENDAL_SHOT="$out" ORVENDAL_WORK="$ORV_WORK"
# On the virtual display, a shell that takes this script's name (for lib.sh and its messages).
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  set -eu
  . "$(dirname "$0")/lib.sh"
  unset QT_QPA_PLATFORM
  orv_start_program "Orvendal v1.1"
  id=$ORV_WINDOW
  sleep 1
  # Where the board is: the black 665 x 487 pixel rectangle in a first picture of the window.
  import -window "$id" -depth 8 "$ORVENDAL_WORK/probe.ppm"
  origin=$(python3 "$ORV_ROOT/scripts/find-board.py" "$ORVENDAL_WORK/probe.ppm")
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
  import -window "$id" -depth 8 "$ORVENDAL_WORK/probe2.ppm"
  boxes=$(python3 "$ORV_ROOT/scripts/find-board.py" --inputs "$ORVENDAL_WORK/probe2.ppm" "$bx" "$by")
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
  orv_stop_program
' "$0"
echo "Screenshot written to $out"

#!/bin/sh
# Takes a screenshot of one of the program's windows on a virtual display, for reviewing the look.
# Usage: sh scripts/screenshot-window.sh <menu item object name, or "" for none> <window title start>
#                                        [output.png] [program arguments...]
# Example: sh scripts/screenshot-window.sh mnuWeldCoefficient "Weld Group Coefficient" weldcoef.png
# The output and the program's arguments are named from the folder the command was given in; without
# an output the picture goes to build/window.png in the repository.
set -eu
. "$(dirname "$0")/lib.sh"
menu="$1"
title="$2"
out="${3:-$ORV_ROOT/build/window.png}"
shift 2
[ $# -gt 0 ] && shift
out=$(orv_from_caller "$out")
sh "$ORV_ROOT/scripts/install-deps.sh"
orv_need cmake ninja c++ xvfb-run Xvfb xauth xwininfo import
orv_build_program
mkdir -p "$(dirname "$out")"
orv_private_folders
export ORVENDAL_SHOT="$out" ORVENDAL_TITLE="$title" ORVENDAL_NO_SPEECH=1
[ -n "$menu" ] && export ORVENDAL_OPEN_MENU="$menu"
# On the virtual display, a shell that takes this script's name (for lib.sh and its messages).
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  set -eu
  . "$(dirname "$0")/lib.sh"
  unset QT_QPA_PLATFORM
  orv_start_program "$ORVENDAL_TITLE" "$@"
  sleep 1
  import -window "$ORV_WINDOW" "$ORVENDAL_SHOT"
  orv_stop_program
' "$0" "$@"
echo "Screenshot written to $out"

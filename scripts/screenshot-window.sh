#!/bin/sh
# Takes a screenshot of one of the program's windows on a virtual display, for reviewing the look.
# Usage: sh scripts/screenshot-window.sh <menu item object name, or "" for none> [window title start]
#                                        [output.png] [program arguments...]
# The title may be left out (or given as "") for the items that open a window of their own:
#   mnuSciCal, mnuBoltCoefficient, mnuWeldCoefficient, mnuAbout, and "" (the main window).
# An output must then end in .png. Examples:
#   sh scripts/screenshot-window.sh mnuWeldCoefficient weldcoef.png
#   sh scripts/screenshot-window.sh mnuBoltCoefficient "Bolt Group Coefficient" bolt.png
# The output and the program's arguments are named from the folder the command was given in; without
# an output the picture goes to build/window.png in the repository.
set -eu
. "$(dirname "$0")/lib.sh"
if [ $# -lt 1 ]; then
  sed -n '3,9s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
menu="$1"
shift
# The title each menu item's window shows (its start is enough).
known_title() {
  case "$1" in
    "") echo "Orvendal v1.1" ;;
    mnuSciCal) echo "Nubrane" ;;
    mnuBoltCoefficient) echo "Bolt Group Coefficient" ;;
    mnuWeldCoefficient) echo "Weld Group Coefficient Calculator" ;;
    mnuAbout) echo "About" ;;
  esac
}
title=""
case "${1:-}" in
  "") [ $# -gt 0 ] && shift ;;
  *.png | *.PNG) ;;
  *) title="$1"; shift ;;
esac
if [ -z "$title" ]; then
  title=$(known_title "$menu")
  if [ -z "$title" ]; then
    echo "$ORV_SCRIPT: the menu item $menu opens no window this script knows; give the window's title" \
      "after it, e.g. sh scripts/screenshot-window.sh mnuBoltCoefficient \"Bolt Group Coefficient\" bolt.png" >&2
    exit 2
  fi
fi
out="${1:-$ORV_ROOT/build/window.png}"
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

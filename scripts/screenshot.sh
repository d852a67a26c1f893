#!/bin/sh
# Builds Orvendal and takes a screenshot of its main window on a virtual display, for reviewing the
# look. Usage: sh scripts/screenshot.sh [output.png] [program arguments...]
# The output is named from the folder the command was given in (default: build/screenshot.png in the
# repository).
set -eu
. "$(dirname "$0")/lib.sh"
out="${1:-$ORV_ROOT/build/screenshot.png}"
[ $# -gt 0 ] && shift
exec sh "$ORV_ROOT/scripts/screenshot-window.sh" "" "" "$out" "$@"

#!/bin/sh
# Builds Orvendal and takes a screenshot of its main window on a virtual display, for reviewing the
# look. Usage: sh scripts/screenshot.sh [output.png] [program arguments...]
set -eu
cd "$(dirname "$0")/.."
out="${1:-build/screenshot.png}"
[ $# -gt 0 ] && shift
exec sh scripts/screenshot-window.sh "" "Orvendal v1.1" "$out" "$@"

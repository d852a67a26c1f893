#!/bin/sh
# Takes a screenshot of the desk calculator's window on a virtual display, for reviewing the look.
# Usage: sh scripts/screenshot-calculator.sh [output.png]
# The output is named from the folder the command was given in (default: build/calculator.png in the
# repository).
set -eu
. "$(dirname "$0")/lib.sh"
exec sh "$ORV_ROOT/scripts/screenshot-window.sh" mnuSciCal "" "${1:-$ORV_ROOT/build/calculator.png}"

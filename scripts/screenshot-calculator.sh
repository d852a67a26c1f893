#!/bin/sh
# Takes a screenshot of the desk calculator's window on a virtual display, for reviewing the look.
# Usage: sh scripts/screenshot-calculator.sh [output.png]
set -eu
cd "$(dirname "$0")/.."
exec sh scripts/screenshot-window.sh mnuSciCal "Nubrane" "${1:-build/calculator.png}"

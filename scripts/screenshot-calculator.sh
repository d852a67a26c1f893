#!/bin/sh
# Builds Orvendal and takes a screenshot of the desk calculator's window on a virtual display, for
# reviewing the look. Usage: sh scripts/screenshot-calculator.sh [output.png]
set -eu
cd "$(dirname "$0")/.."
out="${1:-build/calculator.png}"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target orvendal
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
export ORVENDAL_SHOT="$out" ORVENDAL_OPEN=calculator ORVENDAL_NO_SPEECH=1
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  unset QT_QPA_PLATFORM
  build/orvendal &
  pid=$!
  id=""
  for i in $(seq 1 50); do
    sleep 0.2
    id=$(xwininfo -root -tree 2>/dev/null | grep "\"Nubrane\"" | head -n 1 | awk "{print \$1}")
    [ -n "$id" ] && break
  done
  if [ -z "$id" ]; then
    echo "The calculator window did not appear." >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 1
  import -window "$id" "$ORVENDAL_SHOT"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
'
echo "Screenshot written to $out"

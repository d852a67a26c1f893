#!/bin/sh
# Builds Orvendal and every test, runs them all, then runs the plain C++ engine tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the readers briefly. Exits non-zero
# on any failure.
set -eu
. "$(dirname "$0")/lib.sh"
sh "$ORV_ROOT/scripts/install-deps.sh"
# The fuzzing at the end needs clang: say so now rather than after the long build.
orv_need cmake ctest ninja c++ clang clang++
cd "$ORV_ROOT"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
status=0
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") || status=1

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVENDAL_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs") || status=1

# Every reader of files or typed text, fuzzed briefly (longer runs: sh scripts/fuzz.sh 600).
sh scripts/fuzz.sh 20 || status=1

exit $status

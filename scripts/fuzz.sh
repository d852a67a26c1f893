#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a while on a copy of its seed corpus (fuzz/corpus/<name>/), several at once.
# Usage: sh scripts/fuzz.sh [seconds per target, default 20] [target names...]
# A crash leaves its input in build-fuzz/findings/<name>/ and makes the script fail.
set -eu
. "$(dirname "$0")/lib.sh"
orv_need cmake ninja clang clang++
cd "$ORV_ROOT"
seconds="${1:-20}"
[ $# -gt 0 ] && shift
jobs=$(nproc 2>/dev/null || echo 2)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENDAL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
names="$*"
if [ -z "$names" ]; then
  for f in fuzz/*.cpp; do names="$names $(basename "$f" .cpp)"; done
fi
rm -rf build-fuzz/findings build-fuzz/work
for n in $names; do mkdir -p "build-fuzz/findings/$n" "build-fuzz/work/$n" "fuzz/corpus/$n"; done
# Each run writes new inputs to its own work folder; the seed corpus in the repository stays as it is.
# -rss_limit_mb and -malloc_limit_mb catch an allocation far beyond what any input can describe.
echo $names | tr ' ' '\n' | xargs -P "$jobs" -I{} sh -c '
  n={}
  if build-fuzz/fuzz_$n -max_total_time='"$seconds"' -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
       -artifact_prefix=build-fuzz/findings/$n/ -print_final_stats=1 \
       build-fuzz/work/$n fuzz/corpus/$n >build-fuzz/work/$n.log 2>&1; then
    echo "fuzz $n: $(grep -E "stat::number_of_executed_units" build-fuzz/work/$n.log | awk "{print \$2}") inputs, no finding"
  else
    echo "fuzz $n: FAILED, see build-fuzz/work/$n.log and build-fuzz/findings/$n/"; tail -40 build-fuzz/work/$n.log; exit 1
  fi'

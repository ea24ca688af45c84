#!/bin/sh
# Installs what is missing, builds Zenotar with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-check -DZENOTAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-check -j "$JOBS"

# The switch language under libFuzzer and AddressSanitizer for 30 seconds.
# A crash stops the run; its input is left in build-fuzz/ as crash-*.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZENOTAR_FUZZ=ON -DZENOTAR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$JOBS" --target switches_fuzz
mkdir -p build-fuzz/corpus-switches
cp fuzz/corpus/switches/* build-fuzz/corpus-switches/
if ! timeout 300 build-fuzz/fuzz/switches_fuzz -max_total_time=30 -timeout=10 -max_len=1024 \
    -close_fd_mask=3 -dict="$PWD/fuzz/switches.dict" -artifact_prefix="$PWD/build-fuzz/" \
    "$PWD/build-fuzz/corpus-switches" >build-fuzz/switches_fuzz.log 2>&1; then
  tail -n 60 build-fuzz/switches_fuzz.log
  echo "switches_fuzz found a failure; see build-fuzz/switches_fuzz.log"
  exit 1
fi
tail -n 1 build-fuzz/switches_fuzz.log

cd build-check
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$JOBS"

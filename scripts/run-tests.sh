#!/bin/sh
# Installs what is missing, builds Zenotar with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-check -DZENOTAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-check -j "$JOBS"

# The libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer,
# 30 seconds each: the switch language, a whole chart pass, the chart file
# reader, the command file reader, and the interpretation text file reader
# with the word wrapper, the place look-ups, and the server's mapping of a
# request's address to the words of a pass. A crash stops the run; its input is
# left in build-fuzz/ as <target>-crash-*.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZENOTAR_FUZZ=ON -DZENOTAR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$JOBS" --target switches_fuzz pass_fuzz chart_file_fuzz \
  command_file_fuzz text_entry_fuzz place_query_fuzz api_request_fuzz
for target in switches pass chart_file command_file text_entry place_query api_request; do
  mkdir -p "build-fuzz/corpus-$target"
  cp fuzz/corpus/$target/* "build-fuzz/corpus-$target/"
  if ! timeout 300 "build-fuzz/fuzz/${target}_fuzz" -max_total_time=30 -timeout=10 -max_len=1024 \
      -close_fd_mask=3 -dict="$PWD/fuzz/switches.dict" -artifact_prefix="$PWD/build-fuzz/$target-" \
      "$PWD/build-fuzz/corpus-$target" >"build-fuzz/${target}_fuzz.log" 2>&1; then
    tail -n 60 "build-fuzz/${target}_fuzz.log"
    echo "${target}_fuzz found a failure; see build-fuzz/${target}_fuzz.log"
    exit 1
  fi
  tail -n 1 "build-fuzz/${target}_fuzz.log"
done

cd build-check
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$JOBS"

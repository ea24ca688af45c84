#!/bin/sh
# The time of a wheel written as PNG, start-up included: the classic
# picture (-X -Xo) and the themed one (--theme light, drawn by the helper
# zenotar-render with cairo and pango), timed in one hyperfine call so that
# the two run side by side on the same machine state; prints the medians and
# their ratio.
#
#   sh bench/themed_wheel_vs_classic.sh [ZENOTAR_BINARY] [RUNS]
#
# Defaults: build/zenotar, 30 runs each (after three warm-up runs). Needs
# hyperfine (scripts/install-deps.sh installs it).
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-30}

bench_require hyperfine
bench_require_binary "$ZENOTAR"

bench_scratch

CHART="-qa Aug 20 1995 10:30pm 5 122W20 47N36 -X"
env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=pipe --warmup 3 \
  --runs "$RUNS" --export-csv "$WORK/times.csv" \
  "$ZENOTAR $CHART -Xo classic.png" "$ZENOTAR $CHART --theme light -Xo themed.png" >/dev/null
# times.csv: command,mean,stddev,median,user,system,min,max (seconds); the
# median is counted from the end.
awk -F, 'NR == 2 { s = $(NF - 4) } NR == 3 { t = $(NF - 4) }
  END { printf "wheel as PNG: classic %6.1f ms  themed %6.1f ms  ratio %.2f\n", s * 1000, t * 1000, t / s }' \
  "$WORK/times.csv"

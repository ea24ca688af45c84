#!/bin/sh
# The cost of --exact: a daily search over years (-dY, one step a day) and a
# transit search over years (-tY, 48 steps a month), each timed with and
# without --exact in one hyperfine call, so that the two of a pair run side
# by side on the same machine state; prints the ratio of the medians of
# each pair. Both run in one process (--jobs 1), so that the ratio is the
# cost of the refinement and not of the sharing among workers.
#
#   sh bench/exact_times_vs_plain.sh [ZENOTAR_BINARY] [DAY_YEARS] [TRANSIT_YEARS] [RUNS]
#
# Defaults: build/zenotar, -dY 100, -tY 2000 50, 5 runs each (after a
# warm-up run). Needs hyperfine (scripts/install-deps.sh installs it).
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
DAY_YEARS=${2:-100}
TRANSIT_YEARS=${3:-50}
RUNS=${4:-5}

bench_require hyperfine
bench_require_binary "$ZENOTAR"

# A scratch directory as the working directory, so that no zenotar.dat of
# the source tree is read, and no ZENO* variable; the output goes to a pipe.
bench_scratch

CHART="-qa Aug 20 1995 10:30pm 5 122W20 47N36 --jobs 1"
pair() {  # pair NAME SWITCHES
  env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=pipe --warmup 1 \
    --runs "$RUNS" --export-csv "$WORK/$1.csv" "$ZENOTAR $CHART $2" "$ZENOTAR $CHART $2 --exact" \
    >/dev/null
  # times.csv: command,mean,stddev,median,user,system,min,max (seconds); the
  # median is counted from the end.
  awk -F, -v name="$1" 'NR == 2 { p = $(NF - 4) } NR == 3 { x = $(NF - 4) }
    END { printf "%-14s plain %8.1f ms  --exact %8.1f ms  ratio %.2f\n", name, p * 1000, x * 1000, x / p }' \
    "$WORK/$1.csv"
}
pair "-dY $DAY_YEARS" "-dY $DAY_YEARS"
pair "-tY 2000 $TRANSIT_YEARS" "-tY 2000 $TRANSIT_YEARS"

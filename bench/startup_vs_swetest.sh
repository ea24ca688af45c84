#!/bin/sh
# Whole-process time of one chart, side by side with swetest computing the
# same bodies and houses: the Overview's chart (21 August 1995, 3:30 UT,
# Seattle) as the position listing with the ephemeris files, against swetest
# for the same moment, bodies and Placidus houses. Both commands run in one
# hyperfine call (warm-up runs first, then RUNS runs each); the ratio of the
# medians is printed last.
#
#   sh bench/startup_vs_swetest.sh [ZENOTAR_BINARY] [RUNS]
#
# The binary defaults to build/zenotar (a release build is a static PIE, see
# ZENOTAR_STATIC_LINK). Needs hyperfine and swetest
# (scripts/install-deps.sh installs both).
set -e
cd "$(dirname "$0")/.."
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-200}
EPHE=/usr/share/libswe/ephe

for tool in hyperfine swetest; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing: run sh scripts/install-deps.sh" >&2
    exit 1
  fi
done
if [ ! -x "$ZENOTAR" ]; then
  echo "no program at $ZENOTAR: build it first (cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi
if [ "$RUNS" -lt 40 ]; then
  echo "at least 40 runs each" >&2
  exit 1
fi

# A scratch directory as the working directory, so that no zenotar.dat or
# ephemeris file of the source tree is read, and no ZENO* variable.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zenotar-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

ZENOTAR_CMD="$ZENOTAR -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v"
SWETEST_CMD="swetest -b21.8.1995 -ut3:30 -p0123456789DAmtFGHIJ -fPlbrs -house-122.333,47.6,P -edir$EPHE -head"

cd "$WORK"
env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=pipe --warmup 20 --runs "$RUNS" \
  --export-csv "$WORK/times.csv" "$ZENOTAR_CMD" "$SWETEST_CMD"

# times.csv: command,mean,stddev,median,user,system,min,max (seconds); the
# command may hold commas, so the median is counted from the end.
awk -F, 'NR == 2 { z = $(NF - 4) } NR == 3 { s = $(NF - 4) }
  END {
    printf "median zenotar %.3f ms, swetest %.3f ms\n", z * 1000, s * 1000
    printf "ratio of the medians (zenotar / swetest): %.2f\n", z / s
  }' "$WORK/times.csv"

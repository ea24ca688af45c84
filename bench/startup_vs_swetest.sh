#!/bin/sh
# Whole-process time of one chart, side by side with swetest computing the
# same bodies and houses: the Seattle chart (21 August 1995, 3:30 UT,
# Seattle) as the position listing with the ephemeris files, against swetest
# for the same moment, bodies and Placidus houses. Both commands run in one
# hyperfine call (warm-up runs first, then RUNS runs each), ROUNDS times; each
# round's ratio of the medians is printed, and their median last.
#
#   sh bench/startup_vs_swetest.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS]
#
# The binary defaults to build/zenotar (a release build is a static program,
# see ZENOTAR_STATIC_LINK). Needs hyperfine and swetest
# (scripts/install-deps.sh installs both).
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-200}
ROUNDS=${3:-6}
EPHE=/usr/share/libswe/ephe

bench_require hyperfine swetest
bench_require_binary "$ZENOTAR"
if [ "$RUNS" -lt 40 ]; then
  echo "at least 40 runs each" >&2
  exit 1
fi

# A scratch directory as the working directory, so that no zenotar.dat or
# ephemeris file of the source tree is read, and no ZENO* variable.
bench_scratch

ZENOTAR_CMD="$ZENOTAR -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v"
SWETEST_CMD="swetest -b21.8.1995 -ut3:30 -p0123456789DAmFGHI -fPlbrs -house-122.333,47.6,P -edir$EPHE -head"

# hyperfine times all runs of one command before the other's, so a machine
# whose speed drifts (a shared host) biases one side. ROUNDS calls alternate
# which command goes first; the ratio reported last is the median of the
# rounds' ratios of medians.
round=1
while [ "$round" -le "$ROUNDS" ]; do
  if [ $((round % 2)) -eq 1 ]; then first="$ZENOTAR_CMD"; second="$SWETEST_CMD"
  else first="$SWETEST_CMD"; second="$ZENOTAR_CMD"; fi
  env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=pipe --warmup 20 \
    --runs "$RUNS" --style none --export-csv "$WORK/times-$round.csv" "$first" "$second" >/dev/null 2>&1
  # times.csv: command,mean,stddev,median,user,system,min,max (seconds); the
  # command may hold commas, so the median is counted from the end.
  awk -F, -v round="$round" 'NR > 1 { if ($1 ~ /swetest/) s = $(NF - 4); else z = $(NF - 4) }
    END { printf "round %d: median zenotar %.3f ms, swetest %.3f ms, ratio %.3f\n",
          round, z * 1000, s * 1000, z / s }' "$WORK/times-$round.csv"
  round=$((round + 1))
done | tee "$WORK/rounds.txt"
printf "ratio of the medians (zenotar / swetest), median of %d rounds: %.2f\n" \
  "$ROUNDS" "$(awk '{ print $NF }' "$WORK/rounds.txt" | bench_median)"

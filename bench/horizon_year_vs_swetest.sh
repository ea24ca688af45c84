#!/bin/sh
# A year of horizon events at one place, side by side in one hyperfine call
# per round (rounds alternate which command goes first; medians):
#   sun     the Sun's risings and settings of 2027 at London (-Zdy --exact,
#           culminations suppressed)
#   swetest swetest -rise -p0 -n366 for the same year and place (disc centre,
#           no refraction, as the program's horizon)
#   all     every event of every default object over the same year
# Printed per round: the medians, sun / swetest, and all / (sun x objects),
# the cost of one object's year within the all-object search against the
# Sun's alone. Last the median of the rounds' ratios.
#
#   sh bench/horizon_year_vs_swetest.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS]
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-30}
ROUNDS=${3:-6}
EPHE=/usr/share/libswe/ephe

bench_require hyperfine swetest
bench_scratch

CHART="-qa Jan 1 2027 0:00 0 0W0 51N30"
SUN_CMD="$ZENOTAR $CHART -R0 1 -YRZ 0 1 0 1 -Zdy --exact"
ALL_CMD="$ZENOTAR $CHART -Zdy --exact"
SWETEST_CMD="swetest -rise -p0 -n366 -b1.1.2027 -geopos0,51.5,0 -norefrac -disccenter -edir$EPHE"
# The objects the all-object search takes: those of its events.
OBJECTS=$($ALL_CMD | grep -o '[A-Za-z]* [[(<][A-Z][a-z][a-z][])>]' | awk '{ print $1 }' | sort -u |
  wc -l)
SUN_EVENTS=$($SUN_CMD | wc -l)
SWE_EVENTS=$($SWETEST_CMD | grep -c '^rise')
echo "events: zenotar $SUN_EVENTS (risings and settings), swetest $SWE_EVENTS days with both;" \
  "all-object search: $OBJECTS objects"

round=1
while [ "$round" -le "$ROUNDS" ]; do
  if [ $((round % 2)) -eq 1 ]; then set -- "$SUN_CMD" "$SWETEST_CMD" "$ALL_CMD"
  else set -- "$ALL_CMD" "$SWETEST_CMD" "$SUN_CMD"; fi
  env -u ZENOTAR hyperfine --shell=none --output=pipe --warmup 5 --runs "$RUNS" --style none \
    --export-csv "$WORK/times-$round.csv" "$1" "$2" "$3" >/dev/null 2>&1
  awk -F, -v round="$round" -v n="$OBJECTS" 'NR > 1 {
      m = $(NF - 4)
      if ($1 ~ /swetest/) s = m; else if ($1 ~ /-R0 1/) z = m; else a = m }
    END { printf "round %d: sun %.2f ms, swetest %.2f ms, all %.2f ms; sun/swetest %.3f all/(sun*objects) %.3f\n",
          round, z * 1000, s * 1000, a * 1000, z / s, a / (z * n) }' "$WORK/times-$round.csv"
  round=$((round + 1))
done | tee "$WORK/rounds.txt"
printf "sun / swetest, median of %d rounds: %.3f\n" \
  "$ROUNDS" "$(awk '{ print $13 }' "$WORK/rounds.txt" | bench_median)"
printf "all / (sun x objects), median of %d rounds: %.3f\n" \
  "$ROUNDS" "$(awk '{ print $15 }' "$WORK/rounds.txt" | bench_median)"

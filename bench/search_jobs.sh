#!/bin/sh
# The long searches with their months split over worker processes, side by
# side with one process: `-dY 100` and `-tY 2000 50` for the Seattle chart,
# each with --jobs 1, 2, 4, 8 and the number of online processors, in one
# hyperfine call per search and round (warm-up run first, then RUNS runs
# each). hyperfine times all runs of one command before the next one's, so a
# machine whose speed drifts (a shared host) would favour one end of the
# list: the ROUNDS rounds alternate the order of the job counts. Prints each
# round's speed-up of each count over --jobs 1 (ratio of the medians), then
# per count the median of the rounds' medians and of their speed-ups, with
# the processor count and the load of the machine (a loaded machine cannot
# show the speed-up).
#
#   sh bench/search_jobs.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS]
#
# Needs hyperfine (scripts/install-deps.sh installs it).
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-3}
ROUNDS=${3:-3}
bench_require hyperfine
bench_require_binary "$ZENOTAR"
CORES=$(nproc)
bench_scratch

CHART="-qa Aug 20 1995 10:30pm 5 122W20 47N36"
echo "online processors: $CORES"
echo "load before: $(uptime)"
for search in "-dY 100" "-tY 2000 50"; do
  : >"$WORK/rounds.txt"
  round=1
  while [ "$round" -le "$ROUNDS" ]; do
    if [ $((round % 2)) -eq 1 ]; then order="1 2 4 8 $CORES"; else order="$CORES 8 4 2 1"; fi
    set --
    for jobs in $order; do
      set -- "$@" "$ZENOTAR $CHART $search --jobs $jobs"
    done
    env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=null --warmup 1 \
      --runs "$RUNS" --style none --export-csv "$WORK/times.csv" "$@" >/dev/null 2>&1
    # times.csv: command,mean,stddev,median,... (seconds); the median is the
    # fourth field, the job count the command's last word.
    awk -F, -v round="$round" 'NR >= 2 { n = split($1, w, " "); m[w[n]] = $4; order[NR] = w[n] }
      END { for (i = 2; i <= NR; i++) { j = order[i]; printf "%d %s %.6f %.4f\n", round, j, m[j], m["1"] / m[j] } }' \
      "$WORK/times.csv" >>"$WORK/rounds.txt"
    round=$((round + 1))
  done
  for jobs in 1 2 4 8 "$CORES"; do
    awk -v jobs="$jobs" '$2 == jobs' "$WORK/rounds.txt" >"$WORK/count.txt"
    time=$(awk '{ print $3 }' "$WORK/count.txt" | bench_median)
    speedup=$(awk '{ print $4 }' "$WORK/count.txt" | bench_median)
    rounds=$(awk '{ printf " %.2f", $4 }' "$WORK/count.txt")
    printf "%-12s --jobs %-3s median %8.3f s  speed-up %5.2f  (rounds:%s)\n" \
      "$search" "$jobs" "$time" "$speedup" "$rounds"
  done
done
echo "load after: $(uptime)"

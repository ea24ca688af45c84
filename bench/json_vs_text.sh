#!/bin/sh
# What --json costs beside the text: `-dY 100`, `-tY 2000 50` and `-Ey` for
# the example chart (20 August 1995, 10:30 pm at Seattle), each as text and
# as JSON side by side in one hyperfine call (a warm-up run, then RUNS runs
# each; -Ey, which takes milliseconds, ten times as many), with one process
# (--jobs 1), with 8 workers and with one per online processor. The ROUNDS
# calls per search and job count alternate which of the two goes first (a
# shared host's speed drifts). Prints per search and job count the medians
# of the rounds' medians, the median of the rounds' ratios (JSON / text),
# and the processor time of each (user + system of all its processes, the
# mean of the runs), with the load of the machine before and after.
#
#   sh bench/json_vs_text.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS] [OUTPUT]
#
# OUTPUT is where standard output goes: null (/dev/null, the default), pipe
# (read and dropped by hyperfine) or file (a file in the scratch directory,
# written afresh each run). Needs hyperfine (scripts/install-deps.sh
# installs it).
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-5}
ROUNDS=${3:-3}
OUTPUT=${4:-null}
bench_require hyperfine
bench_require_binary "$ZENOTAR"
CORES=$(nproc)
bench_scratch
case "$OUTPUT" in
  null | pipe) WHERE=$OUTPUT ;;
  file) WHERE="$WORK/out" ;;
  *) echo "OUTPUT is null, pipe or file" >&2; exit 1 ;;
esac

CHART="-qa Aug 20 1995 10:30pm 5 122W20 47N36"
echo "online processors: $CORES; output: $OUTPUT"
echo "load before: $(uptime)"
for search in "-dY 100" "-tY 2000 50" "-Ey"; do
  for jobs in 1 8 "$CORES"; do
    TEXT="$ZENOTAR $CHART $search --jobs $jobs"
    # The year's ephemeris takes milliseconds: ten times the runs.
    runs=$RUNS
    [ "$search" = "-Ey" ] && runs=$((RUNS * 10))
    JSON="$TEXT --json"
    : >"$WORK/rounds.txt"
    round=1
    while [ "$round" -le "$ROUNDS" ]; do
      if [ $((round % 2)) -eq 1 ]; then set -- "$TEXT" "$JSON"; else set -- "$JSON" "$TEXT"; fi
      env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output="$WHERE" --warmup 1 \
        --runs "$runs" --style none --export-csv "$WORK/times.csv" "$@" >/dev/null 2>&1
      # times.csv: command,mean,stddev,median,user,system,min,max (seconds).
      awk -F, -v round="$round" 'NR >= 2 { k = ($1 ~ /--json$/) ? "json" : "text"
          m[k] = $4; cpu[k] = $5 + $6 }
        END { printf "%d %.6f %.6f %.4f %.6f %.6f\n", round, m["text"], m["json"],
              m["json"] / m["text"], cpu["text"], cpu["json"] }' \
        "$WORK/times.csv" >>"$WORK/rounds.txt"
      round=$((round + 1))
    done
    text=$(awk '{ print $2 }' "$WORK/rounds.txt" | bench_median)
    json=$(awk '{ print $3 }' "$WORK/rounds.txt" | bench_median)
    ratio=$(awk '{ print $4 }' "$WORK/rounds.txt" | bench_median)
    textCpu=$(awk '{ print $5 }' "$WORK/rounds.txt" | bench_median)
    jsonCpu=$(awk '{ print $6 }' "$WORK/rounds.txt" | bench_median)
    rounds=$(awk '{ printf " %.2f", $4 }' "$WORK/rounds.txt")
    awk -v s="$search" -v j="$jobs" -v t="$text" -v js="$json" -v r="$ratio" -v tc="$textCpu" \
      -v jc="$jsonCpu" -v rs="$rounds" 'BEGIN { printf "%-12s --jobs %-3s text %8.1f ms  json %8.1f ms  json/text %5.2f  (rounds:%s)  cpu text %7.1f ms  json %7.1f ms\n", s, j, t * 1000, js * 1000, r, rs, tc * 1000, jc * 1000 }'
  done
done
echo "load after: $(uptime)"

#!/bin/sh
# The long searches with their months split over worker processes, side by
# side with one process: `-dY 100` and `-tY 2000 50` for the Overview's chart,
# each with --jobs 1, 2, 4, 8 and the number of online processors, in one
# hyperfine call per search (warm-up run first, then RUNS runs each). Prints
# the median of each and its speed-up over --jobs 1, with the processor count
# and the load of the machine (a loaded machine cannot show the speed-up).
#
#   sh bench/search_jobs.sh [ZENOTAR_BINARY] [RUNS]
#
# Needs hyperfine (scripts/install-deps.sh installs it).
set -e
cd "$(dirname "$0")/.."
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-3}
if ! command -v hyperfine >/dev/null 2>&1; then
  echo "hyperfine is missing: run sh scripts/install-deps.sh" >&2
  exit 1
fi
if [ ! -x "$ZENOTAR" ]; then
  echo "no program at $ZENOTAR: build it first (cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi
CORES=$(nproc)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zenotar-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
cd "$WORK"

CHART="-qa Aug 20 1995 10:30pm 5 122W20 47N36"
echo "online processors: $CORES"
echo "load before: $(uptime)"
for search in "-dY 100" "-tY 2000 50"; do
  set --
  for jobs in 1 2 4 8 "$CORES"; do
    set -- "$@" "$ZENOTAR $CHART $search --jobs $jobs"
  done
  env -u ZENO5.41D -u ZENOTAR -u ZENO hyperfine --shell=none --output=null --warmup 1 \
    --runs "$RUNS" --export-csv "$WORK/times.csv" "$@" >/dev/null
  # times.csv: command,mean,stddev,median,... (seconds); the median is the
  # fourth field, the job count the command's last word.
  awk -F, -v search="$search" 'NR == 2 { one = $4 }
    NR >= 2 { n = split($1, w, " "); printf "%-12s --jobs %-3s median %8.3f s  speed-up %5.2f\n", search, w[n], $4, one / $4 }' \
    "$WORK/times.csv"
done
echo "load after: $(uptime)"

#!/bin/sh
# Start-up of one chart against its floor: zenotar's position listing of the
# Seattle chart (21 August 1995, 3:30 UT, Seattle), the bare C program
# bench/bare_cast.c making the library calls that casting makes (built here,
# static like a release zenotar, against the system's libswe.a), swetest for
# the same bodies and houses, and /bin/true. The bodies are those the listing
# casts: swetest's 0-9 (Sun to Pluto), D (Chiron), A (the mean apogee, the
# listing's Lilith), m (the mean node) and F-I (Ceres to Vesta). One
# hyperfine call per round runs all four (the order turned each round); per
# round the medians of wall time and the means of CPU time (user + system),
# and the ratios of zenotar to the bare program and to swetest; last the
# medians of the rounds' ratios.
#
#   sh bench/startup_vs_bare.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS]
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-200}
ROUNDS=${3:-6}
EPHE=/usr/share/libswe/ephe
SRC=$(pwd)/bench/bare_cast.c

bench_scratch
cc -O2 -static -no-pie -o "$WORK/bare_cast" "$SRC" -lswe -lm

Z="$ZENOTAR -qa Aug 20 1995 10:30pm 5 122W20 47N36 -v"
B="$WORK/bare_cast $EPHE"
S="swetest -b21.8.1995 -ut3:30 -p0123456789DAmFGHI -fPlbrs -house-122.333,47.6,P -edir$EPHE -head"
T="/bin/true"
round=1
while [ "$round" -le "$ROUNDS" ]; do
  if [ $((round % 2)) -eq 1 ]; then set -- "$Z" "$B" "$S" "$T"; else set -- "$T" "$S" "$B" "$Z"; fi
  env -u ZENOTAR hyperfine --shell=none --output=pipe --warmup 20 --runs "$RUNS" --style none \
    --export-csv "$WORK/times-$round.csv" "$1" "$2" "$3" "$4" >/dev/null 2>&1
  # command,mean,stddev,median,user,system,min,max: counted from the end.
  awk -F, -v round="$round" 'NR > 1 {
      med = $(NF - 4); cpu = $(NF - 3) + $(NF - 2)
      if ($1 ~ /swetest/) { sm = med; sc = cpu } else if ($1 ~ /bare_cast/) { bm = med; bc = cpu }
      else if ($1 ~ /true/) { tm = med; tc = cpu } else { zm = med; zc = cpu } }
    END { printf "round %d: wall zenotar %.3f bare %.3f swetest %.3f true %.3f ms; cpu zenotar %.3f bare %.3f swetest %.3f true %.3f ms; wall z/bare %.3f z/swetest %.3f cpu z/bare %.3f z/swetest %.3f\n",
          round, zm * 1e3, bm * 1e3, sm * 1e3, tm * 1e3, zc * 1e3, bc * 1e3, sc * 1e3, tc * 1e3,
          zm / bm, zm / sm, zc / bc, zc / sc }' "$WORK/times-$round.csv"
  round=$((round + 1))
done | tee "$WORK/rounds.txt"
# The ratios are the last words of a round's line, counted from the end.
for pair in 7:wall_zenotar/bare 5:wall_zenotar/swetest 2:cpu_zenotar/bare 0:cpu_zenotar/swetest; do
  printf "%s, median of %d rounds: %.3f\n" "${pair#*:}" "$ROUNDS" \
    "$(awk -v back="${pair%%:*}" '{ print $(NF - back) }' "$WORK/rounds.txt" | bench_median)"
done

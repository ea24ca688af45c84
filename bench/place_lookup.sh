#!/bin/sh
# What naming the place costs a chart: the Seattle chart with its place
# typed (-qa with the zone name America/Los_Angeles, so both runs read the
# zone the same way) against the same chart from --place Seattle --at, in one
# hyperfine call (warm-up runs first, so the table is in the page cache),
# ROUNDS times; each round's difference of the medians in milliseconds is
# printed, and their median last, with the table's size.
#
#   sh bench/place_lookup.sh [ZENOTAR_BINARY] [RUNS] [ROUNDS]
set -e
cd "$(dirname "$0")/.."
. bench/hyperfine_harness.sh
ZENOTAR=$(readlink -f "${1:-build/zenotar}")
RUNS=${2:-200}
ROUNDS=${3:-5}
DATA=$(pwd)/data

bench_require hyperfine
bench_require_binary "$ZENOTAR"

bench_scratch

TYPED="$ZENOTAR -qa Aug 20 1995 8:30pm America/Los_Angeles 122W20 47N36 -v"
NAMED="$ZENOTAR --place Seattle --at 1995-08-20T20:30 -v"
# The two print the same planets (the cusps differ by the seconds of arc
# between the typed and the table's coordinates).
env ZENOTAR="$DATA" $TYPED | sed -n '4,12s/  -  House.*//p' >typed.txt
env ZENOTAR="$DATA" $NAMED | sed -n '4,12s/  -  House.*//p' >named.txt
cmp -s typed.txt named.txt || { echo "the two charts differ" >&2; diff typed.txt named.txt >&2; exit 1; }

i=0
: >rounds.txt
while [ "$i" -lt "$ROUNDS" ]; do
  env ZENOTAR="$DATA" hyperfine -N --warmup 20 --runs "$RUNS" --export-json "r$i.json" \
    "$TYPED" "$NAMED" >/dev/null
  python3 - "r$i.json" >>rounds.txt <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("%.3f %.3f %.3f" % (r[0]["median"] * 1e3, r[1]["median"] * 1e3,
                          (r[1]["median"] - r[0]["median"]) * 1e3))
PY
  i=$((i + 1))
done
echo "typed ms   named ms   added ms"
cat rounds.txt
printf "median added by --place: %.3f ms\n" "$(awk '{ print $3 }' rounds.txt | bench_median)"
echo "table: $(wc -c <"$DATA/places.dat") bytes ($DATA/places.dat)"

#!/bin/sh
# Load test of `zenotar serve` on the loopback, bounded in count and time:
#   sh bench/serve_load.sh BUILD_DIR [REQUESTS] [CONCURRENCY]
# Starts the server with 8 workers on a free port of 127.0.0.1, sends
# REQUESTS (default 100000) chart requests with ab (apache2-utils) on kept
# connections, SIGKILLs one worker a third of the way in, and prints ab's
# rate, failures and latency percentiles, the server's log of failed
# requests and the memory (resident set of the server and its workers)
# before and after.
set -eu
build=${1:?build directory}
requests=${2:-100000}
concurrency=${3:-16}
log=$(mktemp)
trap 'kill -TERM $server 2>/dev/null || true; rm -f "$log"' EXIT

"$build/zenotar" serve --port 0 --workers 8 2>"$log" &
server=$!
for i in $(seq 50); do
  grep -q 'listening on' "$log" && break
  sleep 0.1
done
port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$log" | head -1)
url="http://127.0.0.1:$port/api/chart?at=1990-06-01T12:30:00%2B02:00&lon=2.35&lat=48.85"

# The server's resident memory and its workers' (kB).
memory() {
  total=0
  for pid in $server $(cat /proc/$server/task/*/children 2>/dev/null); do
    kb=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  echo "$total"
}

curl -sf "$url" >/dev/null
ab -q -k -n 2000 -c "$concurrency" "$url" >/dev/null 2>&1   # warm up
before=$(memory)

# One worker killed a third of the way through (by time: the run is timed
# first on a sample).
sample=$(ab -q -k -n 5000 -c "$concurrency" "$url" 2>/dev/null | awk '/Requests per second/ {print int($4)}')
delay=$(awk -v n="$requests" -v r="$sample" 'BEGIN {printf "%.1f", n / r / 3}')
victim=$(cat /proc/$server/task/*/children | awk '{print $1; exit}')
( sleep "$delay"; kill -KILL "$victim" ) &
killer=$!
timeout 600 ab -k -n "$requests" -c "$concurrency" -s 30 "$url" >"$log.ab" 2>&1 || true
wait "$killer"
after=$(memory)

grep -E 'Complete requests|Failed requests|\(Connect:|Non-2xx|Requests per second|Time per request.*mean\)' "$log.ab"
awk '/Percentage of the requests/ {p=1} p && /^ +(50|90|99|100)%/' "$log.ab"
echo "worker $victim killed after ${delay} s; server log of non-200 answers:"
grep -E '^GET .* [^2][0-9][0-9] ' "$log" | head -5 || true
grep -E 'worker .* ended' "$log" || true
echo "resident memory of server and workers: ${before} kB before, ${after} kB after $requests requests"
rm -f "$log.ab"

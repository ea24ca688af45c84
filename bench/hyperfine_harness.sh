# Shared parts of the paired hyperfine scripts in this folder. Source it from
# the source tree's root (the scripts cd there first):
#   . bench/hyperfine_harness.sh
# and call:
#   bench_require TOOL...    stop with a hint when a tool is not on PATH
#   bench_require_binary BIN stop when BIN is not an executable program
#   bench_scratch            make $WORK, a scratch directory removed on exit,
#                            and cd into it, so that no zenotar.dat or
#                            ephemeris file of the source tree is read
#   bench_median             the median of the numbers on standard input,
#                            one a line (the mean of the middle two for an
#                            even count)

bench_require() {
  for bench_tool in "$@"; do
    if ! command -v "$bench_tool" >/dev/null 2>&1; then
      echo "$bench_tool is missing: run sh scripts/install-deps.sh" >&2
      exit 1
    fi
  done
}

bench_require_binary() {
  if [ ! -x "$1" ]; then
    echo "no program at $1: build it first (cmake -S . -B build && cmake --build build)" >&2
    exit 1
  fi
}

bench_scratch() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/zenotar-bench-XXXXXX")
  trap 'rm -rf "$WORK"' EXIT INT TERM
  cd "$WORK"
}

bench_median() {
  sort -n | awk '{ r[NR] = $1 }
    END { printf "%.10g\n", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
}

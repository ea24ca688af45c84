#!/bin/sh
# Runs a few hundred charts and switch combinations through two zenotar
# binaries and compares standard output, standard error and exit status byte
# for byte; written files (_o, _os, the graphics files of _X) are compared too.
#
# Usage: sh tests/tools/compare_outputs.sh OLD_BINARY NEW_BINARY
#
# OLD_BINARY is a build of an earlier commit (the baseline), NEW_BINARY the
# build under test, e.g.
#   git worktree add /tmp/zen-base ce575c9
#   cmake -S /tmp/zen-base -B /tmp/zen-base/build -DZENOTAR_TESTS=OFF
#   cmake --build /tmp/zen-base/build --target zenotar
#   sh tests/tools/compare_outputs.sh /tmp/zen-base/build/zenotar build/zenotar
# The test suite runs it as the test compare_outputs when CMake is given the
# baseline: -DZENOTAR_BASELINE_BINARY=/tmp/zen-base/build/zenotar.
#
# Both binaries run with the same fixed environment (no ZENO* variables, C
# locale, UTC, no zenotar.dat) in a fresh copy of one working directory that
# holds the chart files of the comparison cases. Prints the first differing
# lines of each case that differs and a summary; exit status 0 when every
# case is identical, 1 otherwise, 2 on a usage error.
set -u

[ $# -eq 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY" >&2; exit 2; }
OLD=$(readlink -f "$1") NEW=$(readlink -f "$2")
for b in "$OLD" "$NEW"; do
  [ -x "$b" ] || { echo "$0: not an executable: $b" >&2; exit 2; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zenotar-compare-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
FIXTURE="$WORK/fixture"
mkdir "$FIXTURE"

# Every case runs under exactly this environment.
run() {  # run BINARY OUTDIR ARGS...
  bin=$1 out=$2
  shift 2
  rm -rf "$out"
  cp -r "$FIXTURE" "$out"
  (cd "$out" && env -i PATH=/usr/bin:/bin HOME="$out" LC_ALL=C TZ=UTC \
     timeout 60 "$bin" "$@" </dev/null >"$out.stdout" 2>"$out.stderr"
   echo $? >"$out.status")
}

# Chart files for the comparison cases, written once by the baseline.
NATAL="-qa Aug 20 1995 10:30pm 5 122W20 47N36"
(cd "$FIXTURE" && env -i PATH=/usr/bin:/bin LC_ALL=C TZ=UTC "$OLD" $NATAL -o natal.dat >/dev/null 2>&1 &&
  env -i PATH=/usr/bin:/bin LC_ALL=C TZ=UTC "$OLD" -qa Jan 1 2000 12:00 0 0W00 51N30 -o london.dat >/dev/null 2>&1 &&
  env -i PATH=/usr/bin:/bin LC_ALL=C TZ=UTC "$OLD" -qa Jul 4 1776 5:10pm 5 75W10 39N57 -o philly.dat >/dev/null 2>&1 &&
  env -i PATH=/usr/bin:/bin LC_ALL=C TZ=UTC "$OLD" -qa Mar 14 1879 11:30am -0:40 10E00 48N24 -o ulm.dat >/dev/null 2>&1) ||
  { echo "$0: the baseline could not write the chart files" >&2; exit 2; }
printf '@0102\n/qb Feb 29 1996 3:15am ST -10:00 151:12E 33:52S\n/zi "Sydney \\"test\\"" "Sydney, NSW"\n' \
  >"$FIXTURE/sydney.dat"
printf 'not a chart file\n' >"$FIXTURE/bad.dat"

# The cases, one per line: the switches of one run.
CASES="$WORK/cases"
{
  charts="-v|-v0|-a|-a0|-aa|-ap|-a0a|-m|-m0|-ma|-g|-g0|-ga|-gp|-j|-j0|-a -m -g -j|-v -a -g0 -m0 -j0"
  modifiers="|-C|-u|-U|-C -u -U|-c 1|-c 2|-c 5|-c 10|-c 14|-s|-s 4.5|-sr|-sh|-sd|-h 1|-h 5|-h 3|-h 10|-h 35|-x 5|-x 12|-3|-9|-f|-p Jan 1 2020|-p0 Jan 1 2020|-b0|=b0|-b|-b -b0|-k|-k0|-A 18|-A 3|-G|-1|-2|-F 2 5 10.5"
  # Every chart with every modifier for the Seattle chart.
  IFS='|'
  for c in $charts; do
    for m in $modifiers; do
      echo "$NATAL $c $m"
    done
  done
  # A smaller set for charts far in the past, south, east and high north.
  for chart in "-qa Jul 4 1776 5:10pm 5 75W10 39N57" "-qa Mar 14 1879 11:30am -0:40 10E00 48N24" \
      "-qa Feb 29 1996 3:15am -10 151E12 33S52" "-qa Dec 21 2012 11:11 -3 30E00 69N40" \
      "-qa Jun 1 -500 12:00 -2 35E13 31N46" "-qb Oct 10 1950 14:00 DT 5 74W00 40N43"; do
    for c in "-v" "-a" "-m" "-g0" "-j" "-v -a -m -g -j"; do
      for m in "" "-C -u -U" "-c 3" "-c 8" "-s" "-h 0" "-x 3" "-b0" "-b"; do
        echo "$chart $c $m"
      done
    done
  done
  # Every house system.
  for h in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
    echo "$NATAL -v -c $h"
    echo "$NATAL -v -c $h -b"
    echo "-qa Dec 21 2012 11:11 -3 30E00 69N40 -v -C -c $h"
  done
  unset IFS
  # Chart files and comparisons.
  for f in natal.dat london.dat sydney.dat; do
    echo "-i $f"
    echo "-i $f -a -m -g -j"
  done
  for r in -r0 -rc -rm -rt -rp -rp0 -rd -rb; do
    for c in "" "-v" "-a" "-a0" "-aa" "-m" "-m0" "-ma" "-g" "-g0" "-j" "-C -u -a -m -g0"; do
      echo "$r natal.dat london.dat $c"
    done
    echo "$r philly.dat ulm.dat -v -a"
  done
  echo "-rc0 natal.dat london.dat 1 2 -v -a"
  echo "-rm0 natal.dat london.dat 3 1 -v -m"
  # Writing files.
  echo "$NATAL -a -os out.txt"
  echo "$NATAL -o written.dat"
  echo "$NATAL -o0 written.dat"
  echo "-i sydney.dat -o copy.dat"
  # Restrictions, aspects and orbs.
  echo "$NATAL -a -R 1 2 3"
  echo "$NATAL -a -R0 1 2 3"
  echo "$NATAL -a -RC"
  echo "$NATAL -a -RA 1 2"
  echo "$NATAL -a -Ao 1 10"
  echo "$NATAL -g -YC"
  echo "$NATAL -a -YC -C"
  echo "$NATAL -v -Y8"
  echo "$NATAL -v -Yd -Yt"
  echo "$NATAL -v -+ 10"
  echo "$NATAL -v --y 3"
  echo "$NATAL -v -z"
  echo "$NATAL -v -zi Someone Somewhere"
  echo "-qj 2450000.5 -v"
  echo "-qm 5 1950 -v"
  echo "-qd 7 4 1950 -v"
  echo "-qy 2001 -v"
  # Searches, as text and as JSON, in one process and split over workers.
  for s in "-d" "-dm" "-dY 2" "-dm -gp" "-dpY 2001 2" "-t 8 2000" "-tY 2000 2" "-try 2000" \
      "-tpY 2000 5" "-tp0 8 2000" "-E" "-Ey" "-Zd" "-Zd -dm" "-Zd -dy -Ey -ty 2001" \
      "-dm --exact" "-tY 2000 2 --exact" "-Zd --exact" "-t 8 2000 -RT0" "-a -dm"; do
    for j in 1 4; do
      echo "$NATAL $s --jobs $j"
      echo "$NATAL $s --jobs $j --json"
    done
    echo "$NATAL $s --json -os events.json"
  done
  # Graphics files: the wheel in every file format, every chart kind as a
  # bitmap, a comparison's bi-wheel and the biorhythm.
  for x in "-Xb -Xo wheel.bmp" "-Xbp -Xo wheel.png" "-Xbs -Xo wheel.svg" "-Xp -Xo wheel.eps" \
      "-Xp0 -Xo wheel.ps" "-XM -Xo wheel.wmf" "-Xbn -Xo wheel.xbm" "-Xba -Xo wheel.txt"; do
    echo "$NATAL $x"
  done
  for c in "-g" "-Z" "-Z0" "-S" "-l" "-j" "-L" "-K" "-E" "-XW" "-XW0" "-XG" "-XP" "-XF" \
      "-Xr -Xm -Xi" "-Xs 300 -Xw 500 400" "-k -X1 5 -Xt -Xu -Xl"; do
    echo "$NATAL $c -Xb -Xo chart.bmp"
  done
  echo "-r0 natal.dat london.dat -Xb -Xo pair.bmp"
  echo "-rb natal.dat london.dat -Xb -Xo bio.bmp"
  echo "-r0 natal.dat london.dat -g -Xbp -Xo grid.png"
  # Errors and odd input.
  echo "$NATAL -v -zz"
  echo "$NATAL -v -@@"
  echo "-i nofile.dat"
  echo "-i bad.dat"
  echo "-r0 natal.dat nofile.dat -a"
  echo "-qa Aug 20 1995"
  echo "-qa Aug 40 1995 10:30pm 5 122W20 47N36"
  echo "-qa Aug 20 1995 10:30pm 5 222W20 47N36"
  echo "$NATAL -c 15"
  echo "$NATAL -c x"
  echo "$NATAL -A 19"
  echo "$NATAL -x 0"
  echo "$NATAL -h 16"
  echo "$NATAL -V 30"
  echo "$NATAL -H"
  echo "$NATAL -Hc"
  echo "$NATAL -HC -HO -HA"
  echo "$NATAL -Q0"
  echo "$NATAL -a ."
  echo "$NATAL -0q -zz -v"
  echo "-0i -i natal.dat"
  echo "-0o $NATAL -o x.dat"
} >"$CASES"

total=0 same=0 shown=0
MAXSHOWN=${COMPARE_MAX_SHOWN:-10}
while IFS= read -r line; do
  total=$((total + 1))
  # shellcheck disable=SC2086  # the case line is split into words on purpose
  run "$OLD" "$WORK/old" $line
  # shellcheck disable=SC2086
  run "$NEW" "$WORK/new" $line
  if diff -r "$WORK/old" "$WORK/new" >/dev/null 2>&1 &&
     cmp -s "$WORK/old.stdout" "$WORK/new.stdout" &&
     cmp -s "$WORK/old.stderr" "$WORK/new.stderr" &&
     cmp -s "$WORK/old.status" "$WORK/new.status"; then
    same=$((same + 1))
    continue
  fi
  shown=$((shown + 1))
  [ "$shown" -gt "$MAXSHOWN" ] && continue
  echo "=== differs: zenotar $line"
  for part in stdout stderr status; do
    if ! cmp -s "$WORK/old.$part" "$WORK/new.$part"; then
      echo "--- $part (< old, > new):"
      diff "$WORK/old.$part" "$WORK/new.$part" | head -n 12
    fi
  done
  diff -r "$WORK/old" "$WORK/new" | head -n 12
done <"$CASES"

echo "compare_outputs: $same of $total cases identical"
[ "$same" -eq "$total" ]

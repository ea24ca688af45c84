"""A chart cast from Python against the same chart cast by castChart() in C++.

    PYTHONPATH=build/python python3 bench/python_cast_vs_cpp.py build/bench/cast_loop \\
        [charts] [rounds]
    PYTHONPATH=build/python python3 bench/python_cast_vs_cpp.py --instructions \\
        build/bench/cast_loop [charts]

The same charts (1900 to 2099, places all over the globe, Placidus houses,
ephemeris files, the default objects) are cast in interleaved rounds by
(a) castChart() in a C++ loop (bench/cast_loop.cpp: the chart record set,
the chart cast, nothing else), and (b) zenotar.cast() from Python: the ISO
8601 text read, the chart cast by the engine and the Chart made, and (c) the
same with the Chart's objects read as well. Each round times every side over
all the charts, the C++ loop after a round of its own to warm up; the order
of the sides alternates from round to round. Printed: every round's times in
microseconds per chart, the median ratios, the load average, and a check that
both sides cast the same positions.

With --instructions both sides run under callgrind instead, once with one
round over the charts and once with three: the difference is the
instructions of two rounds, which no start-up, import or load of the host
touches.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import zenotar


def charts(n):
    return [("%04d-%02d-%02dT%02d:%02d:00%+03d:00" % (1900 + k % 200, 1 + k % 12, 1 + k % 28,
                                                      k % 24, k % 60, k % 25 - 12),
             -170.0 + (k * 7.3) % 340, -60.0 + (k * 3.1) % 120) for k in range(n)]


def cpp_input(sample):
    lines = []
    for when, lon, lat in sample:
        month, day, year, clock, daylight, zone, lon_west, lat_north = zenotar._numbers(
            zenotar._moment(when), lon, lat)
        words = [zenotar._packed(v) for v in (clock, daylight, zone, lon_west, lat_north)]
        lines.append("%d %d %d %s" % (month, day, year, " ".join(words)))
    return "\n".join(lines) + "\n"


def cpp_round(program, text):
    """Microseconds per cast of the C++ loop's second round, and its sum."""
    done = subprocess.run([program, "2"], input=text, capture_output=True, text=True, check=True)
    lines = done.stdout.split()
    return float(lines[1]), float(lines[-1])


def python_round(sample, read_objects):
    cast = zenotar.cast
    start = time.perf_counter()
    if read_objects:
        for when, lon, lat in sample:
            cast(when, lon=lon, lat=lat).objects
    else:
        for when, lon, lat in sample:
            cast(when, lon=lon, lat=lat)
    return (time.perf_counter() - start) / len(sample) * 1e6


def python_sum(sample):
    total = 0.0
    for when, lon, lat in sample:
        chart = zenotar.cast(when, lon=lon, lat=lat)
        total += sum(o.lon for o in chart.objects) + sum(chart.cusps)
    return total


def callgrind_instructions(command, stdin_text):
    with tempfile.TemporaryDirectory() as directory:
        out = os.path.join(directory, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command,
                       input=stdin_text, capture_output=True, text=True, check=True)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    raise RuntimeError("callgrind gave no totals")


def instructions(program, n):
    """Instructions per chart of the two sides, from runs of one and three
    rounds under callgrind."""
    sample = charts(n)
    text = cpp_input(sample)
    script = os.path.abspath(__file__)
    # cast_loop casts each chart once more after its rounds (the check).
    cpp = [callgrind_instructions([program, str(r)], text) for r in (1, 3)]
    py = [callgrind_instructions([sys.executable, script, "--rounds", str(r), str(n), o], "")
          for o in ("0", "1") for r in (1, 3)]
    per = lambda pair: (pair[1] - pair[0]) / (2.0 * n)
    c, p, po = per(cpp), per(py[0:2]), per(py[2:4])
    print("%d charts under callgrind: C++ castChart %.0f instructions a chart; zenotar.cast "
          "%.0f: ratio %.3f; with objects read %.0f: ratio %.3f" % (n, c, p, p / c, po, po / c))


def rounds_only(rounds, n, read_objects):
    sample = charts(n)
    for _ in range(rounds):
        python_round(sample, read_objects)


def main():
    if sys.argv[1:2] == ["--rounds"]:
        rounds_only(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1")
        return 0
    if sys.argv[1:2] == ["--instructions"]:
        instructions(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 200)
        return 0
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/cast_loop"
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    sample = charts(n)
    text = cpp_input(sample)
    python_round(sample, True)  # warm up: the ephemeris files read once
    load_before = os.getloadavg()
    rows = []
    for r in range(rounds):
        if r % 2 == 0:
            cpp, cpp_sum = cpp_round(program, text)
            py, py_objects = python_round(sample, False), python_round(sample, True)
        else:
            py_objects, py = python_round(sample, True), python_round(sample, False)
            cpp, cpp_sum = cpp_round(program, text)
        rows.append((cpp, py, py_objects))
        print("round %d: C++ castChart %.2f us, zenotar.cast %.2f us (%.3f), "
              "with objects %.2f us (%.3f)" % (r + 1, cpp, py, py / cpp, py_objects,
                                               py_objects / cpp))
    load_after = os.getloadavg()
    same = abs(python_sum(sample) - cpp_sum) < 1e-6 * n
    cpp_med = statistics.median(r[0] for r in rows)
    print("%d charts, %d rounds, load average %.1f before and %.1f after on %d cores"
          % (n, rounds, load_before[0], load_after[0], os.cpu_count()))
    print("median C++ castChart %.2f us; zenotar.cast %.2f us: ratio %.3f (round ratios %.3f..%.3f);"
          " with objects read %.2f us: ratio %.3f"
          % (cpp_med, statistics.median(r[1] for r in rows),
             statistics.median(r[1] / r[0] for r in rows), min(r[1] / r[0] for r in rows),
             max(r[1] / r[0] for r in rows), statistics.median(r[2] for r in rows),
             statistics.median(r[2] / r[0] for r in rows)))
    print("same positions on both sides: %s" % ("yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())

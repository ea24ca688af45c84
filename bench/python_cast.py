"""Casting from Python against the same casts in C++, side by side in one run.

    PYTHONPATH=build/python python3 bench/python_cast.py [charts] [threads]

The C++ cast is the engine's own loop over a list of charts (cast_many: the
switches read, the chart cast and its positions handed back, with no Python
between the charts); the Python cast is zenotar.cast() with its objects read.
Then the charts are cast from 1 and from N threads (cast_many over N parts)
and the speed-up reported.
"""

import sys
import threading
import time

import zenotar


def charts(n):
    return [("%04d-%02d-%02dT%02d:%02d:00+00:00" % (1900 + k % 200, 1 + k % 12, 1 + k % 28,
                                                    k % 24, k % 60),
             -170.0 + (k * 7) % 340, -60.0 + (k * 3) % 120) for k in range(n)]


def best(function, repeats=5):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    threads = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    sample = charts(n)
    zenotar.cast_many(sample[:50])
    cpp = best(lambda: zenotar.cast_many(sample)) / n

    def from_python():
        for when, lon, lat in sample:
            zenotar.cast(when, lon=lon, lat=lat).objects

    py = best(from_python) / n
    print("C++ cast %.1f us, Python cast %.1f us: ratio %.2f" % (cpp * 1e6, py * 1e6, py / cpp))

    def parallel(count):
        parts = [sample[k::count] for k in range(count)]
        workers = [threading.Thread(target=zenotar.cast_many, args=(p,)) for p in parts]
        for w in workers:
            w.start()
        for w in workers:
            w.join()

    one = best(lambda: parallel(1), 3)
    many = best(lambda: parallel(threads), 3)
    print("%d charts: 1 thread %.2f s, %d threads %.2f s: speed-up %.2f (engines %s)"
          % (n, one, threads, many, one / many, zenotar._zenotar.engines()))


if __name__ == "__main__":
    main()

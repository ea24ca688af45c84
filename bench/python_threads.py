"""Casting many charts from Python on several threads against one thread.

    PYTHONPATH=build/python python3 bench/python_threads.py [charts] [threads...]

charts (default 1000000) different charts are cast once with one thread and
once with each count of threads given (default 8), every thread taking its
share of the charts (chart k goes to thread k mod count), in rounds that
alternate with the one-thread run so that a change in the machine's load
touches both. Two ways of casting are timed: zenotar.cast() per chart with
its objects read ("cast"), and zenotar.cast_many() over 1000 charts at a
time ("cast_many"). Each line gives the seconds, the charts per second and
the speed-up over one thread, with the engines loaded and the load average.
"""

import os
import sys
import threading
import time

import zenotar
from zenotar import _zenotar

CHUNK = 1000


def chart(k):
    return ("%04d-%02d-%02dT%02d:%02d:00+00:00" % (1900 + k % 200, 1 + k % 12, 1 + k % 28,
                                                   k % 24, k % 60),
            -170.0 + (k * 7) % 340 + (k % 1000) * 1e-3, -60.0 + (k * 3) % 120)


def cast_each(charts):
    for when, lon, lat in charts:
        zenotar.cast(when, lon=lon, lat=lat).objects


def cast_in_chunks(charts):
    for at in range(0, len(charts), CHUNK):
        zenotar.cast_many(charts[at:at + CHUNK])


def timed(work, charts, threads):
    parts = [charts[t::threads] for t in range(threads)]
    workers = [threading.Thread(target=work, args=(p,)) for p in parts]
    start = time.perf_counter()
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    return time.perf_counter() - start


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
    counts = [int(a) for a in sys.argv[2:]] or [8]
    zenotar.set_engine_limit(max(counts))
    charts = [chart(k) for k in range(n)]
    # Every engine loaded and its files opened before the clock runs.
    timed(cast_in_chunks, charts[:100 * max(counts)], max(counts))
    print("%d charts, engines %s, load average %.1f %.1f %.1f, %d processors usable"
          % (n, _zenotar.engines(), *os.getloadavg(), len(os.sched_getaffinity(0))))
    for name, work in (("cast", cast_each), ("cast_many", cast_in_chunks)):
        for count in counts:
            one = timed(work, charts, 1)
            many = timed(work, charts, count)
            print("%-9s 1 thread %7.2f s (%6.0f charts/s)   %d threads %7.2f s (%6.0f charts/s)"
                  "   speed-up %.2f   load %.1f"
                  % (name, one, n / one, count, many, n / many, one / many, os.getloadavg()[0]),
                  flush=True)


if __name__ == "__main__":
    main()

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
On a busy machine the threads also wait for a processor: the kernel's
account of each thread (/proc/thread-self/schedstat) splits a run's seconds
into those on a processor, those waiting for one, and the rest (waiting for
the interpreter's lock or an engine), per thread on average.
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


def schedule():
    """Nanoseconds this thread ran and waited to run."""
    try:
        with open("/proc/thread-self/schedstat") as f:
            ran, waited = f.read().split()[:2]
        return int(ran), int(waited)
    except OSError:
        return 0, 0


class Run:
    """The seconds of a run, and per thread on average those on a processor
    and those waiting for one."""

    def __init__(self, work, charts, threads):
        parts = [charts[t::threads] for t in range(threads)]
        accounts = []

        def part(p):
            ran, waited = schedule()
            work(p)
            ran_after, waited_after = schedule()
            accounts.append((ran_after - ran, waited_after - waited))

        workers = [threading.Thread(target=part, args=(p,)) for p in parts]
        start = time.perf_counter()
        for w in workers:
            w.start()
        for w in workers:
            w.join()
        self.seconds = time.perf_counter() - start
        self.running = sum(a[0] for a in accounts) / 1e9 / threads
        self.waiting = sum(a[1] for a in accounts) / 1e9 / threads

    def __str__(self):
        return "%7.2f s (%.2f on a processor, %.2f waiting for one, %.2f for a lock)" % (
            self.seconds, self.running, self.waiting,
            max(0.0, self.seconds - self.running - self.waiting))


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
    counts = [int(a) for a in sys.argv[2:]] or [8]
    zenotar.set_engine_limit(max(counts))
    charts = [chart(k) for k in range(n)]
    # Every engine loaded and its files opened before the clock runs: the
    # threads start their casts together, so that each needs an engine.
    together = threading.Barrier(max(counts))

    def warm(p):
        together.wait()
        zenotar.cast_many(p)

    for _ in range(5):
        if _zenotar.engines()[0] >= max(counts):
            break
        Run(warm, charts[:200 * max(counts)], max(counts))
    print("%d charts, engines %s, load average %.1f %.1f %.1f, %d processors usable"
          % (n, _zenotar.engines(), *os.getloadavg(), len(os.sched_getaffinity(0))))
    for name, work in (("cast", cast_each), ("cast_many", cast_in_chunks)):
        for count in counts:
            one = Run(work, charts, 1)
            many = Run(work, charts, count)
            print("%-9s 1 thread  %s, %6.0f charts/s\n"
                  "%-9s %d threads %s, %6.0f charts/s: speed-up %.2f, load %.1f"
                  % (name, one, n / one.seconds, "", count, many, n / many.seconds,
                     one.seconds / many.seconds, os.getloadavg()[0]), flush=True)


if __name__ == "__main__":
    main()

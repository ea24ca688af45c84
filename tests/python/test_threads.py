"""Casting from several threads at once gives the results of casting one
after another."""

import threading

import zenotar

CASTS = 1000


def chart_of(thread, k):
    """A different chart for each thread and each cast."""
    return ("%04d-%02d-%02dT%02d:%02d:00+0%d:00" % (1900 + 13 * thread + k % 97, 1 + k % 12,
                                                     1 + k % 28, k % 24, (7 * k) % 60,
                                                     thread % 10),
            -170.0 + 40.0 * thread + (k % 50) * 0.37, -60.0 + (k % 121))


def positions(thread):
    result = []
    for k in range(CASTS):
        when, lon, lat = chart_of(thread, k)
        chart = zenotar.cast(when, lon=lon, lat=lat)
        result.append((chart.objects[0].lon, chart.objects[1].lon, chart.cusps[0],
                       chart.to_json()))
    return result


def test_eight_threads_cast_what_one_thread_casts():
    serial = [positions(t) for t in range(8)]
    parallel = [None] * 8

    def work(t):
        parallel[t] = positions(t)

    threads = [threading.Thread(target=work, args=(t,)) for t in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert parallel == serial
    # The charts differ from thread to thread.
    assert len({s[0][3] for s in serial}) == 8

"""Calls from several threads at once give the results of the same calls one
after another, on several engines side by side."""

import os
import re
import struct
import subprocess
import sys
import textwrap
import threading

import pytest

import zenotar
from zenotar import _zenotar

CASTS = 1000
THREADS = 8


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


@pytest.fixture
def engine_limit():
    """Room for an engine per thread, whatever the machine's processors."""
    before = _zenotar.engines()[1]
    _zenotar.set_engine_limit(THREADS)
    yield
    _zenotar.set_engine_limit(before)


def side_by_side(work, count=THREADS):
    """work(t) for t in range(count), each on a thread of its own, all
    started together; their results and how many engines took calls."""
    results = [None] * count
    errors = []
    start = threading.Barrier(count)
    calls_before = _zenotar.engine_calls()

    def run(t):
        try:
            start.wait()
            results[t] = work(t)
        except BaseException as e:  # reported by the test's own thread
            errors.append(e)

    threads = [threading.Thread(target=run, args=(t,)) for t in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if errors:
        raise errors[0]
    calls_after = _zenotar.engine_calls()
    calls_before += [0] * (len(calls_after) - len(calls_before))
    used = sum(1 for b, a in zip(calls_before, calls_after) if a > b)
    return results, used


def test_eight_threads_cast_what_one_thread_casts(engine_limit):
    serial = [positions(t) for t in range(THREADS)]
    parallel, used = side_by_side(positions)
    assert parallel == serial
    # The charts differ from thread to thread, and the threads ran on
    # engines of their own: an engine is taken only when the others are busy.
    assert len({s[0][3] for s in serial}) == THREADS
    assert used > 1, _zenotar.engine_calls()


def test_searches_and_text_charts_from_threads_are_the_serial_ones(engine_limit):
    natal = [zenotar.cast("19%02d-0%d-1%dT0%d:15+01:00" % (40 + 7 * t, 1 + t, t, t),
                          lon=-120.0 + 31.0 * t, lat=-50.0 + 13.0 * t) for t in range(THREADS)]

    def work(t):
        chart = natal[t]
        days = [e.data for e in zenotar.day_events(chart, 2001 + t, 1 + t, 1, exact=t % 2 == 1)]
        transits = [e.data for e in zenotar.transits(chart, 1990 + t, 3, 1, exact=True)]
        horizon = [e.data for e in zenotar.horizon_events(chart, exact=True)]
        sidereal = zenotar.cast("2000-0%d-01T12:00+00:00" % (1 + t), lon=10.0 * t, lat=45.0,
                                zodiac="lahiri" if t % 2 else "tropical", stars=True).to_json()
        return days, transits, horizon, sidereal, chart.text("-w"), chart.text("-P")

    for _ in range(3):
        serial = [work(t) for t in range(THREADS)]
        parallel, used = side_by_side(work)
        assert parallel == serial
        assert used > 1
    assert all(len(s[0]) > 20 and len(s[1]) > 5 and len(s[2]) > 8 for s in serial)


def test_pictures_drawn_from_threads_are_the_serial_ones(engine_limit, tmp_path):
    charts = [zenotar.cast("1977-0%d-2%dT1%d:40-03:00" % (1 + t, t, t), lon=-58.4 + t,
                           lat=-34.6 + 2 * t) for t in range(THREADS)]
    kinds = [("png", "light"), ("svg", "dark"), ("png", None), ("svg", "contrast")]

    def draw(t, where):
        ending, theme = kinds[t % len(kinds)]
        path = os.path.join(where, "chart%d.%s" % (t, ending))
        charts[t].draw(path, theme=theme, kind="wheel" if t < 4 else "grid")
        with open(path, "rb") as f:
            # cairo numbers the surfaces of the whole process in an SVG's
            # group names, so that no two drawings in one process agree there.
            return re.sub(rb'id="surface[0-9]+"', b'id="surface"', f.read())

    (tmp_path / "serial").mkdir()
    (tmp_path / "parallel").mkdir()
    serial = [draw(t, str(tmp_path / "serial")) for t in range(THREADS)]
    parallel, used = side_by_side(lambda t: draw(t, str(tmp_path / "parallel")))
    assert parallel == serial
    assert used > 1
    assert all(s[:4] in (b"\x89PNG", b"<?xm", b"<svg") for s in serial)


LIBRARY_FILES = "/usr/share/libswe/ephe"


@pytest.mark.skipif(not os.path.exists(os.path.join(LIBRARY_FILES, "sepl_18.se1")),
                    reason="the library's planet file is not installed")
def test_a_new_thread_reads_the_files_of_the_programs_directories(tmp_path):
    # A damaged planet file in the directory of ZENOTAR, which the program
    # searches before the library's own directory: every thread meets it.
    with open(os.path.join(LIBRARY_FILES, "sepl_18.se1"), "rb") as f:
        head = f.read(200000)
    files = tmp_path / "files"
    files.mkdir()
    (files / "sepl_18.se1").write_bytes(head)
    script = textwrap.dedent("""
        import threading, zenotar
        from zenotar import _zenotar
        words = zenotar.cast("1990-05-17T14:30:00+02:00", lon=13.4, lat=52.5).words
        words = words + ["--jobs", "1"]
        replies = [_zenotar.run(words)]
        def again():
            replies.append(_zenotar.run(words))
        for _ in range(3):
            t = threading.Thread(target=again)
            t.start()
            t.join()
        assert all(r == replies[0] for r in replies), [r["warnings"] for r in replies]
        print(replies[0]["warnings"][0])
        """)
    env = dict(os.environ, ZENOTAR=str(files))
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True,
                          timeout=300, cwd=str(tmp_path))
    assert done.returncode == 0, done.stderr.decode()
    assert str(files / "sepl_18.se1") in done.stdout.decode()


def test_engine_copies_hold_what_the_loader_reads(engine_limit):
    side_by_side(lambda t: zenotar.cast_many([chart_of(t, k) for k in range(50)]))
    engine = os.path.join(os.path.dirname(_zenotar.__file__), "libzenotar_engine.so")
    with open(engine, "rb") as f:
        elf = f.read()
    # The end of the last segment the program headers name.
    phoff, = struct.unpack_from("<Q", elf, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", elf, 0x36)
    segments = [struct.unpack_from("<IIQQQQQQ", elf, phoff + k * phentsize) for k in range(phnum)]
    extent = max(s[2] + s[5] for s in segments)  # p_offset + p_filesz
    copies = []
    for fd in os.listdir("/proc/self/fd"):
        try:
            if os.readlink("/proc/self/fd/" + fd).startswith("/memfd:zenotar-engine"):
                copies.append(os.fstat(int(fd)).st_size)
        except OSError:
            pass
    assert len(copies) == _zenotar.engines()[0] - 1 > 0
    assert set(copies) == {extent}

"""The searches as lazy iterators: the events of the command line's searches."""

import datetime
import itertools
import json

import pytest

import zenotar
from conftest import program_json

WORDS = ["-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47N36"]


@pytest.fixture(scope="module")
def natal():
    return zenotar.cast("1995-08-20T22:30-05:00", lon=-(122 + 20 / 60), lat=47.6)


def records(events):
    return [e.data for e in events]


@pytest.mark.parametrize("exact", [False, True])
def test_day_events_are_the_month_search(natal, exact, workdir):
    events = list(zenotar.day_events(natal, 1995, 8, 1, exact=exact))
    expected = program_json(WORDS + ["-dm"] + (["--exact"] if exact else []), workdir)
    assert records(events) == expected and len(events) > 100
    assert all(a.time <= b.time for a, b in zip(events, events[1:]))
    assert {e.kind for e in events} >= {"aspect", "signChange"}


@pytest.mark.parametrize("search,switch", [
    (zenotar.transits, "-t"), (zenotar.progressions, "-tp"), (zenotar.returns, "-tr")])
def test_transit_searches_are_the_programs(natal, search, switch, workdir):
    for exact in (False, True):
        events = list(search(natal, 2000, 8, 2, exact=exact))
        extra = ["--exact"] if exact else []
        expected = (program_json(WORDS + [switch, "8", "2000"] + extra, workdir) +
                    program_json(WORDS + [switch, "9", "2000"] + extra, workdir))
        assert records(events) == expected


def test_exact_events_fall_within_the_step_of_the_plain_ones(natal):
    plain = list(zenotar.transits(natal, 2000, 8, 1))
    exact = list(zenotar.transits(natal, 2000, 8, 1, exact=True))
    assert len(plain) == len(exact) > 10
    for p, e in zip(plain, exact):
        assert abs((p.time - e.time).total_seconds()) < 3600


def test_horizon_events_of_the_chart_day(natal, workdir):
    events = list(zenotar.horizon_events(natal, exact=True))
    assert records(events) == program_json(WORDS + ["-Zd", "--exact"], workdir)
    assert {"rises", "sets"} <= {e.kind for e in events}
    two = list(zenotar.horizon_events(natal, days=2))
    assert two[0].time.date() == datetime.date(1995, 8, 20)
    assert len(two) > len(events)


def test_ephemeris_is_the_programs(natal, workdir):
    days = list(zenotar.ephemeris(natal, 1995, 8))
    assert records(days) == program_json(WORDS + ["-E"], workdir)
    assert len(days) == 31 and days[0].data["objects"][0]["name"] == "Sun"


def test_iterators_are_lazy(natal):
    """A search of ten years yields its first event after its first month."""
    first = list(itertools.islice(zenotar.transits(natal, 2000, 1, 120), 3))
    assert len(first) == 3 and first[0].time.year == 2000 and first[0].time.month == 1


def test_events_serialise(natal):
    event = next(zenotar.day_events(natal, 1995, 8, 1))
    assert json.loads(json.dumps(event.data)) == event.data
    assert event.time.tzinfo is datetime.timezone.utc
    assert "Event(daily" in repr(event)

"""Random valid charts never fail and round-trip through to_dict()."""

import datetime
import json
import math

from hypothesis import given, settings, strategies as st

import zenotar

zones = st.integers(min_value=-12 * 60, max_value=14 * 60).map(
    lambda minutes: datetime.timezone(datetime.timedelta(minutes=minutes)))
moments = st.datetimes(min_value=datetime.datetime(1000, 1, 1),
                       max_value=datetime.datetime(2999, 12, 31), timezones=zones)


@settings(max_examples=150, deadline=None, database=None)
@given(when=moments,
       lon=st.floats(min_value=-180.0, max_value=180.0),
       lat=st.floats(min_value=-66.0, max_value=66.0),
       houses=st.sampled_from(sorted(zenotar.HOUSE_SYSTEMS)),
       iso=st.booleans())
def test_random_charts_round_trip(when, lon, lat, houses, iso):
    chart = zenotar.cast(when.isoformat() if iso else when, lon=lon, lat=lat, houses=houses)
    document = chart.to_dict()
    assert json.loads(json.dumps(document)) == document
    info = document["chart"]
    # The chart's moment and place as given.
    utc = when.astimezone(datetime.timezone.utc)
    assert math.isclose(info["longitudeDegWest"], -lon, abs_tol=1e-8)
    assert math.isclose(info["latitudeDegNorth"], lat, abs_tol=1e-8)
    if when.date() >= datetime.date(1582, 10, 15):
        assert (info["year"], info["month"], info["day"]) == (when.year, when.month, when.day)
    j2000 = datetime.datetime(2000, 1, 1, 12, tzinfo=datetime.timezone.utc)
    assert abs(info["julianDayUt"] - 2451545.0 - (utc - j2000).total_seconds() / 86400) < 1e-8
    # The objects and cusps are the document's.
    assert [(o.name, o.lon, o.lat, o.speed, o.house, o.sign, o.retrograde)
            for o in chart.objects] == [
        (o["name"], o["longitudeDeg"], o["latitudeDeg"], o["velocityDegPerDay"], o["house"],
         o["sign"], o["retrograde"]) for o in document["objects"]]
    assert list(chart.cusps) == document["houses"]["cuspsDeg"] and len(chart.cusps) == 12
    for o in chart.objects:
        assert 0 <= o.lon < 360 and 1 <= o.sign <= 12 and o.sign == int(o.lon // 30) + 1
        assert 1 <= o.house <= 12
        assert o.retrograde == (o.speed < 0) if o.speed is not None else not o.retrograde
    # Cast again from its own words: the same document.
    assert json.loads(zenotar.run(*(chart.words + ["--json"]))) == document


options = st.fixed_dictionaries({
    "houses": st.sampled_from(sorted(zenotar.HOUSE_SYSTEMS)),
    "zodiac": st.sampled_from(["tropical", "lahiri", "fagan"]),
    "cusps": st.booleans(), "uranians": st.booleans(), "stars": st.booleans(),
    "ephemeris_files": st.booleans()})
between = st.sampled_from([None, ["-A", "5", "-a"], ["-c", "3", "-C", "-u", "-w"], ["-b", "-P"]])


@settings(max_examples=60, deadline=None, database=None)
@given(st.lists(st.tuples(moments, st.floats(min_value=-180.0, max_value=180.0),
                          st.floats(min_value=-66.0, max_value=66.0), options, between),
                min_size=1, max_size=6))
def test_casts_by_numbers_are_the_casts_of_their_words(casts):
    """A run of casts by numbers (options changing or kept, passes of other
    switches between some of them) gives each chart exactly as its words
    cast it alone."""
    charts = []
    for when, lon, lat, chosen, other in casts:
        charts.append(zenotar.cast(when, lon=lon, lat=lat, **chosen))
        charts.append(zenotar.cast(when, lon=-lon, lat=-lat, **chosen))
        if other:
            zenotar.run(*(charts[-1].words + other))
    for chart in charts:
        raw, _ = zenotar._zenotar.cast(chart.words + ["--jobs", "1"])
        alone = zenotar.Chart(chart.words, raw)
        assert chart.objects == alone.objects
        assert (chart.cusps, chart.julian_day) == (alone.cusps, alone.julian_day)

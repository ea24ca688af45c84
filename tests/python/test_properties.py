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

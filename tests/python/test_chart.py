"""Casting from Python against the command line and the ephemeris library."""

import ctypes
import ctypes.util
import datetime
import json
import math
import re
import zoneinfo

import pytest

import zenotar
from conftest import program_json, run_program

# Charts: the moment, east longitude and north latitude in degrees, the
# options; and the command line's words for the same chart (west positive,
# packed D.MM with the minutes' fraction, H.MM clock times).
CHARTS = [
    ("1995-08-20T22:30:00-05:00", -(122 + 20 / 60), 47 + 36 / 60, {},
     ["-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47N36"]),
    ("2000-01-01T12:00:00+01:00", 2 + 21 / 60, 48 + 51 / 60, {"houses": "koch"},
     ["-qa", "1", "1", "2000", "12:00", "-1", "2E21", "48N51", "-c", "1"]),
    ("1969-07-20T20:17:00+00:00", 23 + 28 / 60, 41 / 60, {"houses": "whole", "cusps": True},
     ["-qa", "7", "20", "1969", "20:17", "0", "23E28", "0N41", "-c", "12", "-C"]),
    ("1850-03-15T06:45:00-03:30", 151 + 12 / 60, -(33 + 52 / 60),
     {"houses": "equal", "uranians": True},
     ["-qa", "3", "15", "1850", "6:45", "3:30", "151E12", "33S52", "-c", "2", "-u"]),
    ("2031-11-30T23:59:00+09:00", 139 + 41 / 60, 35 + 41 / 60, {"zodiac": "lahiri"},
     ["-qa", "11", "30", "2031", "23:59", "-9", "139E41", "35N41", "--sidereal", "lahiri"]),
]


def close_dicts(a, b, path=""):
    """a equals b, floats to 1e-9 relative (the packed words round there)."""
    if isinstance(a, dict):
        assert isinstance(b, dict) and set(a) == set(b), path
        for k in a:
            close_dicts(a[k], b[k], path + "/" + k)
    elif isinstance(a, list):
        assert isinstance(b, list) and len(a) == len(b), path
        for k, (x, y) in enumerate(zip(a, b)):
            close_dicts(x, y, "%s[%d]" % (path, k))
    elif isinstance(a, float) and not isinstance(b, bool):
        assert math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-9), (path, a, b)
    else:
        assert a == b, (path, a, b)


@pytest.mark.parametrize("when,lon,lat,options,words", CHARTS)
def test_to_dict_is_the_programs_json(when, lon, lat, options, words, workdir):
    chart = zenotar.cast(when, lon=lon, lat=lat, **options)
    expected = program_json(words, workdir)
    close_dicts(chart.to_dict(), expected)
    # The program's own words give its document exactly.
    assert zenotar.cast(when, lon=lon, lat=lat, **options).to_dict() == chart.to_dict()
    assert json.loads(zenotar.run(*(chart.words + ["--json"]))) == chart.to_dict()


def test_objects_and_cusps_read_the_document():
    chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-(122 + 20 / 60), lat=47.6)
    document = chart.to_dict()
    assert len(chart.cusps) == 12
    assert list(chart.cusps) == document["houses"]["cuspsDeg"]
    assert [o.name for o in chart.objects] == [o["name"] for o in document["objects"]]
    sun = chart["Sun"]
    assert (sun.sign, sun.sign_name, sun.house, sun.retrograde) == (5, "Leo", 6, False)
    assert chart["Uranus"].retrograde and chart["Uranus"].speed < 0
    # The chart's data in the program's conventions: west positive longitude.
    assert math.isclose(chart.info["longitudeDegWest"], 122.0 + 20 / 60, abs_tol=1e-9)
    assert math.isclose(chart.info["latitudeDegNorth"], 47.6, abs_tol=1e-9)


# Decimal degrees or hours and the program's packed D.MM word for them:
# eleven digits after the point, two of minutes and nine of their fraction;
# minutes within 2e-7 of 60 carry into the next degree.
PACKED_WORDS = [
    (47.6, "47.36000000000"), (22.5, "22.30000000000"), (-0.5, "-0.30000000000"),
    (0.0, "0.00000000000"), (-(122 + 20 / 60), "-122.20000000000"),
    (123.456789, "123.27407340000"), (5 + 1 / 3600, "5.00016666667"),
    (1 - 1e-12, "1.00000000000"), (12.999999999, "13.00000000000"),
    (179.99999, "179.59999400000"), (float("nan"), "nan"),
]


@pytest.mark.parametrize("value,word", PACKED_WORDS)
def test_packed_words(value, word):
    assert zenotar._packed(value) == word


def test_packed_words_read_back_as_their_values():
    """The word's degrees and minutes are the value within 4e-9 degrees."""
    for k in range(20000):
        value = (k * 7919 % 20001 - 10000) / 10000 * 180 + k * 1e-7
        word = zenotar._packed(value)
        whole, fraction = word.lstrip("-").split(".")
        assert len(fraction) == 11, word
        read = int(whole) + int(fraction[:2]) / 60 + int(fraction[2:]) / 60e9
        assert int(fraction[:2]) < 60 and abs(math.copysign(read, value) - value) < 4e-9, word


def test_datetime_with_tzinfo_and_iso_text_give_one_chart():
    zone = datetime.timezone(datetime.timedelta(hours=-4))
    moment = datetime.datetime(1995, 8, 20, 23, 30, tzinfo=zone)
    a = zenotar.cast(moment, lon=-122.5, lat=47.5)
    b = zenotar.cast("1995-08-21T03:30:00Z", lon=-122.5, lat=47.5)
    assert math.isclose(a.info["julianDayUt"], b.info["julianDayUt"], abs_tol=1e-9)
    for x, y in zip(a.objects, b.objects):
        assert math.isclose(x.lon, y.lon, abs_tol=1e-7)


_NEW_YORK = zoneinfo.ZoneInfo("America/New_York")
_DUBLIN = zoneinfo.ZoneInfo("Europe/Dublin")
_PLUS_ONE = datetime.timezone(datetime.timedelta(hours=1))

# Moments in the forms cast() takes, the place (east, north), and the words
# of the same chart: the clock as packed H.MM, zone hours west, daylight
# hours for a tzinfo that tells them apart (Dublin's winter time is its
# standard time less an hour), the Julian calendar before 15 October 1582.
MOMENT_FORMS = [
    ("1995-08-20T22:30-05:00", -122.5, 47.5,
     ["-qa", "8", "20", "1995", "22.30000000000", "5.00000000000", "122.30000000000",
      "47.30000000000"]),
    ("1995-08-21T03:30:00Z", -122.5, 47.5,
     ["-qa", "8", "21", "1995", "3.30000000000", "0.00000000000", "122.30000000000",
      "47.30000000000"]),
    ("1995-08-21 03:30:00z", -122.5, 47.5,
     ["-qa", "8", "21", "1995", "3.30000000000", "0.00000000000", "122.30000000000",
      "47.30000000000"]),
    ("2024-02-29T23:59:59.250+05:30", 77, 28.5,
     ["-qa", "2", "29", "2024", "23.59987500000", "-5.30000000000", "-77.00000000000",
      "28.30000000000"]),
    ("2024-02-29T23:59:59.000001-09:30", 77.25, -28.5,
     ["-qa", "2", "29", "2024", "23.59983333350", "9.30000000000", "-77.15000000000",
      "-28.30000000000"]),
    (datetime.datetime(2024, 7, 4, 9, 15, 30, 500000, tzinfo=_NEW_YORK), -74.0, 40.75,
     ["-qb", "7", "4", "2024", "9.15508333333", "1.00000000000", "5.00000000000",
      "74.00000000000", "40.45000000000"]),
    (datetime.datetime(2024, 1, 10, 6, 0, tzinfo=_DUBLIN), -6.25, 53.25,
     ["-qb", "1", "10", "2024", "6.00000000000", "-1.00000000000", "-1.00000000000",
      "6.15000000000", "53.15000000000"]),
    (datetime.datetime(1583, 1, 1, 0, 0, tzinfo=_PLUS_ONE), 0, 0.0,
     ["-qa", "1", "1", "1583", "0.00000000000", "-1.00000000000", "0.00000000000",
      "0.00000000000"]),
    ("1582-10-04T12:00+00:00", 12.5, 41.875,
     ["-qa", "9", "24", "1582", "12.00000000000", "0.00000000000", "-12.30000000000",
      "41.52500000000"]),
    ("1890-06-01T12:00-00:25:21", -6.25, 53.25,
     ["-qa", "6", "1", "1890", "12.00000000000", "0.25350000000", "6.15000000000",
      "53.15000000000"]),
]


@pytest.mark.parametrize("when,lon,lat,words", MOMENT_FORMS)
def test_every_form_of_a_moment_casts_the_chart_of_its_words(when, lon, lat, words):
    by_words = zenotar._zenotar.cast(words + ["--jobs", "1"])[0]
    # The first cast with keywords not seen before and the casts after it.
    for houses in ("Koch", "Koch", "placidus"):
        chart = zenotar.cast(when, lon=lon, lat=lat, houses=houses)
        extra = ["-c", "1"] if houses == "Koch" else []
        assert chart.words == words + extra
        assert chart.objects == zenotar.Chart(words + extra,
                                              zenotar._zenotar.cast(words + extra)[0]).objects
    assert chart._raw == by_words
    labelled = zenotar.cast(when, lon=lon, lat=lat, name="Ann", place="Here")
    assert labelled.words == words + ["-zi", "Ann", "Here"] and labelled._raw == by_words


def _library():
    path = ctypes.util.find_library("swe") or "libswe.so.2"
    lib = ctypes.CDLL(path)
    lib.swe_calc_ut.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                                ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
    lib.swe_calc_ut.restype = ctypes.c_int
    lib.swe_set_ephe_path.argtypes = [ctypes.c_char_p]
    lib.swe_set_ephe_path(b"/usr/share/libswe/ephe")
    return lib


@pytest.mark.parametrize("when,lon,lat,options,words", CHARTS[:3])
def test_positions_agree_with_the_ephemeris_library(when, lon, lat, options, words):
    """Sun to Pluto against swe_calc_ut called directly (Swiss Ephemeris
    files, speeds): longitude and latitude within 0.1 arc second, speed within
    1e-6 degrees a day."""
    chart = zenotar.cast(when, lon=lon, lat=lat)
    lib = _library()
    result = (ctypes.c_double * 6)()
    error = ctypes.create_string_buffer(256)
    jd = chart.info["julianDayUt"]
    for planet, name in enumerate(["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                   "Saturn", "Uranus", "Neptune", "Pluto"]):
        assert lib.swe_calc_ut(jd, planet, 2 | 256, result, error) >= 0, error.value
        o = chart[name]
        assert abs((o.lon - result[0] + 180) % 360 - 180) < 0.1 / 3600, name
        assert abs(o.lat - result[1]) < 0.1 / 3600, name
        assert abs(o.speed - result[3]) < 1e-6, name


def test_aspects_carry_orbs_and_powers(workdir):
    chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-(122 + 20 / 60), lat=47.6)
    expected = program_json(CHARTS[0][4] + ["-a"], workdir)["aspects"]
    aspects = chart.aspects()
    assert len(aspects) == len(expected) > 10
    first = aspects[0]
    assert (first.object1, first.object2, first.aspect) == ("Sun", "Venus", "Conjunct")
    for a, e in zip(aspects, expected):
        assert (a.orb, a.power, a.applying) == (e["orbDeg"], e["power"], e["applying"])
    assert aspects == sorted(aspects, key=lambda a: -a.power)


def test_midpoints_lie_on_the_shorter_arc():
    chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-122.3, lat=47.6)
    n = len(chart.objects)
    midpoints = chart.midpoints()
    assert len(midpoints) == n * (n - 1) // 2
    lon = {o.name: o.lon for o in chart.objects}
    for m in midpoints:
        a, b = lon[m.object1], lon[m.object2]
        da = abs((m.lon - a + 180) % 360 - 180)
        db = abs((m.lon - b + 180) % 360 - 180)
        assert math.isclose(da, db, abs_tol=1e-9) and da <= 90 + 1e-9
        assert m.sign == int(m.lon // 30) + 1


@pytest.mark.parametrize("switches", [[], ["-w"], ["-g"], ["-m"], ["-j0"], ["-P"], ["-Z"], ["-a"]])
def test_text_charts_are_the_programs_output(switches, workdir):
    chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-(122 + 20 / 60), lat=47.6)
    status, out, err = run_program(CHARTS[0][4] + switches, workdir)
    assert status == 0 and err == b""
    assert chart.text(*switches) == out.decode("utf-8")


def test_influences_and_parts_are_the_programs_listings(workdir):
    chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-(122 + 20 / 60), lat=47.6)
    assert "Planet:" in chart.text("-j0")
    assert "Fortune" in chart.text("-P")
    assert chart.text("-P") == run_program(CHARTS[0][4] + ["-P"], workdir)[1].decode()


ORDINAL = {1: "st", 2: "nd", 3: "rd"}
SIGNS = ["Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"]


def zodiac_minutes(text):
    """Whole arc minutes of a listed position such as "27Leo09"."""
    degrees, sign, minutes = re.fullmatch(r"\s*(\d+)([A-Z][a-z]{2})(\d\d)", text).groups()
    return SIGNS.index(sign) * 1800 + int(degrees) * 60 + int(minutes)


def orb_text(orb_minutes, negative=None):
    """An orb as the lists show it: its sign (the orb's own, or negative's)
    and whole minutes."""
    negative = orb_minutes < 0 if negative is None else negative
    return "%s%d:%02d'" % ("-" if negative else "+", abs(orb_minutes) // 60,
                           abs(orb_minutes) % 60)


@pytest.mark.parametrize("when,lon,lat,options,words", CHARTS[:4])
def test_influences_are_the_influence_charts_numbers(when, lon, lat, options, words, workdir):
    """Every line of the program's -j0 chart, made from the structured
    influences with the chart's own formats."""
    chart = zenotar.cast(when, lon=lon, lat=lat, **options)
    influences = chart.influences()
    status, out, _ = run_program(words + ["-j0"], workdir)
    assert status == 0
    lines = out.decode().splitlines()
    assert len(influences.objects) >= 10
    for o in influences.objects:
        assert "%8.8s: %6.1f (%2d) +%6.1f (%2d) +%6.1f (%2d) =%7.1f (%2d) /%6.1f%%" % (
            o.name, o.position, o.position_rank, o.aspects, o.aspects_rank, o.parallels,
            o.parallels_rank, o.total, o.total_rank, o.percent) in lines, o
    assert "   Total: %6.1f      +%6.1f      +%6.1f      =%7.1f      / 100.0%%" % (
        influences.position_total, influences.aspects_total, influences.parallels_total,
        influences.total) in lines
    for twelve, label in ((influences.signs, lambda p: "%11.11s: " % p.name),
                          (influences.houses, lambda p: "%9d%s: " % (p.number,
                                                                      ORDINAL.get(p.number, "th")))):
        assert len(twelve) == 12
        for p in twelve:
            cells = label(p) + "%6.1f (%2d) /%6.1f%%" % (p.power, p.rank, p.percent)
            assert any(line.startswith(cells) for line in lines), cells
    for shares in (influences.sign_elements, influences.house_elements):
        for p in shares:
            assert any(("  -%9.7s:%7.1f /%6.1f%%" % (p.name, p.power, p.percent)) in line
                       for line in lines), p
    for shares in (influences.sign_modes, influences.house_modes):
        for p in shares:
            assert any(("  -%9.8s:%7.1f /%6.1f%%" % (p.name, p.power, p.percent)) in line
                       for line in lines), p
    for b in influences.balance + (influences.balance_total,):
        assert "%8.8s:     %6.1f    %6.1f    %6.1f    %6.1f   %6.1f" % (
            b.name, b.harmony, b.tension, b.sum, b.conjunction, b.total) in lines, b
    assert influences["Sun"].name == "Sun" and influences.to_dict()["total"] == influences.total
    assert sum(p.power for p in influences.signs) == pytest.approx(influences.total)


@pytest.mark.parametrize("when,lon,lat,options,words", CHARTS[:4])
def test_arabic_parts_are_the_listings_parts(when, lon, lat, options, words, workdir):
    """The parts, in the listing's order, with its positions (to the listed
    minute), houses and aspect lines."""
    chart = zenotar.cast(when, lon=lon, lat=lat, **options)
    parts = chart.arabic_parts()
    status, out, _ = run_program(words + ["-P"], workdir)
    assert status == 0
    listed = []
    for line in out.decode().splitlines()[1:]:
        head = re.match(r"\s*(\d+): (.{23}) (.{7}) \[(..)..\]", line)
        if head:
            listed.append([head.group(2).strip(), head.group(3), int(head.group(4)), []])
        else:
            listed[-1][3].append(line.strip())
    assert len(parts) == len(listed) > 5
    assert parts[0].name == "Fortune" and parts[0].formula == "Ascendant + Moon - Sun"
    for p, (name, position, house, aspects) in zip(parts, listed):
        assert (p.name[:23], p.house) == (name, house)
        assert abs(p.lon * 60 - zodiac_minutes(position)) <= 0.5 + 1e-6, (p, position)
        assert p.sign == int(p.lon // 30) + 1
        assert len(p.aspects) == len(aspects), p
        for a, text in zip(p.aspects, aspects):
            assert text.endswith("%-4.4s   orb: %s" % (a.object, orb_text(int(a.orb * 60), a.orb < 0))), (a,
                                                                                              text)
        assert p.to_dict()["number"] == p.number


@pytest.mark.parametrize("when,lon,lat,options,words", CHARTS[:3])
def test_midpoints_are_the_midpoint_lists(when, lon, lat, options, words, workdir):
    """The midpoints in the order of the program's -ma list, with its listed
    positions, spans and the orbs of the aspects to them."""
    chart = zenotar.cast(when, lon=lon, lat=lat, **options)
    midpoints = chart.midpoints()
    status, out, _ = run_program(words + ["-ma"], workdir)
    assert status == 0
    listed = []
    for line in out.decode().splitlines():
        head = re.match(r"\s*(\d+): (.{7}) (.*)-\s*(\d+):(\d\d)' degree span\.$", line)
        if head:
            listed.append((head.group(2), head.group(3),
                           int(head.group(4)) * 60 + int(head.group(5)), []))
        elif line.strip().startswith("Midpoint "):
            listed[-1][3].append(line.strip())
    assert len(midpoints) == len(listed) > 100
    for m, (position, names, span, aspects) in zip(midpoints, listed):
        assert round(m.listed_lon * 60) == zodiac_minutes(position)
        assert 0 <= m.lon * 60 - zodiac_minutes(position) < 1.0 + 1e-6
        assert m.object1[:7] in names and m.object2[:7] in names
        assert int(m.span * 60) == span
        assert len(m.aspects) == len(aspects), (m, aspects)
        for a, text in zip(m.aspects, aspects):
            assert (" to %s" % a.object[:10]) in text and text.endswith(
                "- orb: " + orb_text(round(a.orb * 60))), (a, text)
            assert a.power > 0
    # The strongest aspects to midpoints are the closest of equal kind.
    assert midpoints[0].to_dict()["object1"]["name"] == midpoints[0].object1


@pytest.mark.parametrize("kind", sorted(zenotar.RELATIONSHIPS))
def test_relationship_charts_match_the_program(kind, workdir, tmp_path):
    a = zenotar.cast(CHARTS[0][0], lon=CHARTS[0][1], lat=CHARTS[0][2], name="A")
    b = zenotar.cast(CHARTS[1][0], lon=CHARTS[1][1], lat=CHARTS[1][2], name="B", place="Paris")
    related = zenotar.relate(a, b, kind)
    (tmp_path / "a.dat").write_text("@0102\n" + " ".join(CHARTS[0][4]) + '\n-zi "A" ""\n')
    (tmp_path / "b.dat").write_text("@0102\n" + " ".join(CHARTS[1][4][:8]) +
                                    '\n-zi "B" "Paris"\n')
    expected = program_json([zenotar.RELATIONSHIPS[kind], "a.dat", "b.dat"], str(tmp_path))
    close_dicts(related.to_dict(), expected)
    assert related.to_dict()["relationship"]["mode"] == expected["relationship"]["mode"]


def test_weighted_composite():
    a = zenotar.cast("1995-08-20T22:30-05:00", lon=-122.3, lat=47.6)
    b = zenotar.cast("2000-01-01T12:00+01:00", lon=2.35, lat=48.85)
    even = zenotar.relate(a, b, "composite")
    uneven = zenotar.relate(a, b, "composite", weights=(3, 1))
    assert even.to_dict() != uneven.to_dict()
    with pytest.raises(ValueError):
        zenotar.relate(a, b, "synastry", weights=(3, 1))


def test_cast_many_casts_what_cast_casts():
    charts = [(when, lon, lat) for when, lon, lat, options, words in CHARTS]
    many = zenotar.cast_many(charts, houses="koch")
    assert len(many) == len(charts)
    for chart, (when, lon, lat) in zip(many, charts):
        alone = zenotar.cast(when, lon=lon, lat=lat, houses="koch")
        assert chart.objects == alone.objects and chart.cusps == alone.cusps
        assert chart.to_dict() == alone.to_dict()
    with pytest.raises(ValueError):
        zenotar.cast_many([charts[0], ("2000-01-01T00:00Z", 0.0, 91.0)])


def test_a_place_by_the_gazetteers_name(workdir):
    chart = zenotar.cast("2000-01-01T12:00:00+01:00", place="Paris, FR")
    found = program_json(["--places", "Paris, FR"], workdir)["places"][0]
    assert found["countryName"] == "France"
    at = zenotar.cast("2000-01-01T12:00:00+01:00", lon=found["longitudeDegEast"],
                      lat=found["latitudeDegNorth"], place="Paris, FR")
    assert chart.to_dict() == at.to_dict()
    assert chart.info["place"] == "Paris, FR"
    assert abs(chart.info["latitudeDegNorth"] - 48.85) < 0.01
    with pytest.raises(ValueError):
        zenotar.cast("2000-01-01T12:00:00+01:00", place="Nowhere At All, XX")
    with pytest.raises(ValueError):
        zenotar.cast("2000-01-01T12:00:00+01:00", lon=2.0)


# Clock times at places of the gazetteer without an offset, the zone read
# from the place: ordinary days, times that a change of the clocks skips or
# repeats, both hemispheres, a zone without daylight saving time and one a
# half hour off, and wartime double summer time.
PLACE_CLOCKS = [
    ("Paris, FR", "2021-03-28T01:30"), ("Paris, FR", "2021-03-28T02:30"),
    ("Paris, FR", "2021-10-31T02:30"), ("Paris, FR", "2021-07-01T12:00"),
    ("New York, US", "2021-03-14T02:30:00"), ("New York, US", "2021-11-07T01:30"),
    ("New York, US", "1969-07-20T22:56"), ("Sydney, AU", "2021-04-04T02:30"),
    ("Sydney, AU", "2021-10-03T02:30"), ("Tokyo, JP", "2000-01-01T00:00"),
    ("Mumbai, IN", "1984-10-31T09:20"), ("London, GB", "1941-06-01T12:00"),
]


@pytest.mark.parametrize("place,clock", PLACE_CLOCKS)
def test_a_clock_time_at_a_place_takes_the_places_zone(place, clock, workdir):
    """A naive moment at a place of the gazetteer is the place's clock time:
    the chart's moment, zone, daylight hours and positions are those of the
    command line's --place and --at for it."""
    expected = program_json(["--place", place, "--at", clock], workdir)
    for when in (clock, datetime.datetime.fromisoformat(clock)):
        chart = zenotar.cast(when, place=place)
        info = chart.info
        for key in ("year", "month", "day"):
            assert info[key] == expected["chart"][key], (key, info, expected["chart"])
        for key in ("timeHours", "julianDayUt", "longitudeDegWest", "latitudeDegNorth"):
            assert math.isclose(info[key], expected["chart"][key], abs_tol=1e-9), key
        # The clock's offset; zoneinfo tells the daylight hours of the
        # standard time it finds (wartime London counts an hour where the
        # program's zone counts two).
        assert math.isclose(info["zoneHoursWest"] - info["daylightHours"],
                            expected["chart"]["zoneHoursWest"] -
                            expected["chart"]["daylightHours"], abs_tol=1e-9)
        if not clock.startswith("1941"):
            assert info["daylightHours"] == expected["chart"]["daylightHours"]
        assert [(o.name, o.house, o.sign) for o in chart.objects] == [
            (o["name"], o["house"], o["sign"]) for o in expected["objects"]]
        for o, e in zip(chart.objects, expected["objects"]):
            assert abs(o.lon - e["longitudeDeg"]) < 1e-9, o.name
    # A moment with its own offset keeps it.
    fixed = zenotar.cast(clock + "+00:00", place=place)
    assert fixed.info["zoneHoursWest"] == 0.0 and fixed.info["daylightHours"] == 0.0

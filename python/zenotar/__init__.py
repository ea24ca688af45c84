"""Zenotar's charts from Python.

Cast a chart and read its positions::

    >>> import zenotar
    >>> chart = zenotar.cast("1995-08-20T22:30-05:00", lon=-122.3333, lat=47.6)
    >>> chart.objects[0].name, round(chart.objects[0].lon, 2)
    ('Sun', 147.63)

Longitudes are east positive and latitudes north positive, in degrees.
Every call runs the program's own calculation in this process; its errors
are raised as ValueError (bad input) or OSError (files) with the program's
messages, and nothing is printed.

Thread safety: every call (casting, the searches, the text charts, the
drawings) releases the interpreter's lock and runs on an engine, a copy of
the program's calculation with records of its own that takes one call at a
time. Calls from several threads run side by side on engines of their own,
as many as the processors the process may use (or ZENOTAR_ENGINES, or
set_engine_limit()), and give the results they give one after another; a
call that finds every engine busy waits for one. The ephemeris library's
settings, which it keeps per thread, are given again whenever an engine runs
on a thread that another engine or no engine served before.
"""

from __future__ import annotations

import datetime as _dt
import functools as _functools
import json as _json
import math as _math
import os as _os
import struct as _struct
import tempfile as _tempfile
import zoneinfo as _zoneinfo
import dataclasses as _dataclasses
from dataclasses import dataclass as _dataclass
from typing import Any, Dict, Iterator, List, NamedTuple, Optional, Sequence, Tuple, Union

# The program's data files (the gazetteer, the star catalogue) travel with
# the package; a ZENOTAR directory set before the import is searched instead.
_DATA = _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), "data")
if _os.path.isdir(_DATA):
    _os.environ.setdefault("ZENOTAR", _DATA)

from . import _zenotar  # noqa: E402

__all__ = [
    "Aspect", "Chart", "ChartObject", "Event", "Midpoint", "MidpointAspect", "Influences",
    "ObjectInfluence", "Power", "AspectBalance", "ArabicPart", "PartAspect", "HOUSE_SYSTEMS",
    "RELATIONSHIPS",
    "cast", "cast_many", "relate", "day_events", "transits", "progressions", "returns",
    "horizon_events", "ephemeris", "run", "set_engine_limit", "version",
]

def set_engine_limit(limit: int) -> None:
    """Sets the most engines that calls from several threads run on at once
    (1 makes the calls take turns on one engine). At the import it is
    ZENOTAR_ENGINES, or else the number of processors the process may use.
    Each engine loaded takes some megabytes; engines beyond a lowered limit
    stay loaded but idle."""
    _zenotar.set_engine_limit(limit)


#: The program's version.
version: str = _zenotar.version

#: House system names and the program's numbers for them.
HOUSE_SYSTEMS: Dict[str, int] = {
    "placidus": 0, "koch": 1, "equal": 2, "campanus": 3, "meridian": 4,
    "regiomontanus": 5, "porphyry": 6, "morinus": 7, "topocentric": 8,
    "alcabitius": 9, "equal-mc": 10, "neo-porphyry": 11, "whole": 12,
    "vedic": 13, "none": 14,
}

#: Relationship chart kinds and the switch that casts each.
RELATIONSHIPS: Dict[str, str] = {
    "synastry": "-r", "composite": "-rc", "midpoint": "-rm", "comparison": "-r0",
    "transits": "-rt", "progressions": "-rp", "date-difference": "-rd",
    "biorhythm": "-rb",
}

Moment = Union[_dt.datetime, str]


def run(*words: str) -> str:
    """Runs the program once with the switches ``words`` (a chart among them,
    e.g. ``"-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47N36"``) and
    returns what it printed, as the command line ``zenotar WORDS`` prints it.

    Raises ValueError or OSError with the program's message."""
    return _run(list(words)).decode("utf-8", "replace")


def _run(words: List[str]) -> bytes:
    # Searches stay in this process (no worker processes forked from Python).
    reply = _zenotar.run(list(words) + ["--jobs", "1"])
    return reply["output"]


#: Degrees or hours as the program's packed word: D.MM with the minutes'
#: fraction after them (47.6 degrees is "47.36000000000").
_packed = _zenotar.packed_word


def _in_zone(clock: _dt.datetime, zone_name: str) -> _dt.datetime:
    """The naive clock time in the zone of the tz database named zone_name,
    read as the program reads a clock time with a zone name: a time that a
    change of the clocks skips moves on past the jump (2:30 of a night that
    goes from 2:00 to 3:00 is 3:30), a time it repeats is the standard time
    (the later of the two)."""
    try:
        zone = _zoneinfo.ZoneInfo(zone_name)
    except (_zoneinfo.ZoneInfoNotFoundError, ValueError):
        raise ValueError("The time zone %r is not known to Python's zoneinfo." % (zone_name,)) \
            from None
    standard = clock.replace(tzinfo=zone, fold=1)
    utc = standard.astimezone(_dt.timezone.utc)
    if utc.astimezone(zone).replace(tzinfo=None) == clock:
        return standard
    # Skipped: the offset from before the jump, read on the clock after it.
    return clock.replace(tzinfo=zone, fold=0).astimezone(_dt.timezone.utc).astimezone(zone)


def _moment(when: Moment, zone_name: Optional[str] = None) -> _dt.datetime:
    if isinstance(when, str):
        text = when.strip()
        if text.endswith("Z") or text.endswith("z"):
            text = text[:-1] + "+00:00"
        try:
            when = _dt.datetime.fromisoformat(text)
        except ValueError:
            raise ValueError("The date and time %r is no ISO 8601 date and time." % (when,)) from None
    if not isinstance(when, _dt.datetime):
        raise TypeError("when must be a datetime or an ISO 8601 string, not %s" % type(when).__name__)
    if when.tzinfo is None or when.utcoffset() is None:
        if zone_name:
            return _in_zone(when.replace(tzinfo=None), zone_name)
        raise ValueError("The date and time %s has no time zone: give its tzinfo or UTC offset."
                         % when.isoformat())
    return when


# The first day of the Gregorian calendar; the program counts the days before
# it in the Julian calendar, Python's dates in the Gregorian one throughout.
_GREGORIAN_START = _dt.date(1582, 10, 15)


def _program_date(date: _dt.date) -> Tuple[int, int, int]:
    """The year, month and day the program names the day of date by."""
    if date.year > 1582 or date >= _GREGORIAN_START:
        return date.year, date.month, date.day
    c = date.toordinal() + 1721425 + 32082
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    return d - 4800 + m // 10, m + 3 - 12 * (m // 10), e - (153 * m + 2) // 5 + 1


# A chart's moment and place as the engine casts them: month, day and year
# of the program's calendar, clock hours, daylight hours (the clock ahead of
# the zone's standard time), the zone's standard hours west, longitude
# degrees west, latitude degrees north.
_Numbers = Tuple[int, int, int, float, float, float, float, float]


def _numbers(moment: _dt.datetime, lon: float, lat: float) -> _Numbers:
    offset = moment.utcoffset()
    assert offset is not None
    clock = moment.hour + moment.minute / 60.0 + (moment.second + moment.microsecond / 1e6) / 3600.0
    if moment.year > 1582:
        year, month, day = moment.year, moment.month, moment.day
    else:
        year, month, day = _program_date(moment.date())
    # A zone that tells its daylight saving time (zoneinfo) gives the
    # standard time and the daylight hours apart, as the program's zone
    # names do; a fixed offset is all standard time.
    daylight = moment.dst()
    seconds = daylight.total_seconds() if daylight else 0.0
    return (month, day, year, clock, seconds / 3600.0,
            (seconds - offset.total_seconds()) / 3600.0, -float(lon), float(lat))


def _words_of(numbers: _Numbers) -> List[str]:
    month, day, year, clock, daylight, zone, lon_west, lat = numbers
    if daylight:
        return ["-qb", str(month), str(day), str(year), _packed(clock), _packed(daylight),
                _packed(zone), _packed(lon_west), _packed(lat)]
    return ["-qa", str(month), str(day), str(year), _packed(clock), _packed(zone),
            _packed(lon_west), _packed(lat)]


def _chart_word_count(words: Sequence[str]) -> int:
    return 9 if words[:1] == ["-qb"] else 8


def _chart_words(when: Moment, lon: float, lat: float) -> List[str]:
    return _words_of(_numbers(_moment(when), lon, lat))


def _option_words(houses: str, zodiac: str, cusps: bool, uranians: bool, stars: bool,
                  ephemeris_files: bool, switches: Sequence[str]) -> List[str]:
    return list(_cast_options(houses, zodiac, cusps, uranians, stars, ephemeris_files)) + \
        [str(w) for w in switches]


# The option words of the keywords of casts before, by the keywords.
_OPTIONS_OF: Dict[Tuple[Any, ...], Tuple[str, ...]] = {}


@_functools.lru_cache(maxsize=64)
def _cast_options(houses: str, zodiac: str, cusps: bool, uranians: bool, stars: bool,
                  ephemeris_files: bool) -> Tuple[str, ...]:
    words: List[str] = []
    key = houses.lower()
    if key not in HOUSE_SYSTEMS:
        raise ValueError("The house system %r is none of %s." % (houses, ", ".join(HOUSE_SYSTEMS)))
    if HOUSE_SYSTEMS[key]:
        words += ["-c", str(HOUSE_SYSTEMS[key])]
    if zodiac.lower() != "tropical":
        words += ["--sidereal", zodiac]
    if cusps:
        words.append("-C")
    if uranians:
        words.append("-u")
    if stars:
        words.append("-U")
    if not ephemeris_files:
        words.append("-b")
    return tuple(words)


class ChartObject(NamedTuple):
    """One object of a chart: its ecliptic longitude and latitude in degrees,
    its speed in degrees a day (None for a point that has none), the house it
    falls in (1..12), its sign (1 Aries .. 12 Pisces) and whether it moves
    backwards. An immutable record (a named tuple): ``_asdict()`` gives its
    fields as a dict."""
    index: int
    name: str
    lon: float
    lat: Optional[float]
    speed: Optional[float]
    house: int
    sign: int
    sign_name: str
    retrograde: bool


@_dataclass(frozen=True)
class Aspect:
    """An aspect between two objects: its name, the orb in degrees, whether
    it is applying and the program's power (strength) of it."""
    object1: str
    object2: str
    aspect: str
    orb: float
    applying: bool
    power: float


class _Record:
    """What the program's results share: to_dict() gives the program's JSON
    record of the result (or its fields when it was made by hand)."""

    __slots__ = ()

    def to_dict(self) -> Dict[str, Any]:
        """The program's JSON record of this result (a new dict each call)."""
        data = getattr(self, "data", None)
        if data is not None:
            return _json.loads(_json.dumps(data))

        def plain(value: Any) -> Any:
            if isinstance(value, _Record):
                return value.to_dict()
            if isinstance(value, tuple):
                return [plain(v) for v in value]
            return value
        return {f.name: plain(getattr(self, f.name)) for f in _dataclasses.fields(self)
                if f.name != "data"}


def _record_field() -> Any:
    return _dataclasses.field(default=None, repr=False, compare=False)


@_dataclass(frozen=True)
class MidpointAspect(_Record):
    """An aspect that an object makes to a midpoint: the object, the aspect's
    name, the orb in degrees (whole arc minutes, as the program lists it;
    negative applying with applying orbs) and its power, the program's power
    of an aspect with the midpoint weighing the geometric mean of the
    weights of its two objects."""
    object: str
    aspect: str
    orb: float
    power: float
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class Midpoint(_Record):
    """The midpoint of two objects along the shorter arc, in degrees, with its
    sign (1..12); with the program's midpoint list also its sign's name, the
    longitude in whole arc minutes as the list shows it (listed_lon), the
    span between the two objects in degrees and the aspects that objects
    make to it (MidpointAspect, with orbs and powers)."""
    object1: str
    object2: str
    lon: float
    sign: int
    sign_name: str = ""
    listed_lon: Optional[float] = None
    span: Optional[float] = None
    aspects: Tuple[MidpointAspect, ...] = ()
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class ObjectInfluence(_Record):
    """An object's powers in the influence chart: by position, by its
    aspects and by its parallels, their total, each with its rank (1 the
    strongest), and the total's share of all powers in per cent."""
    index: int
    name: str
    position: float
    position_rank: int
    aspects: float
    aspects_rank: int
    parallels: float
    parallels_rank: int
    total: float
    total_rank: int
    percent: float
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class Power(_Record):
    """The power of a sign (number 1..12), a house (1..12), an element or a
    mode in the influence chart, its rank among the twelve (None for an
    element or mode) and its share of all powers in per cent."""
    number: int
    name: str
    power: float
    rank: Optional[int]
    percent: float
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class AspectBalance(_Record):
    """The powers of an object's aspects: harmony (trines and sextiles),
    tension (oppositions and squares, negative), their sum, conjunctions
    and all aspects."""
    name: str
    harmony: float
    tension: float
    sum: float
    conjunction: float
    total: float
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class Influences(_Record):
    """The influence chart (the program's ``-j0``): the objects' powers
    (ObjectInfluence, in the program's object order), the totals, the powers
    of the signs and houses (Power) with their elements and modes, and the
    aspect balance of each object (AspectBalance) and of all."""
    objects: Tuple[ObjectInfluence, ...]
    total: float
    position_total: float
    aspects_total: float
    parallels_total: float
    signs: Tuple[Power, ...]
    sign_elements: Tuple[Power, ...]
    sign_modes: Tuple[Power, ...]
    houses: Tuple[Power, ...]
    house_elements: Tuple[Power, ...]
    house_modes: Tuple[Power, ...]
    balance: Tuple[AspectBalance, ...]
    balance_total: Optional[AspectBalance]
    data: Optional[Dict[str, Any]] = _record_field()

    def __getitem__(self, name: str) -> ObjectInfluence:
        for o in self.objects:
            if o.name == name:
                return o
        raise KeyError(name)

    def __repr__(self) -> str:
        strongest = sorted(self.objects, key=lambda o: o.total_rank)[:3]
        return "Influences(%s, ... total %.1f)" % (
            ", ".join("%s %.1f%%" % (o.name, o.percent) for o in strongest), self.total)


@_dataclass(frozen=True)
class PartAspect(_Record):
    """An aspect of an object to an Arabic part: the object, the aspect's
    name and the orb in degrees (the distance less the aspect's angle)."""
    object: str
    aspect: str
    orb: float
    data: Optional[Dict[str, Any]] = _record_field()


@_dataclass(frozen=True)
class ArabicPart(_Record):
    """An Arabic part as the program lists it (``-P``): its number (1..177)
    and name, its longitude in degrees, sign and house, its formula (the
    first term plus the second less the third), whether the formula reverses
    for a chart cast at night, its kind (``"event"``, ``"commodity"``,
    ``"horary"`` or None) and the aspects of objects to it."""
    number: int
    name: str
    lon: float
    sign: int
    sign_name: str
    house: int
    formula: str
    reverses_at_night: bool
    kind: Optional[str]
    aspects: Tuple[PartAspect, ...]
    data: Optional[Dict[str, Any]] = _record_field()


def _term_text(term: Dict[str, Any]) -> str:
    if "object" in term:
        return term["object"]["name"] if term["object"] else "?"
    if "part" in term:
        return term["name"]
    if "cusp" in term:
        return "cusp %d%s" % (term["cusp"], " + %g" % term["addDeg"] if "addDeg" in term else "")
    if "rulerOfCusp" in term:
        return "ruler of cusp %d" % term["rulerOfCusp"]
    if "cuspOfHouseOf" in term:
        return "cusp of the house of %s" % term["cuspOfHouseOf"]["name"]
    if "rulerOfCuspOfHouseOf" in term:
        return "ruler of the cusp of the house of %s" % term["rulerOfCuspOfHouseOf"]["name"]
    if "rulerOfSignOf" in term:
        return "ruler of the sign of %s" % term["rulerOfSignOf"]["name"]
    return "%g" % term.get("longitudeDeg", 0)


def _arabic_part(p: Dict[str, Any]) -> ArabicPart:
    t1, t2, t3 = (_term_text(t) for t in p["terms"])
    return ArabicPart(p["number"], p["name"], p["longitudeDeg"], p["sign"], p["signName"],
                      p["house"], "%s + %s - %s" % (t1, t2, t3), p["reversesAtNight"], p["kind"],
                      tuple(PartAspect(a["object"]["name"], a["aspectName"], a["orbDeg"], a)
                            for a in p["aspects"]), p)


def _midpoint(m: Dict[str, Any]) -> Midpoint:
    return Midpoint(m["object1"]["name"], m["object2"]["name"], m["longitudeDeg"], m["sign"],
                    m["signName"], m["listedDeg"], m["spanDeg"],
                    tuple(MidpointAspect(a["object"]["name"], a["aspectName"], a["orbDeg"],
                                         a["power"], a) for a in m["aspects"]), m)


_ORDINAL = {1: "st", 2: "nd", 3: "rd"}


def _powers(table: Optional[Dict[str, Any]], houses: bool
            ) -> Tuple[Tuple[Power, ...], Tuple[Power, ...], Tuple[Power, ...]]:
    if not table:
        return (), (), ()
    twelve = tuple(
        Power(e["house"], "%d%s" % (e["house"], _ORDINAL.get(e["house"], "th")),
              e["power"], e["rank"], e["percent"], e) if houses else
        Power(e["sign"], e["signName"], e["power"], e["rank"], e["percent"], e)
        for e in table["powers"])
    shares = lambda key: tuple(Power(k + 1, e["name"], e["power"], None, e["percent"], e)
                               for k, e in enumerate(table[key]))
    return twelve, shares("elements"), shares("modes")


def _balance(b: Dict[str, Any], name: str) -> AspectBalance:
    return AspectBalance(name, b["harmony"], b["tension"], b["sum"], b["conjunction"], b["total"],
                         b)


def _influences(i: Dict[str, Any]) -> Influences:
    objects = tuple(ObjectInfluence(o["index"], o["name"], o["position"], o["positionRank"],
                                    o["aspects"], o["aspectsRank"], o["parallels"],
                                    o["parallelsRank"], o["total"], o["totalRank"], o["percent"], o)
                    for o in i["objects"])
    signs = _powers(i.get("signs"), False)
    houses = _powers(i.get("houses"), True)
    balance = i.get("aspectBalance") or {}
    return Influences(objects, i["total"], i["positionTotal"], i["aspectsTotal"],
                      i["parallelsTotal"], signs[0], signs[1], signs[2], houses[0], houses[1],
                      houses[2], tuple(_balance(b, b["name"]) for b in balance.get("objects", [])),
                      _balance(balance["total"], "Total") if balance else None, i)


@_dataclass(frozen=True)
class Event:
    """One event of a search: its kind (``"aspect"``, ``"sign"``,
    ``"station"``, ``"rises"``, ...), the moment in UTC, the Julian day (UT) and
    the program's JSON record of it in ``data``."""
    search: str
    kind: str
    time: _dt.datetime
    julian_day: float
    data: Dict[str, Any]

    def __repr__(self) -> str:
        return "Event(%s %s %s)" % (self.search, self.kind, self.time.isoformat())


_HEADER = _struct.Struct("<2id12d")
_OBJECT = _struct.Struct("<4i3d24s16s")


def _decode_objects(raw: bytes) -> List[ChartObject]:
    return _zenotar.chart_objects(raw, ChartObject)


class Chart:
    """A cast chart. It holds the cast's bytes; ``objects`` are its
    ChartObjects (made when first read), ``cusps`` the twelve
    house cusps in degrees, ``to_dict()`` the document ``zenotar --json``
    prints for the same chart. The methods give its aspects, midpoints,
    influences, Arabic parts, text charts and pictures."""

    __slots__ = ("_word_list", "_raw", "_text", "_dict", "_objects", "_cast_by")

    def __init__(self, words: Optional[List[str]], raw: Optional[bytes] = None,
                 text: Optional[bytes] = None,
                 cast_by: Optional[Tuple[_Numbers, Sequence[str], Sequence[str]]] = None):
        # A chart cast by numbers keeps them (cast_by: the numbers, the label
        # words and the option words) and makes its words when asked.
        self._word_list = words
        self._raw = raw
        self._text = text
        self._dict: Optional[Dict[str, Any]] = None
        self._objects: Optional[List[ChartObject]] = None
        self._cast_by = cast_by

    @property
    def _words(self) -> List[str]:
        if self._word_list is None:
            assert self._cast_by is not None
            numbers, labels, options = self._cast_by
            self._word_list = _words_of(numbers) + list(labels) + list(options)
        return self._word_list

    @property
    def words(self) -> List[str]:
        """The program's switches that cast this chart."""
        return list(self._words)

    def _json_text(self) -> bytes:
        if self._text is None:
            self._text = _run(self._words + ["--json"])
        return self._text

    def _document(self) -> Dict[str, Any]:
        if self._dict is None:
            self._dict = _json.loads(self._json_text())
        return self._dict

    def to_dict(self) -> Dict[str, Any]:
        """The chart as the program's JSON document (a new dict each call)."""
        return _json.loads(self._json_text())

    def to_json(self) -> str:
        """The chart as the program's JSON text."""
        return self._json_text().decode("utf-8")

    @property
    def info(self) -> Dict[str, Any]:
        """The chart's data: date, clock time, zone, place, Julian day."""
        return dict(self._document()["chart"])

    @property
    def julian_day(self) -> float:
        """The chart's moment as a Julian day (UT)."""
        if self._raw is not None:
            return _HEADER.unpack_from(self._raw)[2]
        return float(self._document()["chart"]["julianDayUt"])

    @property
    def objects(self) -> List[ChartObject]:
        """The chart's objects in the program's order, made from the cast's
        bytes when first asked for (a new list each call)."""
        if self._objects is None:
            if self._raw is not None:
                self._objects = _decode_objects(self._raw)
            else:
                self._objects = [
                    ChartObject(o["index"], o["name"], o["longitudeDeg"], o["latitudeDeg"],
                                o["velocityDegPerDay"], o["house"], o["sign"], o["signName"],
                                o["retrograde"])
                    for o in self._document()["objects"]]
        return list(self._objects)

    def __getitem__(self, name: str) -> ChartObject:
        for o in self.objects:
            if o.name == name:
                return o
        raise KeyError(name)

    @property
    def cusps(self) -> Tuple[float, ...]:
        """The twelve house cusps, degrees of longitude, house 1 first."""
        if self._raw is not None:
            return _HEADER.unpack_from(self._raw)[3:]
        return tuple(self._document()["houses"]["cuspsDeg"])

    @property
    def house_system(self) -> str:
        """The name of the chart's house system."""
        return str(self._document()["houses"]["systemName"])

    @property
    def house_system_number(self) -> int:
        """The program's number of the chart's house system (HOUSE_SYSTEMS)."""
        if self._raw is not None:
            return int(_HEADER.unpack_from(self._raw)[1])
        return int(self._document()["houses"]["system"])

    def aspects(self) -> List[Aspect]:
        """The aspects among the chart's objects, strongest first, with their
        orbs and powers."""
        document = _json.loads(_run(self._words + ["--json", "-a"]))
        return [Aspect(a["object1"]["name"], a["object2"]["name"], a["aspectName"],
                       a["orbDeg"], a["applying"], a["power"]) for a in document["aspects"]]

    def _section(self, switch: str, key: str) -> Any:
        return _json.loads(_run(self._words + ["--json", switch]))[key]

    def midpoints(self) -> List[Midpoint]:
        """The midpoints of every pair of the chart's objects along the
        shorter arc, in the zodiac order of the program's midpoint list
        (``-m``), each with the aspects that objects make to it (``-ma``)
        and their orbs and powers."""
        return [_midpoint(m) for m in self._section("-m", "midpoints")]

    def text(self, *switches: str) -> str:
        """A text chart of this chart, as the program prints it: ``text()``
        the position listing, ``text("-w")`` the wheel, ``text("-g")`` the
        grid, ``text("-m")`` the midpoints with their aspects, ``text("-Z")``
        the horizon, and so on."""
        return _run(self._words + list(switches)).decode("utf-8", "replace")

    def influences(self) -> Influences:
        """The influence chart (the program's ``-j0``): the powers of the
        objects, signs and houses and the aspect balance, as Influences
        (``text("-j0")`` is the chart's text)."""
        return _influences(self._section("-j0", "influences"))

    def arabic_parts(self) -> List[ArabicPart]:
        """The Arabic parts the program lists (``-P``) with their positions,
        formulas and the aspects to them, in its order (``text("-P")`` is the
        listing's text)."""
        return [_arabic_part(p) for p in self._section("-P", "arabicParts")]

    def draw(self, path: str, *, theme: Optional[str] = "light", kind: str = "wheel",
             size: Optional[Tuple[int, int]] = None, switches: Sequence[str] = ()) -> str:
        """Draws the chart into the file path and returns path. With a theme
        (``"light"``, ``"dark"``, ``"contrast"``) the anti-aliased picture goes
        to a ``.png``, ``.svg`` or ``.pdf`` file; with ``theme=None`` the
        program's own back ends write the picture the file's ending names
        (``.bmp``, ``.png``, ``.svg``, ``.ps``, ``.wmf`` ...). kind is
        ``"wheel"``, ``"grid"`` or ``"astro-graph"``. OSError when the file
        cannot be written."""
        words = self._words + ["-X"]
        words += {"wheel": [], "grid": ["-g"], "astro-graph": ["-L"]}[kind]
        if theme:
            words += ["--theme", theme]
        if size:
            words += ["-Xw", str(size[0]), str(size[1])]
        words += list(switches) + ["-Xo", _os.fspath(path)]
        _run(words)
        return _os.fspath(path)

    def __repr__(self) -> str:
        info = self._document()["chart"]
        return "<Chart %d/%d/%d %.4fh zone %+.2f lon %.4fW lat %.4fN>" % (
            info["month"], info["day"], info["year"], info["timeHours"], info["zoneHoursWest"],
            info["longitudeDegWest"], info["latitudeDegNorth"])


def cast(when: Moment, *, lon: Optional[float] = None, lat: Optional[float] = None,
         place: str = "", name: str = "",
         houses: str = "placidus", zodiac: str = "tropical", cusps: bool = False,
         uranians: bool = False, stars: bool = False, ephemeris_files: bool = True,
         switches: Sequence[str] = ()) -> Chart:
    """Casts the chart of the moment ``when`` (a datetime with tzinfo, or an
    ISO 8601 string with its UTC offset) at longitude ``lon`` (east positive)
    and latitude ``lat`` (north positive), degrees, or without them at the
    gazetteer's ``place`` (``"Paris, FR"``).

    At a place of the gazetteer ``when`` may also be a naive datetime or an
    ISO string without offset: the clock time of the place, whose zone is
    the gazetteer's tz database name for it (``"Europe/Paris"``) read with
    Python's zoneinfo. A clock time that a change of the clocks skips moves
    on past the jump, one that it repeats is the standard time, as the
    program's ``--place`` and ``--at`` read them. A moment with its own
    offset or tzinfo keeps it. A tzinfo that tells its daylight saving time
    (zoneinfo) gives the chart the standard zone and the daylight hours
    apart.

    place and name are otherwise the chart's labels; houses a name of HOUSE_SYSTEMS;
    zodiac ``"tropical"`` or a sidereal zodiac's name (``"lahiri"``); cusps,
    uranians and stars add those objects; ephemeris_files False uses the
    program's own formulas; switches are further switches of the program
    (``["-A", "5"]``). ValueError for bad input with the program's message."""
    if lon is not None and lat is not None and not switches:
        # A moment of the usual forms, a place by its coordinates and the
        # options of a cast before: the module reads the moment and casts
        # with the interpreter's lock held the least; any other (or a chart
        # the engine refuses) takes the way below.
        try:
            options = _OPTIONS_OF.get((houses, zodiac, cusps, uranians, stars, ephemeris_files))
        except TypeError:
            options = None
        if options is not None:
            made = _cast_moment(when, lon, lat, options)
            if made is not None:
                return Chart(None, made[0], None,
                             (made[1], ("-zi", name, place) if name or place else (), options))
    return _cast(when, lon, lat, place, name, houses, zodiac, cusps, uranians, stars,
                 ephemeris_files, switches)


_cast_moment = _zenotar.cast_moment


def _cast(when: Moment, lon: Optional[float], lat: Optional[float], place: str, name: str,
          houses: str, zodiac: str, cusps: bool, uranians: bool, stars: bool,
          ephemeris_files: bool, switches: Sequence[str]) -> Chart:
    if lon is None or lat is None:
        if lon is not None or lat is not None or not place:
            raise ValueError("A chart needs both lon and lat, or a place to look up.")
        # The gazetteer's best match gives the coordinates, and its zone the
        # offset of a moment that has none.
        found = _json.loads(_run(["--places", place, "--json"]))
        # As --place takes it: the place of the name, or the most populous of
        # the places whose names it starts; near names are no match.
        if found.get("match") not in ("exact", "prefix") or not found.get("places"):
            raise ValueError("No place of the gazetteer is named %r." % (place,))
        best = found["places"][0]
        lon, lat = best["longitudeDegEast"], best["latitudeDegNorth"]
        labels: Sequence[str] = ("-zi", name, place)
        moment = _moment(when, best.get("zone") or None)
    else:
        labels = ("-zi", name, place) if name or place else ()
        moment = _moment(when)
    numbers = _numbers(moment, lon, lat)
    options = _cast_options(houses, zodiac, cusps, uranians, stars, ephemeris_files)
    if len(_OPTIONS_OF) < 64:
        _OPTIONS_OF[(houses, zodiac, cusps, uranians, stars, ephemeris_files)] = options
    if not switches:
        # Cast by numbers: the same chart as the words, which the chart makes
        # when it needs them. A refused chart is cast from its words again
        # for the program's own message about them.
        try:
            return Chart(None, _zenotar.cast_at(*numbers, options), None,
                         (numbers, labels, options))
        except ValueError:
            pass
    words = _words_of(numbers) + list(labels) + list(options) + [str(w) for w in switches]
    raw, _warnings = _zenotar.cast(words + ["--jobs", "1"])
    return Chart(words, raw)


def cast_many(charts: Sequence[Tuple[Moment, float, float]], *, houses: str = "placidus",
              zodiac: str = "tropical", cusps: bool = False, uranians: bool = False,
              stars: bool = False, ephemeris_files: bool = True,
              switches: Sequence[str] = ()) -> List[Chart]:
    """Casts many charts, (when, lon, lat) each, with the same options, in one
    call that keeps the interpreter's lock released while it casts: the way to
    cast in bulk from several threads. ValueError for the first bad chart."""
    options = _option_words(houses, zodiac, cusps, uranians, stars, ephemeris_files, switches)
    words = [_chart_words(when, lon, lat) + options for when, lon, lat in charts]
    raws = _zenotar.cast_many([w + ["--jobs", "1"] for w in words])
    return [Chart(w, raw) for w, raw in zip(words, raws)]


def _chart_file(directory: str, chart: Chart, number: int) -> str:
    path = _os.path.join(directory, "chart%d.dat" % number)
    words = chart._words
    count = _chart_word_count(words)
    with open(path, "w", encoding="utf-8") as f:
        f.write("@0102\n")
        f.write(" ".join(w if w and " " not in w and '"' not in w else
                         '"%s"' % w.replace('"', '""') for w in words[:count]) + "\n")
        rest = words[count:]
        if rest[:1] == ["-zi"]:
            f.write('-zi "%s" "%s"\n' % (rest[1].replace('"', '""'), rest[2].replace('"', '""')))
    return path


def relate(first: Chart, second: Chart, kind: str = "synastry", *,
           weights: Optional[Tuple[int, int]] = None, switches: Sequence[str] = ()) -> Chart:
    """The relationship chart of kind (a name of RELATIONSHIPS) of two
    charts: ``synastry`` the second chart's objects in the first's houses,
    ``composite`` and ``midpoint`` one chart between them (weights: the two
    charts' shares), ``comparison``, ``transits`` and ``progressions`` both
    charts kept apart (``to_dict()["relationship"]`` holds both and the
    aspects between them). The options of the result are those of the first
    chart."""
    if kind not in RELATIONSHIPS:
        raise ValueError("The relationship %r is none of %s." % (kind, ", ".join(RELATIONSHIPS)))
    switch = RELATIONSHIPS[kind]
    with _tempfile.TemporaryDirectory(prefix="zenotar-") as directory:
        a = _chart_file(directory, first, 1)
        b = _chart_file(directory, second, 2)
        words = [switch + ("0" if weights else ""), a, b]
        if weights:
            if kind not in ("composite", "midpoint"):
                raise ValueError("Weights go with the composite and midpoint charts only.")
            words += [str(weights[0]), str(weights[1])]
        options = first._words[_chart_word_count(first._words):]
        if options[:1] == ["-zi"]:
            options = options[3:]
        words += list(options) + list(switches)
        text = _run(words + ["--json"])
        # The chart files are gone after this call: the result keeps its
        # document, and text charts of it are cast from copies of the words.
        return _RelatedChart(words, text, first, second)


class _RelatedChart(Chart):
    """A relationship chart: its text and pictures are made from the two
    charts again."""

    __slots__ = ("_first", "_second")

    def __init__(self, words: List[str], text: bytes, first: Chart, second: Chart):
        super().__init__(words, None, text)
        self._first = first
        self._second = second

    def _with_files(self, extra: List[str]) -> bytes:
        with _tempfile.TemporaryDirectory(prefix="zenotar-") as directory:
            words = list(self._words)
            words[1] = _chart_file(directory, self._first, 1)
            words[2] = _chart_file(directory, self._second, 2)
            return _run(words + extra)

    def aspects(self) -> List[Aspect]:
        document = _json.loads(self._with_files(["--json", "-a"]))
        listed = document.get("aspects") or document.get("relationship", {}).get("aspects", [])
        return [Aspect(a["object1"]["name"], a["object2"]["name"], a["aspectName"],
                       a["orbDeg"], a["applying"], a["power"]) for a in listed]

    def text(self, *switches: str) -> str:
        return self._with_files(list(switches)).decode("utf-8", "replace")

    def midpoints(self) -> List[Midpoint]:
        """The midpoints of every pair of the chart's objects along the
        shorter arc, in the program's object order (without aspects: the
        program lists a relationship's midpoints between the two charts)."""
        result = []
        objects = self.objects
        for i, a in enumerate(objects):
            for b in objects[i + 1:]:
                arc = (b.lon - a.lon) % 360.0
                middle = (a.lon + arc / 2.0) if arc <= 180.0 else (b.lon + (360.0 - arc) / 2.0)
                middle %= 360.0
                result.append(Midpoint(a.name, b.name, middle, int(middle // 30.0) + 1))
        return result

    def influences(self) -> Influences:
        raise ValueError("The influences are those of a single chart: "
                         "text(\"-j0\") shows the relationship's.")

    def arabic_parts(self) -> List[ArabicPart]:
        raise ValueError("The Arabic parts are those of a single chart: "
                         "text(\"-P\") shows the relationship's.")

    def draw(self, path: str, *, theme: Optional[str] = "light", kind: str = "wheel",
             size: Optional[Tuple[int, int]] = None, switches: Sequence[str] = ()) -> str:
        extra = ["-X"] + {"wheel": [], "grid": ["-g"], "astro-graph": ["-L"]}[kind]
        if theme:
            extra += ["--theme", theme]
        if size:
            extra += ["-Xw", str(size[0]), str(size[1])]
        self._with_files(extra + list(switches) + ["-Xo", _os.fspath(path)])
        return _os.fspath(path)


def _events(words: List[str]) -> List[Event]:
    listed = _json.loads(_run(words + ["--json"]))
    result = []
    for e in listed:
        stamp = _dt.datetime.strptime(e["timeUt"], "%Y-%m-%dT%H:%M:%SZ").replace(
            tzinfo=_dt.timezone.utc) if e.get("timeUt") else None
        result.append(Event(e.get("search", ""), e.get("kind", ""), stamp, e.get("julianDayUt"), e))
    return result


def _months(year: int, month: int, months: int) -> Iterator[Tuple[int, int]]:
    if months < 1:
        raise ValueError("A search takes at least one month, not %d." % months)
    for k in range(months):
        y, m = divmod(month - 1 + k, 12)
        yield year + y, m + 1


def day_events(chart: Chart, year: int, month: int = 1, months: int = 12, *,
               exact: bool = False, switches: Sequence[str] = ()) -> Iterator[Event]:
    """The daily search (``-dm``) over months months from month/year: the
    aspects between the moving objects, sign changes and stations, each event
    once, in time order. A lazy iterator: each month is searched as the
    iteration reaches it. exact moves every event to its moment to the
    second (``--exact``)."""
    extra = (["--exact"] if exact else []) + list(switches)
    for y, m in _months(year, month, months):
        yield from _events(chart._words + ["-zd", "1", "-zm", str(m), "-zy", str(y), "-dm"] + extra)


def _transit_like(chart: Chart, switch: str, year: int, month: int, months: int,
                  exact: bool, switches: Sequence[str]) -> Iterator[Event]:
    extra = (["--exact"] if exact else []) + list(switches)
    for y, m in _months(year, month, months):
        yield from _events(chart._words + [switch, str(m), str(y)] + extra)


def transits(natal: Chart, year: int, month: int = 1, months: int = 12, *,
             exact: bool = False, switches: Sequence[str] = ()) -> Iterator[Event]:
    """The transits to the natal chart (``-t``), month by month from
    month/year, lazily. The transiting charts are cast at the program's
    default place and zone."""
    return _transit_like(natal, "-t", year, month, months, exact, switches)


def progressions(natal: Chart, year: int, month: int = 1, months: int = 12, *,
                 exact: bool = False, solar_arc: bool = False,
                 switches: Sequence[str] = ()) -> Iterator[Event]:
    """The progressed chart's aspects to the natal chart (``-tp``, with
    solar_arc ``-tp0``), month by month, lazily."""
    return _transit_like(natal, "-tp0" if solar_arc else "-tp", year, month, months, exact, switches)


def returns(natal: Chart, year: int, month: int = 1, months: int = 12, *,
            exact: bool = False, switches: Sequence[str] = ()) -> Iterator[Event]:
    """Returns (``-tr``): each object's conjunction with its natal place,
    month by month, lazily."""
    return _transit_like(natal, "-tr", year, month, months, exact, switches)


def horizon_events(chart: Chart, *, days: int = 1, exact: bool = False,
                   switches: Sequence[str] = ()) -> Iterator[Event]:
    """Risings, culminations, settings and lower culminations (``-Zd``) of
    the chart's day and the days after it, a day at a time, lazily."""
    extra = (["--exact"] if exact else []) + list(switches)
    info = chart.info
    start = _dt.date(info["year"], info["month"], info["day"])
    for k in range(days):
        d = start + _dt.timedelta(days=k)
        yield from _events(chart._words + ["-zd", "1", "-zm", str(d.month), "-zd", str(d.day),
                                           "-zy", str(d.year), "-Zd"] + extra)


def ephemeris(chart: Chart, year: int, month: int = 1, months: int = 1, *,
              switches: Sequence[str] = ()) -> Iterator[Event]:
    """The ephemeris (``-E``): the objects' positions at the chart's clock
    time on each day, month by month, lazily; each Event's ``data["objects"]``
    holds the day's positions."""
    for y, m in _months(year, month, months):
        yield from _events(chart._words + ["-zd", "1", "-zm", str(m), "-zy", str(y), "-E"] + list(switches))

"""Type stubs of the zenotar package: Zenotar's charts from Python."""

import datetime
from typing import Any, Dict, Iterator, List, NamedTuple, Optional, Sequence, Tuple, Union

Moment = Union[datetime.datetime, str]

version: str
HOUSE_SYSTEMS: Dict[str, int]
RELATIONSHIPS: Dict[str, str]

def run(*words: str) -> str:
    """Runs the program once with the switches words and returns what it printed."""
    ...

def set_engine_limit(limit: int) -> None:
    """Sets the most engines that calls from several threads run on at once."""
    ...

class ChartObject(NamedTuple):
    """One object of a chart: longitude, latitude (degrees), speed (degrees a day), house, sign.
    An immutable named tuple."""
    index: int
    name: str
    lon: float
    lat: Optional[float]
    speed: Optional[float]
    house: int
    sign: int
    sign_name: str
    retrograde: bool

class Aspect:
    """An aspect between two objects with its orb (degrees), applying or not, and power."""
    object1: str
    object2: str
    aspect: str
    orb: float
    applying: bool
    power: float
    def __init__(self, object1: str, object2: str, aspect: str, orb: float, applying: bool,
                 power: float) -> None: ...

class MidpointAspect:
    """An aspect of an object to a midpoint: orb (degrees, whole minutes) and power."""
    object: str
    aspect: str
    orb: float
    power: float
    data: Optional[Dict[str, Any]]
    def __init__(self, object: str, aspect: str, orb: float, power: float,
                 data: Optional[Dict[str, Any]] = ...) -> None: ...
    def to_dict(self) -> Dict[str, Any]: ...

class Midpoint:
    """The midpoint of two objects along the shorter arc (degrees), its sign, span and the
    aspects to it with their orbs and powers."""
    object1: str
    object2: str
    lon: float
    sign: int
    sign_name: str
    listed_lon: Optional[float]
    span: Optional[float]
    aspects: Tuple[MidpointAspect, ...]
    data: Optional[Dict[str, Any]]
    def __init__(self, object1: str, object2: str, lon: float, sign: int, sign_name: str = ...,
                 listed_lon: Optional[float] = ..., span: Optional[float] = ...,
                 aspects: Tuple[MidpointAspect, ...] = ...,
                 data: Optional[Dict[str, Any]] = ...) -> None: ...
    def to_dict(self) -> Dict[str, Any]:
        """The program's JSON record of the midpoint."""
        ...

class ObjectInfluence:
    """An object's powers by position, aspects and parallels, their total, ranks, share."""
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
    data: Optional[Dict[str, Any]]
    def to_dict(self) -> Dict[str, Any]: ...

class Power:
    """The power of a sign, house, element or mode, its rank and share in per cent."""
    number: int
    name: str
    power: float
    rank: Optional[int]
    percent: float
    data: Optional[Dict[str, Any]]
    def to_dict(self) -> Dict[str, Any]: ...

class AspectBalance:
    """The powers of an object's aspects: harmony, tension, sum, conjunctions, all."""
    name: str
    harmony: float
    tension: float
    sum: float
    conjunction: float
    total: float
    data: Optional[Dict[str, Any]]
    def to_dict(self) -> Dict[str, Any]: ...

class Influences:
    """The influence chart (-j0): object powers, sign and house powers, aspect balance."""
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
    data: Optional[Dict[str, Any]]
    def __getitem__(self, name: str) -> ObjectInfluence: ...
    def to_dict(self) -> Dict[str, Any]:
        """The program's JSON record of the influence chart."""
        ...

class PartAspect:
    """An aspect of an object to an Arabic part and its orb (degrees)."""
    object: str
    aspect: str
    orb: float
    data: Optional[Dict[str, Any]]
    def to_dict(self) -> Dict[str, Any]: ...

class ArabicPart:
    """An Arabic part: number, name, longitude, sign, house, formula, kind, aspects."""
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
    data: Optional[Dict[str, Any]]
    def to_dict(self) -> Dict[str, Any]:
        """The program's JSON record of the part."""
        ...

class Event:
    """One event of a search: kind, moment (UTC), Julian day (UT) and the program's record."""
    search: str
    kind: str
    time: datetime.datetime
    julian_day: float
    data: Dict[str, Any]
    def __init__(self, search: str, kind: str, time: datetime.datetime, julian_day: float,
                 data: Dict[str, Any]) -> None: ...

class Chart:
    """A cast chart: objects, the twelve cusps, to_dict() as zenotar --json prints it."""
    @property
    def words(self) -> List[str]:
        """The program's switches that cast this chart."""
        ...
    def to_dict(self) -> Dict[str, Any]:
        """The chart as the program's JSON document."""
        ...
    def to_json(self) -> str:
        """The chart as the program's JSON text."""
        ...
    @property
    def info(self) -> Dict[str, Any]:
        """The chart's data: date, clock time, zone, place, Julian day."""
        ...
    @property
    def objects(self) -> List[ChartObject]:
        """The chart's objects in the program's order."""
        ...
    def __getitem__(self, name: str) -> ChartObject: ...
    @property
    def julian_day(self) -> float:
        """The chart's moment as a Julian day (UT)."""
        ...
    @property
    def house_system_number(self) -> int:
        """The program's number of the chart's house system."""
        ...
    @property
    def cusps(self) -> Tuple[float, ...]:
        """The twelve house cusps in degrees."""
        ...
    @property
    def house_system(self) -> str:
        """The name of the chart's house system."""
        ...
    def aspects(self) -> List[Aspect]:
        """The aspects, strongest first, with orbs and powers."""
        ...
    def midpoints(self) -> List[Midpoint]:
        """The midpoints of every pair of objects with the aspects to them (-m, -ma)."""
        ...
    def text(self, *switches: str) -> str:
        """A text chart of this chart as the program prints it."""
        ...
    def influences(self) -> Influences:
        """The influence chart (-j0) as Influences."""
        ...
    def arabic_parts(self) -> List[ArabicPart]:
        """The Arabic parts (-P) with their positions, formulas and aspects."""
        ...
    def draw(self, path: str, *, theme: Optional[str] = ..., kind: str = ...,
             size: Optional[Tuple[int, int]] = ..., switches: Sequence[str] = ...) -> str:
        """Draws the chart into a file (PNG, SVG, PDF themed; the back ends' files otherwise)."""
        ...

def cast(when: Moment, *, lon: Optional[float] = ..., lat: Optional[float] = ...,
         place: str = ..., name: str = ...,
         houses: str = ..., zodiac: str = ..., cusps: bool = ..., uranians: bool = ...,
         stars: bool = ..., ephemeris_files: bool = ...,
         switches: Sequence[str] = ...) -> Chart:
    """Casts the chart of a moment at a place (lon east, lat north positive, degrees), or at
    the gazetteer's place, where a moment without offset is the place's clock time (its tz
    database zone read with zoneinfo)."""
    ...

def cast_many(charts: Sequence[Tuple[Moment, float, float]], *, houses: str = ...,
              zodiac: str = ..., cusps: bool = ..., uranians: bool = ..., stars: bool = ...,
              ephemeris_files: bool = ..., switches: Sequence[str] = ...) -> List[Chart]:
    """Casts many (when, lon, lat) charts in one call, the interpreter's lock released."""
    ...

def relate(first: Chart, second: Chart, kind: str = ..., *,
           weights: Optional[Tuple[int, int]] = ..., switches: Sequence[str] = ...) -> Chart:
    """The relationship chart of two charts."""
    ...

def day_events(chart: Chart, year: int, month: int = ..., months: int = ..., *,
               exact: bool = ..., switches: Sequence[str] = ...) -> Iterator[Event]:
    """The daily search, month by month, lazily."""
    ...

def transits(natal: Chart, year: int, month: int = ..., months: int = ..., *,
             exact: bool = ..., switches: Sequence[str] = ...) -> Iterator[Event]:
    """The transits to a natal chart, month by month, lazily."""
    ...

def progressions(natal: Chart, year: int, month: int = ..., months: int = ..., *,
                 exact: bool = ..., solar_arc: bool = ...,
                 switches: Sequence[str] = ...) -> Iterator[Event]:
    """The progressed chart's aspects to the natal chart, lazily."""
    ...

def returns(natal: Chart, year: int, month: int = ..., months: int = ..., *,
            exact: bool = ..., switches: Sequence[str] = ...) -> Iterator[Event]:
    """The returns of the objects to their natal places, lazily."""
    ...

def horizon_events(chart: Chart, *, days: int = ..., exact: bool = ...,
                   switches: Sequence[str] = ...) -> Iterator[Event]:
    """Risings, culminations and settings of the chart's day and the days after it."""
    ...

def ephemeris(chart: Chart, year: int, month: int = ..., months: int = ..., *,
              switches: Sequence[str] = ...) -> Iterator[Event]:
    """The daily positions of the objects, month by month, lazily."""
    ...

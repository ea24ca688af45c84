"""Type stubs of the engine module of the zenotar package."""

from typing import Any, Dict, List, Optional, Sequence, Tuple

version: str

def run(words: List[str]) -> Dict[str, Any]:
    """Runs one pass of the program with the switches words: output (bytes), warnings,
    notices, end. ValueError or OSError with the program's message."""
    ...

def cast(words: List[str]) -> Tuple[bytes, List[str]]:
    """Casts the single chart of words: its bytes and the warnings."""
    ...

def cast_at(month: int, day: int, year: int, clock_hours: float, daylight_hours: float,
            zone_hours_west: float,
            lon_deg_west: float, lat_deg_north: float, options: Sequence[str]) -> bytes:
    """Casts the chart of a moment given by numbers with the switches options: its bytes.
    Casts in a row with the same options read them once."""
    ...

def cast_moment(when: Any, lon: float, lat: float, options: Tuple[str, ...]
                ) -> Optional[Tuple[bytes, Tuple[int, int, int, float, float, float, float, float]]]:
    """Casts the chart of an aware datetime or an ISO 8601 text with its offset (years
    after 1582) at lon east and lat north: its bytes and the numbers cast_at was given.
    None for a moment of another form or a chart the engine refuses."""
    ...

def chart_objects(raw: bytes, kind: type) -> List[Any]:
    """The objects of a chart's bytes as instances of the tuple type kind."""
    ...

def packed_word(value: float) -> str:
    """The program's packed D.MM word of a decimal value of degrees or hours."""
    ...

def cast_many(charts: List[List[str]]) -> List[bytes]:
    """Casts every chart of a list of word lists on one engine."""
    ...

def engines() -> Tuple[int, int]:
    """The engines loaded and the most that may be used: (loaded, limit)."""
    ...

def engine_calls() -> List[int]:
    """The number of calls each engine loaded has taken, in the order they were loaded."""
    ...

def set_engine_limit(limit: int) -> None:
    """Sets the most engines that calls from several threads run on at once."""
    ...

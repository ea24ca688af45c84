"""Type stubs of the engine module of the zenotar package."""

from typing import Any, Dict, List, Tuple

version: str

def run(words: List[str]) -> Dict[str, Any]:
    """Runs one pass of the program with the switches words: output (bytes), warnings,
    notices, end. ValueError or OSError with the program's message."""
    ...

def cast(words: List[str]) -> Tuple[bytes, List[str]]:
    """Casts the single chart of words: its bytes and the warnings."""
    ...

def cast_many(charts: List[List[str]]) -> List[bytes]:
    """Casts every chart of a list of word lists on one engine."""
    ...

def engines() -> Tuple[int, int]:
    """The engines loaded and the most that may be."""
    ...

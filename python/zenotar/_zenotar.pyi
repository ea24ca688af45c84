"""Type stubs of the engine module of the zenotar package."""

from typing import Any, Dict, List

version: str

def run(words: List[str]) -> Dict[str, Any]:
    """Runs one pass of the program with the switches words: output (bytes), warnings,
    notices, end. ValueError or OSError with the program's message."""
    ...

"""What the tests of the Python package share: the program built beside the
module, and a run of it in a directory of its own (no settings file)."""

import json
import os
import subprocess

import pytest

BINARY = os.environ.get("ZENOTAR_BINARY", "zenotar")
SOURCE_DIR = os.environ.get("ZENOTAR_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(__file__))))
BUILD_DIR = os.environ.get("ZENOTAR_BUILD_DIR", "")


def run_program(words, cwd):
    """The command line's status, standard output and standard error."""
    done = subprocess.run([BINARY] + list(words), cwd=cwd, capture_output=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


def program_json(words, cwd):
    status, out, err = run_program(list(words) + ["--json"], cwd)
    assert status == 0, err
    return json.loads(out)


@pytest.fixture
def workdir(tmp_path):
    """An empty directory: the program finds no zenotar.dat in it."""
    return str(tmp_path)

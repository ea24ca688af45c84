"""The package as users get it: installed by cmake --install under a prefix,
and the notebook example."""

import glob
import os
import subprocess
import sys

import pytest

from conftest import BUILD_DIR, SOURCE_DIR


@pytest.mark.skipif(not BUILD_DIR, reason="needs the build directory")
def test_cmake_install_puts_the_package_in_the_prefixs_python_path(tmp_path):
    cmake = os.environ.get("ZENOTAR_CMAKE_COMMAND", "cmake")
    subprocess.run([cmake, "--install", BUILD_DIR, "--prefix", str(tmp_path),
                    "--component", "python"], check=True, capture_output=True)
    site = glob.glob(str(tmp_path / "lib" / "python3*" / "*-packages"))
    assert len(site) == 1
    files = sorted(os.listdir(os.path.join(site[0], "zenotar")))
    assert {"__init__.py", "__init__.pyi", "py.typed", "_zenotar.pyi"} <= set(files)
    assert any(f.startswith("_zenotar.") and f.endswith(".so") for f in files)
    assert "libzenotar_engine.so" in files
    environment = dict(os.environ, PYTHONPATH=site[0])
    done = subprocess.run(
        [sys.executable, "-c", "import zenotar; print(zenotar.__file__); "
         "print(zenotar.cast('2000-01-01T12:00Z', lon=0, lat=51.5).objects[0].name)"],
        env=environment, capture_output=True, text=True, check=True)
    where, sun = done.stdout.split()
    assert where.startswith(site[0]) and sun == "Sun"


def test_the_notebook_example_runs(tmp_path):
    done = subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "examples",
                                                        "python_notebook.py"), str(tmp_path)],
                          capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    assert done.stderr == ""
    assert "transits in 2025" in done.stdout
    with open(tmp_path / "wheel.png", "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n"
    assert int.from_bytes(head[16:20], "big") == 600


def test_every_public_name_has_a_docstring():
    import zenotar
    for name in zenotar.__all__:
        value = getattr(zenotar, name)
        if callable(value):
            assert value.__doc__, name
    for cls in (zenotar.Chart,):
        for name, member in vars(cls).items():
            if not name.startswith("_"):
                assert getattr(member, "__doc__", None), name
    stub = os.path.join(os.path.dirname(zenotar.__file__), "__init__.pyi")
    text = open(stub).read()
    for name in zenotar.__all__:
        assert name in text, name

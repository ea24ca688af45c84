"""Bad input raises ValueError, files OSError, with the program's messages;
nothing is printed and the process goes on."""

import datetime

import pytest

import zenotar
from conftest import run_program

SEATTLE = dict(lon=-(122 + 20 / 60), lat=47.6)


@pytest.mark.parametrize("call,message", [
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", lon=-122.3, lat=95.0),
     "Value 95 passed to switch /a out of range."),
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", lon=200.0, lat=47.0),
     "Value -200 passed to switch /a out of range."),
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", lon=float("nan"), lat=47.0),
     "Value nan passed to switch /a out of range."),
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", switches=["-A", "40"], **SEATTLE),
     "Value 40 passed to switch /A out of range."),
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", switches=["--nosuch"], **SEATTLE), "--nosuch"),
    (lambda: zenotar.cast("1995-08-20T22:30-05:00", zodiac="nosuch", **SEATTLE), None),
    (lambda: zenotar.cast("1995-08-20T22:30", **SEATTLE), "has no time zone"),
    (lambda: zenotar.cast("20 August 1995", **SEATTLE), "no ISO 8601 date and time"),
    (lambda: zenotar.cast("1995-08-20T22:30Z", houses="nosuch", **SEATTLE), "house system"),
    (lambda: zenotar.run("-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47.6"),
     "Value 47 passed to switch /a out of range."),
])
def test_bad_input_raises_value_error(call, message, capfd):
    with pytest.raises(ValueError) as raised:
        call()
    if message:
        assert message in str(raised.value)
    out, err = capfd.readouterr()
    assert out == "" and err == ""


def test_the_message_is_the_command_lines(workdir):
    words = ["-qa", "8", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-A", "40"]
    status, out, err = run_program(words, workdir)
    assert status == 1
    with pytest.raises(ValueError) as raised:
        zenotar.run(*words)
    assert err.decode().strip() == "Zenotar: " + str(raised.value)


def test_files_raise_os_error(tmp_path, capfd):
    chart = zenotar.cast("1995-08-20T22:30-05:00", **SEATTLE)
    with pytest.raises(OSError) as raised:
        chart.draw(str(tmp_path / "no" / "such" / "dir" / "wheel.png"))
    assert "can not be created" in str(raised.value)
    with pytest.raises(OSError):
        zenotar.run("-i", str(tmp_path / "missing.dat"))
    assert capfd.readouterr() == ("", "")


def test_an_error_leaves_nothing_behind():
    """After a failed call the next one starts from the start-up state."""
    good = zenotar.cast("1995-08-20T22:30-05:00", **SEATTLE).to_dict()
    with pytest.raises(ValueError):
        zenotar.cast("1995-08-20T22:30-05:00", switches=["-c", "3", "-A", "99"], **SEATTLE)
    assert zenotar.cast("1995-08-20T22:30-05:00", **SEATTLE).to_dict() == good


def test_a_themed_picture_leaves_the_next_one_classic(tmp_path):
    chart = zenotar.cast("1995-08-20T22:30-05:00", **SEATTLE)
    chart.draw(str(tmp_path / "wheel.png"), theme="dark")
    # A BMP is the classic look's: the theme of the pass before is gone.
    chart.draw(str(tmp_path / "wheel.bmp"), theme=None)
    assert (tmp_path / "wheel.bmp").read_bytes()[:2] == b"BM"


def test_a_help_listing_ends_its_pass_only():
    assert "/qa <month>" in zenotar.run("-H")
    assert zenotar.cast(datetime.datetime(2000, 1, 1, tzinfo=datetime.timezone.utc),
                        lon=0.0, lat=51.5).objects

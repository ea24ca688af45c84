"""The HTTP server through a real client (http.client and raw sockets).

Run as: python3 http_api_test.py ZENOTAR_BINARY
Starts `zenotar serve` on a free loopback port and checks its answers
against the program run directly with the same chart on its command line.
"""
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

ZENOTAR = None


class Server:
    """`zenotar serve` on a port of its choosing, its log collected."""

    def __init__(self, *options):
        self.process = subprocess.Popen(
            [ZENOTAR, "serve", "--port", "0", *options],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            text=True)
        line = self.process.stderr.readline()
        match = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            raise RuntimeError("server did not start: " + line)
        self.port = int(match.group(1))

    def get(self, path, method="GET", body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, response.getheader("Content-Type"), data

    def raw(self, data):
        with socket.create_connection(("127.0.0.1", self.port), timeout=30) as s:
            s.sendall(data)
            s.shutdown(socket.SHUT_WR)
            chunks = []
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                chunks.append(chunk)
        return b"".join(chunks)

    def worker_ids(self):
        """The server's children (of any of its threads)."""
        ids = []
        for task in os.listdir("/proc/%d/task" % self.process.pid):
            try:
                with open("/proc/%d/task/%s/children" % (self.process.pid, task)) as f:
                    ids += [int(p) for p in f.read().split()]
            except FileNotFoundError:
                pass
        return sorted(ids)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        _, log = self.process.communicate(timeout=30)
        return self.process.returncode, log


def chart_query(**params):
    return "/api/chart?" + urllib.parse.urlencode(params)


def run_program(words):
    result = subprocess.run([ZENOTAR, *words], capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)


def assert_same_document(test, served, direct, where="document"):
    """Same keys, same strings and integers; reals within 1e-7 (the
    server gives degrees as decimals, the command line below as minutes,
    whose conversions round differently in the last bits)."""
    test.assertEqual(type(served), type(direct), where)
    if isinstance(direct, dict):
        test.assertEqual(sorted(served), sorted(direct), where)
        for key in direct:
            assert_same_document(test, served[key], direct[key], where + "." + key)
    elif isinstance(direct, list):
        test.assertEqual(len(served), len(direct), where)
        for i, (a, b) in enumerate(zip(served, direct)):
            assert_same_document(test, a, b, "%s[%d]" % (where, i))
    elif isinstance(direct, float):
        test.assertAlmostEqual(served, direct, delta=1e-7, msg=where)
    else:
        test.assertEqual(served, direct, where)


# Charts: the query, and the same chart as the program's own switches
# (zone hours west, places as degrees and minutes with W/E and N/S).
CHARTS = [
    ({"at": "1990-06-01T12:30:15+01:30", "lon": "2.35", "lat": "48.85"},
     ["-qa", "6", "1", "1990", "12:30:15", "-1:30", "2E21", "48N51"]),
    ({"at": "1969-07-20T20:17:00Z", "lon": "-122.5", "lat": "37.75", "name": "Ann"},
     ["-qa", "7", "20", "1969", "20:17", "0", "122W30", "37N45", "-zi", "Ann", ""]),
    ({"at": "2024-02-29T23:59:59-05:00", "lon": "-74", "lat": "40.7"},
     ["-qa", "2", "29", "2024", "23:59:59", "5", "74W00", "40N42"]),
    ({"at": "1900-01-01T00:00", "lon": "151.2", "lat": "-33.85"},
     ["-qa", "1", "1", "1900", "0:00", "0", "151E12", "33S51"]),
    ({"at": "2000-01-01T12:00:00", "lon": "0", "lat": "0"},
     ["-qa", "1", "1", "2000", "12:00", "0", "0E00", "0N00"]),
    ({"at": "1985-10-27T02:30:00", "tz": "Europe/Paris", "lon": "2.35", "lat": "48.85"},
     ["-qa", "10", "27", "1985", "2:30", "Europe/Paris", "2E21", "48N51"]),
    ({"at": "2010-03-20T06:00+0530", "lon": "77.2", "lat": "28.6"},
     ["-qa", "3", "20", "2010", "6:00", "-5:30", "77E12", "28N36"]),
]


class ChartApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server("--workers", "3")

    @classmethod
    def tearDownClass(cls):
        code, log = cls.server.stop()
        cls.log = log

    def test_charts_are_the_programs_json_documents(self):
        for params, words in CHARTS:
            with self.subTest(params=params):
                status, kind, body = self.server.get(chart_query(**params))
                self.assertEqual(status, 200, body)
                self.assertEqual(kind, "application/json")
                assert_same_document(self, json.loads(body), run_program(["--json", "-a", *words]))

    def test_a_place_of_the_gazetteer_is_the_programs_chart_there(self):
        cases = [
            ({"at": "1995-08-20T20:30", "place": "Seattle"},
             ["--place", "Seattle", "--at", "1995-08-20T20:30"]),
            ({"at": "1990-06-01T12:30:00Z", "place": "Sao Paulo", "name": "Ana"},
             ["-zi", "Ana", "", "--place", "Sao Paulo", "--at", "1990-06-01T12:30:00Z"]),
        ]
        for params, words in cases:
            with self.subTest(params=params):
                status, kind, body = self.server.get(chart_query(**params))
                self.assertEqual(status, 200, body)
                document = json.loads(body)
                assert_same_document(self, document, run_program(["--json", "-a", *words]))
        status, kind, body = self.server.get("/api/places?" + urllib.parse.urlencode({"q": "Paris"}))
        self.assertEqual(status, 200, body)
        self.assertEqual(json.loads(body), run_program(["--json", "--places", "Paris"]))
        for query, reason in [({"at": "1995-08-20T20:30", "place": "Seattle", "lon": "1", "lat": "2"},
                               "not both"),
                              ({"at": "1995-08-20T20:30", "place": "--at"}, "place must be"),
                              ({"at": "1995-08-20T20:30", "place": "a\tb"}, "place must be")]:
            with self.subTest(query=query):
                got, _, body = self.server.get(chart_query(**query))
                self.assertEqual(got, 400, body)
                self.assertIn(reason, json.loads(body)["error"])
        got, _, body = self.server.get("/api/places")
        self.assertEqual(got, 400, body)

    def test_relationship_charts_are_the_programs_on_two_chart_files(self):
        # mode, the switch the program reads the two chart files with.
        modes = [("synastry", "-r"), ("comparison", "-r0"), ("composite", "-rc"),
                 ("midpoint", "-rm"), ("transits", "-rt"), ("progressions", "-rp"),
                 ("difference", "-rd"), ("biorhythm", "-rb")]
        seattle = ({"at": "1995-08-20T20:30", "place": "Seattle", "name": "Ben"},
                   ["-zi", "Ben", "", "--place", "Seattle", "--at", "1995-08-20T20:30"])
        pairs = [(CHARTS[0], CHARTS[1]), (CHARTS[5], CHARTS[2]), (CHARTS[6], seattle)]
        with tempfile.TemporaryDirectory() as folder:
            for index, (first, second) in enumerate(pairs):
                files = []
                for which, (_, words) in enumerate((first, second)):
                    name = os.path.join(folder, "pair%d-%d.dat" % (index, which))
                    result = subprocess.run([ZENOTAR, *words, "-o", name],
                                            capture_output=True, timeout=60)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    files.append(name)
                params = dict(first[0])
                params.update({key + "2": value for key, value in second[0].items()})
                for mode, switch in modes:
                    with self.subTest(pair=index, mode=mode):
                        status, kind, body = self.server.get(
                            "/api/relationship?" + urllib.parse.urlencode(dict(params, mode=mode)))
                        self.assertEqual(status, 200, body)
                        self.assertEqual(kind, "application/json")
                        direct = run_program(["--json", "-a", switch, *files])
                        self.assertIn("relationship", direct)
                        assert_same_document(self, json.loads(body), direct)

    def test_relationship_refusals(self):
        first = {"at": "1990-06-01T12:00Z", "lon": "2", "lat": "48"}
        second = {"at2": "1969-07-20T20:17Z", "lon2": "-122.5", "lat2": "37.75"}
        cases = [
            (dict(first, **second), "missing parameter mode"),
            (dict(first, mode="wedding", **second), "mode must be"),
            (dict(first, mode="-o", **second), "mode must be"),
            (dict(first, mode="comparison"), "missing parameter at2"),
            (dict(first, mode="comparison", at2="1969-07-20T20:17Z"), "missing parameter lon2"),
            (dict(first, mode="composite", **dict(second, lat2="91")), "lat2 must be"),
            (dict(mode="synastry", **second), "missing parameter at "),
        ]
        for query, reason in cases:
            with self.subTest(query=query):
                status, _, body = self.server.get("/api/relationship?" + urllib.parse.urlencode(query))
                self.assertEqual(status, 400, body)
                self.assertIn(reason, json.loads(body)["error"])

    def test_refusals_say_why(self):
        good = {"at": "1990-06-01T12:00Z", "lon": "2", "lat": "48"}
        cases = [
            ({"lon": "2", "lat": "48"}, 400, "missing parameter at"),
            (dict(good, at="1990-02-30T12:00Z"), 400, "ISO-8601"),
            (dict(good, at="1990-06-01 12:00:00+25:00"), 400, "ISO-8601"),
            (dict(good, at="1990-06-01T24:00Z"), 400, "ISO-8601"),
            (dict(good, at="-i /etc/passwd"), 400, "ISO-8601"),
            (dict(good, lon="181"), 400, "lon must be decimal degrees"),
            (dict(good, lon="2E20"), 400, "lon must be decimal degrees"),
            (dict(good, lon="nan"), 400, "lon must be decimal degrees"),
            (dict(good, lat="-90.5"), 400, "lat must be decimal degrees"),
            ({"at": "1990-06-01T12:00Z", "lat": "48"}, 400, "missing parameter lon"),
            (dict(good, tz="Europe/Paris"), 400, "not both"),
            ({"at": "1990-06-01T12:00", "tz": "../../etc/passwd", "lon": "2", "lat": "4"}, 400,
             "zone name"),
            (dict(good, name="x" * 61), 400, "name must be"),
            (dict(good, name="a\nb"), 400, "name must be"),
        ]
        for params, status, reason in cases:
            with self.subTest(params=params):
                got, kind, body = self.server.get(chart_query(**params))
                self.assertEqual(got, status, body)
                self.assertEqual(kind, "application/json")
                document = json.loads(body)
                self.assertEqual(document["status"], status)
                self.assertIn(reason, document["error"])

    def test_a_parameter_given_twice_is_refused(self):
        status, _, body = self.server.get(
            "/api/chart?at=1990-06-01T12:00Z&lon=2&lat=48&lon=3")
        self.assertEqual(status, 400)
        self.assertIn("more than once", json.loads(body)["error"])

    def test_a_chart_the_program_refuses_is_422_with_its_message(self):
        # Outside the years of the ephemeris files the program casts for.
        status, _, body = self.server.get(chart_query(at="0001-01-01T00:00Z", lon="0", lat="0"))
        direct = subprocess.run([ZENOTAR, "--json", "-a", "-qa", "1", "1", "1", "0:00", "0",
                                 "0E00", "0N00"], capture_output=True, text=True)
        if direct.returncode == 0:
            self.assertEqual(status, 200)
        else:
            self.assertEqual(status, 422, body)
            self.assertIn(json.loads(body)["error"], direct.stderr)

    def test_paths_outside_the_served_set_are_not_found(self):
        for path in ["/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/api/../../etc/passwd",
                     "/index.html/../../../etc/passwd", "/nothing", "/api/nothing",
                     "/api/chart/../../x", "/..%2f..%2fetc%2fpasswd", "//etc/passwd"]:
            with self.subTest(path=path):
                status, _, body = self.server.get(path)
                self.assertIn(status, (400, 404), body)
                self.assertNotIn(b"root:", body)

    def test_only_get_is_served(self):
        for method in ["POST", "PUT", "DELETE", "PATCH"]:
            with self.subTest(method=method):
                status, _, _ = self.server.get("/api/chart", method=method, body=b"x")
                self.assertEqual(status, 405)

    def test_oversized_and_malformed_requests(self):
        status, _, _ = self.server.get("/api/chart?at=" + "1" * 9000)
        self.assertEqual(status, 414)
        status, _, _ = self.server.get("/api/chart", method="POST", body=b"x" * 100000)
        self.assertEqual(status, 413)
        for data in [b"GARBAGE\r\n\r\n", b"GET\r\n\r\n", b"GET / HTTP/9.9\r\n\r\n",
                     b"GET / HTTP/1.1\r\n" + b"X-Long: " + b"y" * 70000 + b"\r\n\r\n"]:
            with self.subTest(data=data[:40]):
                answer = self.server.raw(data)
                if answer:
                    self.assertRegex(answer, rb"^HTTP/1\.1 4\d\d ")
        # The server still answers after them.
        status, _, _ = self.server.get("/api/chart?at=1990-06-01T12:00Z&lon=2&lat=48")
        self.assertEqual(status, 200)

    def test_the_page_is_served(self):
        status, kind, body = self.server.get("/")
        self.assertEqual(status, 200)
        self.assertTrue(kind.startswith("text/html"))
        self.assertIn(b"<html", body.lower())


class SearchApiTest(unittest.TestCase):
    CHART = {"at": "1990-06-01T12:30:00+02:00", "lon": "2.35", "lat": "48.85"}
    WORDS = ["-qa", "6", "1", "1990", "12:30", "-2:00", "2E21", "48N51"]

    @classmethod
    def setUpClass(cls):
        cls.server = Server("--workers", "2")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def events(self, **params):
        status, kind, body = self.server.get("/api/events?" + urllib.parse.urlencode(
            dict(self.CHART, **params)))
        self.assertEqual(status, 200, body)
        self.assertEqual(kind, "application/x-ndjson")
        return [json.loads(line) for line in body.decode().splitlines()]

    def test_searches_stream_the_programs_events_one_a_line(self):
        cases = [
            ({"search": "day"}, ["-d"]),
            ({"search": "day", "exact": "1"}, ["-d", "--exact"]),
            ({"search": "month"}, ["-dm"]),
            ({"search": "transits", "month": "6", "year": "2024"}, ["-t", "6", "2024"]),
            ({"search": "transits", "month": "6", "year": "2024", "exact": "1"},
             ["-t", "6", "2024", "--exact"]),
            ({"search": "progressions", "year": "2024"}, ["-tpy", "2024"]),
            ({"search": "returns", "month": "3", "year": "2025"}, ["-tr", "3", "2025"]),
        ]
        for params, words in cases:
            with self.subTest(params=params):
                served = self.events(**params)
                direct = run_program(["--json", *self.WORDS, *words])
                self.assertEqual(len(served), len(direct))
                assert_same_document(self, served, direct)
        self.assertGreater(len(self.events(search="month")), 0)

    def test_the_ephemeris_of_a_month(self):
        status, kind, body = self.server.get("/api/ephemeris?month=2&year=2024")
        self.assertEqual(status, 200, body)
        served = [json.loads(line) for line in body.decode().splitlines()]
        direct = run_program(["--json", "-qa", "2", "1", "2024", "0:00", "0", "0E00", "0N00", "-E"])
        self.assertEqual(len(served), 29)
        assert_same_document(self, served, direct)

    def test_search_refusals(self):
        cases = [
            ({"search": "week"}, "search must be"),
            ({}, "missing parameter search"),
            ({"search": "transits", "month": "6"}, "year must be"),
            ({"search": "transits", "month": "13", "year": "2024"}, "month must be"),
            ({"search": "transits", "year": "99999"}, "year must be"),
            ({"search": "returns", "year": "2024"}, "give month"),
            ({"search": "day", "exact": "yes"}, "exact must be"),
        ]
        for params, reason in cases:
            with self.subTest(params=params):
                status, _, body = self.server.get("/api/events?" + urllib.parse.urlencode(
                    dict(self.CHART, **params)))
                self.assertEqual(status, 400, body)
                self.assertIn(reason, json.loads(body)["error"])
        for query in ["month=0&year=2024", "month=2", "month=2&year=x"]:
            status, _, _ = self.server.get("/api/ephemeris?" + query)
            self.assertEqual(status, 400)

    def test_a_pass_past_the_time_limit_is_stopped_with_503(self):
        server = Server("--workers", "1", "--time-limit", "0.001")
        try:
            status, _, body = server.get("/api/events?" + urllib.parse.urlencode(
                dict(self.CHART, search="year", exact="1")))
            self.assertEqual(status, 503, body)
            self.assertIn("limit of 1 ms", json.loads(body)["error"])
            # The worker goes on with the next request (which meets the limit too).
            status, _, _ = server.get("/api/events?" + urllib.parse.urlencode(
                dict(self.CHART, search="year", exact="1")))
            self.assertEqual(status, 503)
        finally:
            code, log = server.stop()
        self.assertEqual(code, 0, log)


class WorkerIsolationTest(unittest.TestCase):
    def test_a_killed_worker_is_replaced_and_the_others_go_on(self):
        server = Server("--workers", "2")
        try:
            before = server.worker_ids()
            self.assertEqual(len(before), 2)
            os.kill(before[0], signal.SIGKILL)
            deadline = time.time() + 10
            while time.time() < deadline:
                now = server.worker_ids()
                if len(now) == 2 and before[0] not in now:
                    break
                time.sleep(0.05)
            self.assertEqual(len(server.worker_ids()), 2)
            self.assertNotIn(before[0], server.worker_ids())
            for params, words in CHARTS[:3]:
                status, _, body = server.get(chart_query(**params))
                self.assertEqual(status, 200, body)
        finally:
            code, log = server.stop()
        self.assertEqual(code, 0, log)
        self.assertIn("worker %d ended (signal 9)" % before[0], log)

    def test_requests_do_not_see_each_others_settings(self):
        # The same chart after others with other names and zones.
        server = Server("--workers", "1")
        try:
            params, words = CHARTS[0]
            _, _, first = server.get(chart_query(**params))
            for other, _ in CHARTS[1:]:
                server.get(chart_query(**other))
            _, _, again = server.get(chart_query(**params))
            self.assertEqual(first, again)
        finally:
            server.stop()


class LoggingAndShutdownTest(unittest.TestCase):
    def test_one_log_line_per_request_and_a_clean_end_on_sigterm(self):
        server = Server("--workers", "1")
        server.get("/api/chart?at=1990-06-01T12:00Z&lon=2&lat=48")
        server.get("/api/chart?lon=2")
        server.get("/nothing")
        code, log = server.stop()
        self.assertEqual(code, 0, log)
        # Each line is written by the thread of its request once the answer
        # is sent, so their order may differ from the requests'.
        lines = sorted(re.sub(r"\d+\.\d ms$", "T ms", l) for l in log.splitlines()
                       if not l.startswith("zenotar serve:"))
        self.assertEqual(lines, ["GET /api/chart 200 T ms", "GET /api/chart 400 T ms",
                                 "GET /nothing 404 T ms"], log)
        self.assertIn("zenotar serve: stopped", log)

    def test_bad_options_are_refused(self):
        for options in [["--port", "70000"], ["--workers", "0"], ["--bind"], ["--colour", "x"]]:
            with self.subTest(options=options):
                result = subprocess.run([ZENOTAR, "serve", *options], capture_output=True,
                                        text=True, timeout=30)
                self.assertEqual(result.returncode, 2)
                self.assertIn("Usage: zenotar serve", result.stderr)


if __name__ == "__main__":
    ZENOTAR = sys.argv.pop(1)
    # The program's data files (the place table among them) from the source
    # tree, for the program run directly and for the server's workers.
    os.environ.setdefault("ZENOTAR", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "..", "..", "data"))
    unittest.main(verbosity=2)

"""The chart page in headless Chromium, driven over the DevTools protocol
(--remote-debugging-pipe): fills the form by keyboard events and field
values as a person would, sends it, and checks that the wheel and the
tables show the values of the program's own JSON chart.

Run as: python3 chart_page_test.py ZENOTAR_BINARY [SCREENSHOT_DIR]
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ZENOTAR = None
SHOTS = None
CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"


class Browser:
    """Chromium with the DevTools protocol on two pipes (fds 3 and 4)."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="zenotar-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                 "--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"], pass_fds=(3, 4),
                                        preexec_fn=pipes, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("the browser ended")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            answer = json.loads(raw)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]

    def open(self, url, width, height):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": target["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1,
                   "mobile": width < 600})
        self.send("Page.enable")
        self.send("Page.navigate", {"url": url})
        self.wait_for("document.readyState === 'complete' && !!document.getElementById('cast')")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.1)
        raise AssertionError("timed out waiting for " + expression)

    def key(self, key, code=None, text=None):
        for kind in ("keyDown", "keyUp"):
            params = {"type": kind, "key": key, "code": code or key}
            if text and kind == "keyDown":
                params["text"] = text
            self.send("Input.dispatchKeyEvent", params)

    def type_text(self, text):
        for ch in text:
            self.send("Input.insertText", {"text": ch})

    def screenshot(self, path):
        height = self.evaluate("Math.ceil(document.documentElement.scrollHeight)")
        width = self.evaluate("document.documentElement.clientWidth")
        data = self.send("Page.captureScreenshot",
                         {"format": "png", "captureBeyondViewport": True,
                          "clip": {"x": 0, "y": 0, "width": width, "height": min(height, 4000),
                                   "scale": 1}})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def zodiac(deg):
    signs = ["Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"]
    total = round((deg % 360) * 60) % (360 * 60)
    in_sign = total % 1800
    return "%02d%s%02d" % (in_sign // 60, signs[total // 1800], in_sign % 60)


def set_field(browser, field, value):
    """Focuses the field, clears it and types the value as keys."""
    browser.evaluate("(() => { const e = document.getElementById(%s); e.focus(); e.select && e.select(); "
                     "e.value = ''; return true; })()" % json.dumps(field))
    browser.type_text(value)


class ChartPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([ZENOTAR, "serve", "--port", "0", "--workers", "2"],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)
        line = cls.server.stderr.readline()
        cls.port = int(re.search(r":(\d+)/", line).group(1))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.communicate(timeout=30)

    def cast_in_page(self, width, height, theme, shot, compare=False):
        browser = Browser()
        try:
            browser.open("http://127.0.0.1:%d/" % self.port, width, height)
            set_field(browser, "name1", "Ada")
            # A date field takes its value as set by script; the rest by keys.
            browser.evaluate("document.getElementById('date1').value = '1990-06-01'")
            browser.evaluate("document.getElementById('time1').value = '12:30:00'")
            set_field(browser, "tz1", "+02:00")
            set_field(browser, "lon1", "2.35")
            set_field(browser, "lat1", "48.85")
            browser.evaluate("document.getElementById('theme').value = %s" % json.dumps(theme))
            browser.evaluate("document.getElementById('transit-date').value = '2024-06-12'")
            if compare:
                set_field(browser, "name2", "Ben")
                browser.evaluate("document.getElementById('date2').value = '1969-07-20'")
                browser.evaluate("document.getElementById('time2').value = '20:17:00'")
                set_field(browser, "tz2", "Z")
                set_field(browser, "lon2", "-122.5")
                set_field(browser, "lat2", "37.75")
            # Sent from the keyboard: Enter in a field of the form.
            browser.evaluate("document.getElementById('lat1').focus()")
            browser.key("Enter", "Enter", "\r")
            browser.wait_for("document.getElementById('status').textContent === 'Cast.' || "
                             "document.getElementById('status').className === 'error'")
            self.assertEqual(browser.evaluate("document.getElementById('status').textContent"), "Cast.")
            browser.wait_for("document.getElementById('wheel').complete && "
                             "document.getElementById('wheel').naturalWidth > 0")
            rows = browser.evaluate(
                "[...document.querySelectorAll('#positions tbody tr')].map("
                "r => [...r.cells].map(c => c.textContent))")
            aspects = browser.evaluate(
                "[...document.querySelectorAll('#aspects tbody tr')].map("
                "r => [...r.cells].map(c => c.textContent))")
            text = browser.evaluate("document.getElementById('interpretation').textContent")
            wheel = browser.evaluate("document.getElementById('wheel').naturalWidth")
            transits = browser.evaluate(
                "[...document.querySelectorAll('#transits li')].map(li => li.textContent)")
            comparison = browser.evaluate(
                "document.getElementById('comparison-box').hidden ? null : "
                "[...document.querySelectorAll('#comparison tbody tr')].map("
                "r => [...r.cells].map(c => c.textContent))")
            self.check_comparison(comparison if compare else comparison is None)
            overflow = browser.evaluate(
                "document.documentElement.scrollWidth > document.documentElement.clientWidth")
            if shot:
                browser.screenshot(shot)
            self.check_transits(transits)
            return rows, aspects, text, wheel, overflow
        finally:
            browser.close()

    def test_place_suggestions_fill_the_coordinates(self):
        result = subprocess.run([ZENOTAR, "--json", "--places", "Seattle"], capture_output=True,
                                check=True)
        seattle = json.loads(result.stdout)["places"][0]
        browser = Browser()
        try:
            browser.open("http://127.0.0.1:%d/" % self.port, 1200, 900)
            for n in ("1", "2"):
                with self.subTest(person=n):
                    set_field(browser, "place" + n, "Seattl")
                    browser.wait_for("[...document.getElementById('places%s').options]"
                                     ".some(o => o.value === 'Seattle')" % n)
                    browser.type_text("e")
                    browser.wait_for("document.getElementById('tz%s').value === %s"
                                     % (n, json.dumps(seattle["zone"])))
                    self.assertAlmostEqual(
                        float(browser.evaluate("document.getElementById('lon%s').value" % n)),
                        seattle["longitudeDegEast"], delta=1e-9)
                    self.assertAlmostEqual(
                        float(browser.evaluate("document.getElementById('lat%s').value" % n)),
                        seattle["latitudeDegNorth"], delta=1e-9)
        finally:
            browser.close()

    def expected(self):
        result = subprocess.run([ZENOTAR, "--json", "-a", "-qa", "6", "1", "1990", "12:30",
                                 "-2:00", "2E21", "48N51", "-zi", "Ada", ""],
                                capture_output=True, check=True)
        return json.loads(result.stdout)

    def check_transits(self, shown):
        result = subprocess.run([ZENOTAR, "--json", "-qa", "6", "1", "1990", "12:30", "-2:00",
                                 "2E21", "48N51", "-t", "6", "2024"], capture_output=True, check=True)
        events = [e for e in json.loads(result.stdout) if e["local"]["day"] == 12]
        self.assertGreater(len(events), 0)
        self.assertEqual(len(shown), len(events))
        for line, event in zip(shown, events):
            self.assertIn(event["transitObject"]["name"], line)
            self.assertIn(event["natalObject"]["name"], line)

    def check_comparison(self, shown):
        """The aspects between the two people's charts as the program's -r0
        lists them for the two charts saved to files; True when the page
        was to show none and shows none."""
        if shown is True:
            return
        self.assertIsInstance(shown, list)
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for words in (["-qa", "6", "1", "1990", "12:30", "-2:00", "2E21", "48N51", "-zi", "Ada", ""],
                          ["-qa", "7", "20", "1969", "20:17", "0", "122W30", "37N45", "-zi", "Ben", ""]):
                files.append(os.path.join(folder, "%d.dat" % len(files)))
                subprocess.run([ZENOTAR, *words, "-o", files[-1]], capture_output=True, check=True)
            result = subprocess.run([ZENOTAR, "--json", "-a", "-r0", *files],
                                    capture_output=True, check=True)
        listed = json.loads(result.stdout)["relationship"]["aspects"]
        self.assertGreater(len(listed), 0)
        self.assertEqual(len(shown), len(listed))
        for row, aspect in zip(shown, listed):
            self.assertEqual(row[0], aspect["object1"]["name"] + " – " + aspect["object2"]["name"])
            self.assertEqual(row[1], aspect["aspectName"])
            self.assertEqual(row[3], "%.2f" % aspect["power"])

    def check(self, rows, aspects, text, wheel):
        chart = self.expected()
        self.assertEqual(len(rows), len(chart["objects"]))
        for row, obj in zip(rows, chart["objects"]):
            self.assertEqual(row[0], obj["name"])
            self.assertTrue(row[1].startswith(zodiac(obj["longitudeDeg"])), (row, obj))
            self.assertEqual(row[2], obj["signName"])
            self.assertEqual(row[3], str(obj["house"]))
        self.assertEqual(len(aspects), len(chart["aspects"]))
        for row, aspect in zip(aspects, chart["aspects"]):
            self.assertEqual(row[0], aspect["object1"]["name"] + " – " + aspect["object2"]["name"])
            self.assertEqual(row[1], aspect["aspectName"])
        self.assertIn("Sun in Gemini", text)
        self.assertGreater(wheel, 100)

    def test_the_form_casts_the_chart_on_a_desktop(self):
        shot = os.path.join(SHOTS, "page-desktop.png") if SHOTS else None
        rows, aspects, text, wheel, _ = self.cast_in_page(1200, 900, "light", shot, compare=True)
        self.check(rows, aspects, text, wheel)

    def test_the_form_casts_the_chart_at_a_phones_width(self):
        shot = os.path.join(SHOTS, "page-phone-dark.png") if SHOTS else None
        rows, aspects, text, wheel, overflow = self.cast_in_page(390, 844, "dark", shot)
        self.check(rows, aspects, text, wheel)
        self.assertFalse(overflow, "the page is wider than a phone")


if __name__ == "__main__":
    ZENOTAR = sys.argv.pop(1)
    # The program's data files (the place table among them) from the source
    # tree, for the program run directly and for the server's workers.
    os.environ.setdefault("ZENOTAR", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "..", "..", "data"))
    if len(sys.argv) > 1:
        SHOTS = sys.argv.pop(1)
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(verbosity=2)

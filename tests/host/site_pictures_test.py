#!/usr/bin/env python3
"""The example site drawn by chart-host site pictures: every page clean, every chart showing its data, every chart type on its page of types."""
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import unittest

from hostcase import copy_example_site, list_entries, store_data_source

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LAUNCHER = os.path.join(SOURCE_DIR, "bin", "chart-host")
# A few pixels of a data set's colour are enough to tell data drawn from an empty chart.
MIN_PAINTED = 20


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


class SitePicturesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.site, self.env = copy_example_site(self.dir)
        with open(os.path.join(self.site, "site.json")) as f:
            self.project = json.load(f)

    def pictures(self, out, **env):
        return subprocess.run([LAUNCHER, "site", "pictures", self.site, out], capture_output=True,
                              env={**self.env, **env}, timeout=240)

    def test_every_page_draws_and_every_chart_shows_its_data(self):
        out = os.path.join(self.dir, "pictures")
        result = self.pictures(out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn(b"warning", result.stderr)
        with open(os.path.join(out, "pictures.json")) as f:
            drawn = {page["name"]: page for page in json.load(f)["pages"]}
        with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
            index = f.read()
        self.assertEqual(sorted(drawn), sorted(page["name"] for page in self.project["pages"]))
        for page in self.project["pages"]:
            picture = os.path.join(out, page["name"] + ".png")
            width, _ = png_size(picture)
            self.assertEqual(width, page["width"] + 16, picture)
            self.assertIn('src="%s.png"' % page["name"], index)
            charts = {chart["id"]: chart for chart in drawn[page["name"]]["charts"]}
            self.assertEqual(sorted(charts), sorted(chart["id"] for chart in page["charts"]), page["name"])
            for chart in charts.values():
                self.assertGreater(chart["values"], 0, chart)
                self.assertGreaterEqual(chart["painted"], MIN_PAINTED, chart)
        self.assertEqual(drawn["online"]["file"], "online.php")

    def run_host(self, *args):
        return subprocess.run([LAUNCHER, *args], capture_output=True, env=self.env, timeout=120)

    # examples/make-site makes the page; a new chart type needs its chart there too.
    def test_the_page_of_types_has_a_chart_of_every_chart_type(self):
        page = next(page for page in self.project["pages"] if page["name"] == "types")
        shown = set()
        for chart in page["charts"]:
            result = self.run_host("record", "show", os.path.join(self.site, chart["record"]))
            self.assertEqual(result.returncode, 0, result.stderr)
            shown.update(line.split("=", 1)[1] for line in result.stdout.decode().splitlines()
                         if line.startswith("m_nChartType="))
        self.assertEqual(sorted(shown), sorted(list_entries(self.run_host, "m_nChartType")))

    def test_pictures_of_a_served_site_are_those_of_its_own_server(self):
        port = free_port()
        server = subprocess.Popen([LAUNCHER, "site", "serve", self.site, "--port", str(port)], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, env=self.env, start_new_session=True)
        self.addCleanup(server.wait)
        self.addCleanup(os.killpg, server.pid, signal.SIGINT)
        for line in server.stdout:
            if b"serving until interrupted" in line:
                break
        own = os.path.join(self.dir, "own")
        served = os.path.join(self.dir, "served")
        self.assertEqual(self.pictures(own).returncode, 0)
        result = subprocess.run([LAUNCHER, "site", "pictures", self.site, served, "--from", "http://127.0.0.1:%d" % port],
                                capture_output=True, env=self.env, timeout=240)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in ("pictures.json", "index.html"):
            with open(os.path.join(own, name), "rb") as a, open(os.path.join(served, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_a_page_with_a_script_error_fails_and_is_named(self):
        # A data source past the list, as another program may have stored it, declares no data
        # for the script, which publishing warns of first.
        store_data_source(os.path.join(self.site, "charts", "AccessSales.rec"), 7)
        result = self.pictures(os.path.join(self.dir, "pictures"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"chart-host: warning: chart AccessSales on page access: m_nDataSource names no data source",
                      result.stderr)
        self.assertIn(b"the page access (access.html) does not draw cleanly", result.stderr)
        self.assertIn(b"script error", result.stderr)
        for page in ("types", "online", "responsive"):
            self.assertNotIn(b"the page %s " % page.encode(), result.stderr)


if __name__ == "__main__":
    unittest.main()

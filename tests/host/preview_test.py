#!/usr/bin/env python3
"""chart-host preview: every chart type drawn by headless Chromium, read back from the picture."""
import os
import subprocess
import tempfile
import unittest

from hostcase import assert_one_row_per_entry, list_entries
from pngfile import read_png

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]

WHITE = (255, 255, 255)
# Each type, in the order chart-host fields lists them, with the data sets it draws in their
# own fill colour: a polar-area chart draws the first data set alone, its slices in shades of
# that colour.
CHART_TYPES = (("area", 2), ("bars", 2), ("columns", 2), ("line", 2), ("pie", 2), ("polararea", 1), ("radar", 2))
# Opaque fills, so that the picture holds each colour exactly.
DATA_SETS = (("North", 1, (0x20, 0x60, 0xA0)), ("South", 2, (0xE0, 0xB0, 0x60)))


def launch(*args, env=None):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=180, env=env)


def hex_colour(rgb):
    return "#%02X%02X%02X" % rgb


class PreviewTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        csv = os.path.join(cls.dir.name, "sales.csv")
        with open(csv, "w") as f:
            f.write("January;120;95\nFebruary;135;102\nMarch;160;118\nApril;150;131\n")
        cls.base = os.path.join(cls.dir.name, "base.rec")
        assignments = ["m_nDataSource=0", "m_strFileName=" + csv, "m_strXColumn=0", "m_nLineWidth=1"]
        assignments += ["m_arrDataSets+=%s|%d|%s|255|%s" % (title, column, hex_colour(rgb), hex_colour(rgb))
                        for title, column, rgb in DATA_SETS]
        for args in (("record", "new", cls.base), ("record", "set", cls.base, *assignments)):
            result = launch(*args)
            assert result.returncode == 0, result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def record(self, name, *assignments):
        record = os.path.join(self.dir.name, name + ".rec")
        with open(self.base, "rb") as src, open(record, "wb") as dst:
            dst.write(src.read())
        if assignments:
            result = launch("record", "set", record, *assignments)
            self.assertEqual(result.returncode, 0, result.stderr)
        return record

    def test_every_chart_type_shows_each_fill_colour_at_the_asked_size(self):
        assert_one_row_per_entry(self, [name for name, _ in CHART_TYPES], list_entries(launch, "m_nChartType"),
                                 "CHART_TYPES")
        # All of them in one call, drawn in one browser.
        pairs = [(self.record("type%d" % index, "m_nChartType=" + name),
                  os.path.join(self.dir.name, "type%d.png" % index)) for index, (name, _) in enumerate(CHART_TYPES)]
        result = launch("preview", *[name for pair in pairs for name in pair], "--size", "320x240")
        self.assertEqual(result.returncode, 0, result.stderr)
        for (name, drawn), (record, picture) in zip(CHART_TYPES, pairs):
            with self.subTest(chart=name):
                # render's summary names each record as it was given.
                self.assertIn(("chart-host: %s: local CSV file" % record).encode(), result.stderr)
                width, height, rows = read_png(picture)
                self.assertEqual((width, height), (320, 240))
                counts = {}
                for row in rows:
                    for pixel in row:
                        counts[pixel] = counts.get(pixel, 0) + 1
                self.assertGreater(width * height - counts.get(WHITE, 0), 2000, "blank picture")
                for title, _, rgb in DATA_SETS[:drawn]:
                    self.assertGreater(counts.get(rgb, 0), 50, "%s's fill %s" % (title, hex_colour(rgb)))
        # Nothing is written beside the records.
        self.assertFalse(os.path.exists(os.path.join(self.dir.name, "type0.rec.js")))

    def test_default_size_and_usage(self):
        record = self.record("plain")
        picture = os.path.join(self.dir.name, "plain.png")
        result = launch("preview", record, picture)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(read_png(picture)[:2], (600, 400))
        # render's summary names the record as it was given, not the copy the page is made of.
        self.assertIn(("chart-host: %s: local CSV file" % record).encode(), result.stderr)
        for args, missing in (((), b"needs the record to draw and the picture to write"),
                              ((record,), b"needs the name of the picture to write after the record")):
            result = launch("preview", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(b"chart-host: preview " + missing, result.stderr)
        for args in ((record,), (record, picture, record), (record, picture, "--size", "0x10"),
                     (record, picture, "--size", "big")):
            result = launch("preview", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(b"chart-host: usage: preview RECORD", result.stderr)
        missing = os.path.join(self.dir.name, "missing.rec")
        result = launch("preview", missing, picture)
        self.assertEqual(result.returncode, 1)
        self.assertIn(("%s: no such record: make one with chart-host record new %s" % (missing, missing)).encode(),
                      result.stderr)

    def test_a_library_that_fails_its_digest_fails_the_command(self):
        # A changed library is refused by the integrity check; the page's script then fails.
        library = os.path.join(self.dir.name, "changed.js")
        with open(library, "w") as f:
            f.write("window.Chart = function () {};\n")
        picture = os.path.join(self.dir.name, "changed.png")
        result = launch("preview", self.record("changed"), picture, env={**os.environ, "CHARTJS_LIBRARY": library})
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"integrity", result.stderr)
        self.assertIn(b"script error: Chart is not defined", result.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Local CSV files near the size a chart embeds, rendered by a fresh chart-host under Wine: a file
under the limit gives its page with its data, a larger one the page without it and the reason,
and the summary counts what the page holds."""
import os
import re
import subprocess
import tempfile
import unittest

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]
MEGABYTE = 1 << 20
# The module's limit; records of "a;1" take the most page text for their bytes.
LIMIT = 48 * MEGABYTE
RECORD = b"7;5\n"


def chart_host(*args):
    return subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=300)


class LargeFileTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def render(self, data, *data_sets):
        record = os.path.join(self.dir.name, "chart.rec")
        page = os.path.join(self.dir.name, "page.html")
        for args in (("record", "new", record),
                     ("record", "set", record, "m_nDataSource=csv", "m_strFileName=" + data, "m_strSeparator=;",
                      "m_strXColumn=0", *("m_arrDataSets+=S%d|%d|#2265A8|200|#2265A8" % (i, c) for i, c in enumerate(data_sets)))):
            self.assertEqual(chart_host(*args).returncode, 0)
        result = chart_host("render", "--page", page, record)
        self.assertEqual(result.returncode, 0, result.stderr[-500:])
        with open(page, "rb") as f:
            return f.read(), result.stderr.decode()

    def write(self, name, records, record=RECORD):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(record * records)
        return path

    def test_a_file_under_the_limit_gives_its_page(self):
        records = (LIMIT - 4096) // len(RECORD)
        page, stderr = self.render(self.write("under.csv", records), 1)
        self.assertIn(b"   var dataset1 = [5, 5, 5", page)
        self.assertEqual(page.count(b"'7', "), records - 1)
        self.assertIn("%d labels, 1 data set: 'S0' %d values" % (records, records), stderr)
        self.assertNotIn("without its data", stderr)

    def test_a_file_over_the_limit_gives_the_page_without_data_and_says_why(self):
        # 60 MB of these took the whole process's memory.
        page, stderr = self.render(self.write("over.csv", 60 * MEGABYTE // len(RECORD)), 1)
        self.assertIn(b"   var labels = [];\r\n   var dataset1 = [];\r\n", page)
        self.assertIn("is 60 MB; a chart embeds files of up to 48 MB. The chart is shown without its data.", stderr)
        self.assertIn("local CSV file %s: 0 labels, 1 data set: 'S0' 0 values" % os.path.join(self.dir.name, "over.csv"),
                      stderr)

    def test_arrays_longer_than_a_page_holds_are_refused_under_the_limit(self):
        # One field a record, read by three data sets past its end: 15 characters of arrays for
        # every 2 bytes of the file.
        page, stderr = self.render(self.write("narrow.csv", 10 * MEGABYTE, b"7\n"), 1, 2, 3)
        self.assertIn(b"   var labels = [];\r\n   var dataset1 = [];\r\n", page)
        self.assertRegex(stderr, r"There is not enough memory to embed the data file .*narrow\.csv \(20 MB; a chart "
                                 r"embeds files of up to 48 MB\)\. The chart is shown without its data\.")


if __name__ == "__main__":
    unittest.main()

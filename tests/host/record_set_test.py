#!/usr/bin/env python3
"""record set in a person's terms: list entries by name, #RGB colours, checked data set lines, helpful refusals."""
import os
import subprocess
import tempfile
import unittest

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]


def launch(*args):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=120)


class RecordSetTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def record(self, name, *assignments):
        record = os.path.join(self.dir.name, name)
        self.assertEqual(launch("record", "new", record).returncode, 0)
        if assignments:
            result = launch("record", "set", record, *assignments)
            self.assertEqual(result.returncode, 0, result.stderr)
        with open(record, "rb") as f:
            return record, f.read()

    def test_friendly_values_store_what_the_numbers_store(self):
        cases = [
            (("m_nChartType=line",), ("m_nChartType=3",)),
            (("m_nDataSource=csv",), ("m_nDataSource=0",)),
            (("m_nLegendFontStyle=bold",), ("m_nLegendFontStyle=1",)),
            (("m_bStacked=true", "m_nDisplayMode=false"), ("m_bStacked=1", "m_nDisplayMode=0")),
            (("m_clrTitle=#1a2",), ("m_clrTitle=#11AA22",)),
            (("m_clrTitle=#11AA22",), ("m_clrTitle=0x22AA11",)),
        ]
        for friendly, plain in cases:
            with self.subTest(friendly):
                self.assertEqual(self.record("a.rec", *friendly)[1], self.record("b.rec", *plain)[1])

    def test_refusals_say_what_is_allowed_and_change_nothing(self):
        record, before = self.record("c.rec")
        cases = [
            ("m_nChartTyp=line", "no such field: m_nChartTyp; the closest are m_nChartType"),
            ("m_nChartType=donut", "m_nChartType takes one of area (0), bars (1), columns (2), line (3)"),
            ("m_clrTitle=#12", "m_clrTitle takes #RRGGBB or #RGB (red first), or 0x00BBGGRR, the raw COLORREF"),
            ("m_arrDataSets+=A|1|red|255|#000000", 'bad data set line "A|1|red|255|#000000": the fill colour is not #RRGGBB'),
            ("m_arrDataSets+=A|1|#000000|256|#000000", "the alpha is not a whole number from 0 to 255"),
            ("m_arrDataSets+=A|1|#000000|255|#00", "the stroke colour is not #RRGGBB"),
            ("m_arrDataSets=A|1", "it has 2 fields where a data set has 5"),
            ("m_strTitle+=x", "m_strTitle holds one value"),
        ]
        for assignment, message in cases:
            with self.subTest(assignment):
                result = launch("record", "set", record, assignment)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message.encode(), result.stderr)
                with open(record, "rb") as f:
                    self.assertEqual(f.read(), before)


if __name__ == "__main__":
    unittest.main()

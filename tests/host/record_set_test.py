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
            # A number names an entry only within the list.
            ("m_nChartType=7", 'm_nChartType takes one of area (0), bars (1), columns (2), line (3), pie (4), '
                               'polararea (5) "polar area", radar (6), not "7"'),
            ("m_nDataSource=-1", 'm_nDataSource takes one of csv (0)'),
            ("m_clrTitle=#12", "m_clrTitle takes #RRGGBB or #RGB (red first), or 0x00BBGGRR, the raw COLORREF"),
            ("m_arrDataSets+=A|1|rouge|255|#000000",
             'bad data set line "A|1|rouge|255|#000000": the fill colour is not #RRGGBB or a colour\'s name'),
            ("m_arrDataSets+=A|1|#000000|256|#000000", "the alpha is not a whole number from 0 to 255"),
            ("m_arrDataSets+=A|1|#000000|255|#00", "the stroke colour is not #RRGGBB"),
            ("m_arrDataSets=A|1", "it has 2 fields where a data set has 5"),
            ("m_strTitle+=x", "m_strTitle holds one value"),
            # Numbers outside what the Properties sheet offers, and a legend position it does not list.
            ("m_nBorderWidth=100", "m_nBorderWidth takes a whole number from 0 to 99, not 100"),
            ("m_nBorderRadius=-1", "m_nBorderRadius takes a whole number from 0 to 99, not -1"),
            ("m_nPieHole=101", "m_nPieHole takes a whole number from 0 to 100, not 101"),
            ("m_nLineWidth=-1", "m_nLineWidth takes a whole number from 0 to 100, not -1"),
            ("m_nPointSize=1000", "m_nPointSize takes a whole number from 0 to 100, not 1000"),
            ("m_nAnimationDuration=32001", "m_nAnimationDuration takes a whole number from 0 to 32000, not 32001"),
            ("m_nFontSize=5", "m_nFontSize takes a whole number from 6 to 160, not 5"),
            ("m_nLegendFontSize=161", "m_nLegendFontSize takes a whole number from 6 to 160, not 161"),
            ("m_nTitleFontSize=0", "m_nTitleFontSize takes a whole number from 6 to 160, not 0"),
            ("m_strLegendPosition=middle",
             'm_strLegendPosition takes one of none, bottom, left, right, top, not "middle"'),
            ("m_strLegendPosition=Top", 'm_strLegendPosition takes one of none, bottom, left, right, top, not "Top"'),
        ]
        for assignment, message in cases:
            with self.subTest(assignment):
                result = launch("record", "set", record, assignment)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message.encode(), result.stderr)
                with open(record, "rb") as f:
                    self.assertEqual(f.read(), before)


    def test_huge_names_and_values_are_refused_at_once_and_shown_cut(self):
        record, before = self.record("a.rec")
        huge = "x" * (10 << 20)
        cases = [(huge + "=1", "no such field: " + "x" * 80 + "... (10485760 characters); no field has a name that long"),
                 (huge, "not FIELD=VALUE: " + "x" * 80 + "... (10485760 characters)"),
                 ("m_nChartType=" + huge, 'm_nChartType takes one of area (0), bars (1)'),
                 ("m_arrDataSets+=" + huge, 'bad data set line "' + "x" * 80 + '... (10485760 characters)"')]
        settings = os.path.join(self.dir.name, "settings.txt")
        for line, said in cases:
            with self.subTest(line[:20]):
                with open(settings, "w") as f:
                    f.write("m_strTitle=x\n" + line + "\n")
                result = launch("record", "set", record, "--from", settings)
                self.assertEqual(result.returncode, 2, result.stderr[:300])
                self.assertIn(said.encode(), result.stderr)
                self.assertLess(len(result.stderr), 1000)
                with open(record, "rb") as f:
                    self.assertEqual(f.read(), before)

    def test_the_ends_of_every_range_and_each_legend_position_are_taken(self):
        record, _ = self.record("d.rec")
        for assignment in ("m_nBorderWidth=0", "m_nBorderWidth=99", "m_nPieHole=100", "m_nAnimationDuration=32000",
                           "m_nFontSize=6", "m_nTitleFontSize=160", "m_strLegendPosition=none",
                           "m_strLegendPosition=top", "m_nPointShape=triangle",
                           # A data set's colours by the names the module reads, as the colour popup gives them.
                           "m_arrDataSets+=North|1|DarkRed|200|sky blue"):
            with self.subTest(assignment):
                result = launch("record", "set", record, assignment)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(assignment, launch("record", "show", record).stdout.decode().splitlines())
        fields = launch("fields").stdout.decode()
        self.assertIn("m_nAnimationDuration  number, default 2000\r\n   length of the opening animation, in "
                      "milliseconds\r\n   takes a whole number from 0 to 32000", fields)
        self.assertIn("   one of: none, bottom, left, right, top", fields)


if __name__ == "__main__":
    unittest.main()

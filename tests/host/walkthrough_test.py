#!/usr/bin/env python3
"""The README's "Your first chart" walk-through, run as written: its record, page and picture, and the mistake it shows."""
import os
import re
import subprocess
import tempfile
import unittest

from pngfile import read_png

SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def walkthrough_section():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme[readme.index("\n## Your first chart\n"):]
    return section[:section.index("\n## ", 1)]


class WalkthroughTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.TemporaryDirectory()
        cls.result = subprocess.run([os.path.join(SOURCE, "scripts", "readme-walkthrough"), cls.home.name],
                                    capture_output=True, timeout=240)
        cls.charts = os.path.join(cls.home.name, "charts")

    @classmethod
    def tearDownClass(cls):
        cls.home.cleanup()

    def test_the_commands_give_the_record_the_page_and_the_picture(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        shown = self.result.stdout.decode().splitlines()
        for line in ("m_nChartType=columns", "m_nDataSource=csv", "m_strXColumn=0",
                     "m_strFileName=Z:" + os.path.join(self.charts, "sales.csv").replace("/", "\\"),
                     "m_arrDataSets+=North|1|#2265A8|200|#2265A8", "m_arrDataSets+=South|2|#EAB362|200|#CA4830"):
            self.assertIn(line, shown)
        report = self.result.stderr.decode()
        self.assertIn("6 labels, 2 data sets: 'North' 6 values, 'South' 6 values", report)
        self.assertNotIn("warning", report)
        with open(os.path.join(self.charts, "sales.html"), encoding="utf-8") as f:
            self.assertIn('<div id="zq_Sales"', f.read())
        width, height, rows = read_png(os.path.join(self.charts, "sales.png"))
        self.assertEqual((width, height), (600, 400))
        coloured = sum(1 for row in rows for pixel in row if pixel != (255, 255, 255))
        self.assertGreater(coloured, width * height // 10)

    def test_the_mistake_shown_is_answered_as_shown_and_changes_nothing(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        block = re.search(r"```text\n\$ (.*)\n(.*?)\n```", walkthrough_section(), re.S)
        command, answer = block.group(1), block.group(2)
        record = os.path.join(self.charts, "sales.rec")
        with open(record, "rb") as f:
            before = f.read()
        env = dict(os.environ, PATH=os.path.join(SOURCE, "bin") + os.pathsep + os.environ["PATH"])
        result = subprocess.run(["bash", "-c", command], cwd=self.charts, env=env, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode().splitlines(), answer.splitlines())
        with open(record, "rb") as f:
            self.assertEqual(f.read(), before)


if __name__ == "__main__":
    unittest.main()

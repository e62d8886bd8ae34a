#!/usr/bin/env python3
"""bin/chart-host, the launcher a person runs from any folder: Unix paths, output and exit status passed through."""
import os
import subprocess
import tempfile
import unittest

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]


def launch(*args, cwd):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=120, cwd=cwd)


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        os.mkdir(os.path.join(self.root, "data"))
        with open(os.path.join(self.root, "data", "sales.csv"), "w") as f:
            f.write("January;120\nFebruary;135\n")

    def test_relative_and_absolute_unix_paths(self):
        self.assertEqual(launch("record", "new", "sales.rec", cwd=self.root).returncode, 0)
        result = launch("record", "set", "sales.rec", "m_nDataSource=csv", "m_strFileName=data/sales.csv",
                        "m_strXColumn=0", "m_arrDataSets+=North|1|#2265A8|200|#2265A8", cwd=self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        record = os.path.join(self.root, "sales.rec")
        stored = "Z:" + os.path.join(self.root, "data", "sales.csv").replace("/", "\\")
        with open(record, "rb") as f:
            self.assertIn(stored.encode("utf-16-le"), f.read())
        # From another folder, by its absolute Unix path: the stored file name still finds the data.
        result = launch("render", record, cwd="/")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(record + ".js", encoding="utf-8") as f:
            self.assertIn("var labels = ['January', 'February'];", f.read())

    def test_messages_name_files_as_they_were_typed(self):
        # The Windows form (Z:\\...) is what the module keeps, never what the author typed.
        self.assertEqual(launch("record", "new", "sales.rec", cwd=self.root).returncode, 0)
        self.assertEqual(launch("record", "set", "sales.rec", "m_nDataSource=csv", "m_strFileName=data/gone.csv",
                                "m_arrDataSets+=North|1|#2265A8|200|#2265A8", cwd=self.root).returncode, 0)
        with open(os.path.join(self.root, "cut.rec"), "wb") as f:
            f.write(b"x")
        absolute = os.path.join(self.root, "cut.rec")
        gone = os.path.join(self.root, "data", "gone.csv")
        cases = [
            (("render", "--id", "C", "sales.rec"), ["sales.rec: local CSV file %s: 0 labels" % gone,
                                                   "warning: sales.rec: the CSV file %s is not found" % gone]),
            (("render", "--page", "pages/", "sales.rec"), ["render --page: pages/ is no folder"]),
            (("render", "--id", "C", "cut.rec"), ["cut.rec: The data ends unexpectedly"]),
            (("render", "--id", "C", absolute), [absolute + ": The data ends unexpectedly"]),
            (("record", "show", "cut.rec"), ["cut.rec: The data ends unexpectedly"]),
            (("record", "set", "sales.rec", "--from", "data/none.txt"), ["data/none.txt: The file could not be found"]),
            (("draw", "cut.rec", "cut.png"), ["cut.rec: The data ends unexpectedly"]),
            (("site", "new", "web"), ["web/site.json: a project is there already"]),
            (("site", "build", "web"), ["pages in web/build"]),
            (("site", "publish", "web", "out"), ["site in out"]),
        ]
        self.assertEqual(launch("site", "new", "web", cwd=self.root).returncode, 0)
        for args, texts in cases:
            with self.subTest(" ".join(args)):
                result = launch(*args, cwd=self.root)
                output = (result.stdout + result.stderr).decode()
                self.assertNotIn("Z:", output)
                for text in texts:
                    self.assertIn(text, output)

    def test_output_and_status_pass_through(self):
        result = launch("info", cwd=self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"toolbar text: chart.js", result.stdout)
        result = launch("render", "missing.rec", cwd=self.root)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"missing.rec", result.stderr)
        result = launch("no-such-command", cwd=self.root)
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"usage: chart-host", result.stderr)

    def test_help_asked_for_is_printed_on_standard_output_with_success(self):
        # The Windows host's commands and the Linux-side ones alike.
        cases = [(("--help",), b"usage: chart-host [--module PATH] COMMAND"),
                 (("help",), b"   site new|add|"),
                 (("help", "render"), b"usage: render [--strict]"),
                 (("record", "set", "a.rec", "--help"), b"usage: record set FILE"),
                 (("site", "--help"), b"   site publish DIR OUT"),
                 (("site", "add", "-h"), b"usage: site add DIR PAGE"),
                 (("help", "site", "add"), b"   adds the page PAGE"),
                 (("preview", "--help"), b"usage: preview RECORD"),
                 (("site", "pictures", "--help"), b"usage: site pictures DIR OUT"),
                 (("help", "site", "pictures"), b"usage: site pictures DIR OUT")]
        for args, text in cases:
            result = launch(*args, cwd=self.root)
            self.assertEqual((result.returncode, result.stderr), (0, b""), args)
            self.assertIn(text, result.stdout, args)
        self.assertFalse(os.path.exists(os.path.join(self.root, "a.rec")))
        for args, text in ((("help", "nope"), b"chart-host: no command nope"),
                           (("nope",), b"chart-host: no command nope"),
                           (("site", "frobnicate", "x"), b"chart-host: unknown site command frobnicate")):
            result = launch(*args, cwd=self.root)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(text, result.stderr, args)

    def test_every_command_says_what_it_does(self):
        # Under its forms, in lines of their own: an author learns from the help what a command
        # makes, not only how to spell it.
        listed = launch("help", cwd=self.root).stdout.decode().splitlines()
        commands = [line.split()[0] for line in listed if line.startswith("   ")]
        self.assertIn("render", commands)
        for command in commands:
            with self.subTest(command):
                result = launch("help", command, cwd=self.root)
                self.assertEqual(result.returncode, 0, result.stderr)
                lines = [line.split() for line in result.stdout.decode().splitlines() if line.startswith("   ")]
                about = [words for words in lines if words[0] not in (command, "chart-host")]
                self.assertTrue(about, result.stdout)
        result = launch("help", "render", cwd=self.root)
        self.assertIn(b"RECORD.html (the chart's canvas)", result.stdout)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""chart-host edit: the module's Properties sheet on the display, driven by real keys; OK saves, Cancel touches nothing.

Runs under scripts/xvfb-run-tests, which gives it a display of its own (DISPLAY)."""
import os
import subprocess
import tempfile
import unittest

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]
SHEET_TITLE = "^chart\\.js$"
# The offset of m_nDataSource in a stored record, and its values for MySQL and online CSV.
SOURCE_OFFSET = 8
MYSQL = bytes.fromhex("02000000")
CSV_ONLINE = bytes.fromhex("01000000")


def launch(*args, env=None):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=120, env=env)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, timeout=40, check=True).stdout.decode()


class EditTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.record = os.path.join(self.dir.name, "chart.rec")
        result = launch("record", "new", self.record)
        self.assertEqual(result.returncode, 0, result.stderr)

    def read(self):
        with open(self.record, "rb") as f:
            return f.read()

    def edit(self, *keys):
        """Opens the sheet, waits for it, and presses the keys in it as the author would."""
        process = subprocess.Popen([LAUNCHER, "edit", self.record], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = xdotool("search", "--sync", "--onlyvisible", "--name", SHEET_TITLE).split()[0]
            xdotool("windowfocus", "--sync", window)
            for key in keys:
                xdotool("key", "--delay", "100", key)
            stdout, stderr = process.communicate(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        return process.returncode, stdout.decode(), stderr.decode()

    def test_ok_saves_the_change_through_a_file_beside_the_record(self):
        self.assertEqual(self.read()[SOURCE_OFFSET:SOURCE_OFFSET + 4], MYSQL)
        # The sheet opens on the Data page with the source list in focus: Up chooses the
        # source above MySQL, Enter is OK.
        status, stdout, stderr = self.edit("Up", "Return")
        self.assertEqual(status, 0, stderr)
        self.assertIn("saved ", stdout)
        self.assertEqual(self.read()[SOURCE_OFFSET:SOURCE_OFFSET + 4], CSV_ONLINE)
        self.assertEqual(os.listdir(self.dir.name), ["chart.rec"])

    def test_cancel_leaves_the_record_file_as_it_was(self):
        before = self.read()
        stat = os.stat(self.record)
        status, stdout, stderr = self.edit("Up", "Escape")
        self.assertEqual(status, 0, stderr)
        self.assertIn("unchanged ", stdout)
        self.assertEqual(self.read(), before)
        self.assertEqual(os.stat(self.record).st_mtime_ns, stat.st_mtime_ns)
        self.assertEqual(os.stat(self.record).st_ino, stat.st_ino)

    def test_without_a_display_it_says_so_and_fails(self):
        before = self.read()
        result = launch("edit", self.record, env={**os.environ, "DISPLAY": ""})
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"chart-host: no display to show the Properties sheet on", result.stderr)
        self.assertEqual(self.read(), before)

    def test_a_missing_record_is_named(self):
        missing = os.path.join(self.dir.name, "missing.rec")
        result = launch("edit", missing)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"missing.rec", result.stderr)
        self.assertFalse(os.path.exists(missing))
        self.assertEqual(launch("edit").returncode, 2)


if __name__ == "__main__":
    unittest.main()

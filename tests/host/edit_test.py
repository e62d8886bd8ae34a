#!/usr/bin/env python3
"""chart-host edit: the module's Properties sheet on the display, driven by real keys; OK saves, Cancel touches nothing;
Help hands the manual to the desktop's viewer.

Runs under scripts/xvfb-run-tests, which gives it a display of its own (DISPLAY)."""
import os
import subprocess
import tempfile
import time
import unittest

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]
HOST_EXE = os.environ["CHARTJS_HOST_EXE"]
PRESS_BUTTON = os.environ["PRESS_BUTTON"]
WINE_RUN = os.environ["WINE_RUN"]
SHEET_TITLE = "^chart\\.js$"
# The sheet's buttons.
IDCANCEL = 2
IDHELP = 9
# A stand-in for the desktop's document opener: it only writes down what it was given.
XDG_OPEN = """#!/bin/sh
printf '%s\\n' "$@" >> "$(dirname "$0")/opened"
"""
# The offset of m_nDataSource in a stored record, and its values for MySQL and online CSV.
SOURCE_OFFSET = 8
MYSQL = bytes.fromhex("02000000")
CSV_ONLINE = bytes.fromhex("01000000")


def launch(*args, env=None):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=120, env=env)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, timeout=40, check=True).stdout.decode()


def press(button):
    """Clicks a button of the sheet from another program, as the author's click would."""
    subprocess.run([WINE_RUN, PRESS_BUTTON, "chart.js", str(button)], capture_output=True, timeout=60, check=True)


def path_without(folder, name):
    """A PATH of one folder holding every program of today's PATH but the one named."""
    os.mkdir(folder)
    for directory in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(directory):
            continue
        for entry in os.listdir(directory):
            link = os.path.join(folder, entry)
            if entry != name and not os.path.lexists(link):
                os.symlink(os.path.join(directory, entry), link)
    return folder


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

    def test_help_hands_the_manual_to_the_desktops_viewer(self):
        viewer = os.path.join(self.dir.name, "viewer")
        os.mkdir(viewer)
        opener = os.path.join(viewer, "xdg-open")
        with open(opener, "w") as f:
            f.write(XDG_OPEN)
        os.chmod(opener, 0o755)
        opened = os.path.join(viewer, "opened")
        env = {**os.environ, "PATH": viewer + os.pathsep + os.environ["PATH"]}
        site = os.path.join(self.dir.name, "site")
        for args in (["record", "new", self.record], ["site", "new", site], ["site", "add", site, "index"],
                     ["site", "chart", site, "index", "Sales"]):
            self.assertEqual(launch(*args).returncode, 0, args)
        manual = "file://" + os.path.join(os.path.dirname(HOST_EXE), "chartjs.pdf")
        self.assertTrue(os.path.isfile(manual[len("file://"):]))
        for command in (["edit", self.record], ["site", "edit", site, "Sales"]):
            if os.path.exists(opened):
                os.remove(opened)
            process = subprocess.Popen([LAUNCHER, *command], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
            try:
                press(IDHELP)
                deadline = time.monotonic() + 60
                while not os.path.exists(opened) and time.monotonic() < deadline:
                    time.sleep(0.1)
                # The sheet stays open for the author after Help.
                press(IDCANCEL)
                stdout, stderr = process.communicate(timeout=60)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            self.assertEqual(process.returncode, 0, (command, stderr))
            self.assertIn(b"unchanged ", stdout, command)
            self.assertNotIn(b"warning", stderr, command)
            self.assertTrue(os.path.exists(opened), ("nothing was handed to xdg-open", command, stderr))
            with open(opened) as f:
                self.assertEqual(f.read().splitlines(), [manual], command)

    def test_without_a_viewer_the_window_commands_say_that_help_shows_nothing(self):
        env = {**os.environ, "PATH": path_without(os.path.join(self.dir.name, "bin"), "xdg-open"), "DISPLAY": ""}
        cases = [(["edit", self.record], True), (["site", "edit", self.dir.name, "Sales"], True),
                 (["edit", self.record, "--help"], False), (["record", "show", self.record], False)]
        for command, warned in cases:
            result = subprocess.run([LAUNCHER, *command], capture_output=True, timeout=120, env=env)
            said = b"chart-host: warning: no xdg-open on the PATH, so the sheet's Help cannot show the manual" in result.stderr
            self.assertEqual(said, warned, (command, result.stderr))
            if warned:
                self.assertIn(os.path.join(os.path.dirname(HOST_EXE), "chartjs.pdf").encode(), result.stderr)

    def test_a_missing_record_is_named(self):
        missing = os.path.join(self.dir.name, "missing.rec")
        result = launch("edit", missing)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"missing.rec", result.stderr)
        self.assertFalse(os.path.exists(missing))
        self.assertEqual(launch("edit").returncode, 2)


if __name__ == "__main__":
    unittest.main()

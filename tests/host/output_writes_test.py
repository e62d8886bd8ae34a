#!/usr/bin/env python3
"""chart-host's records and outputs on a full disk and under a killed writer: the old files stay whole."""
import os
import signal
import struct
import subprocess
import tempfile
import time
import unittest

from smalldisk import SmallDisk

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]
OUTPUTS = (".html", ".css", ".head", ".js", ".bp3.css")


def chart_host(*args):
    return subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def leftovers(folder):
    return [name for name in os.listdir(folder) if name.endswith(".partial")]


def new_record(path, *assignments):
    for args in (("record", "new", path), ("record", "set", path, *assignments)):
        result = chart_host(*args)
        assert result.returncode == 0, result.stderr


@unittest.skipUnless(os.geteuid() == 0, "mounting the small file system needs root")
class FullDiskTest(unittest.TestCase):
    def setUp(self):
        self.disk = SmallDisk(self)
        self.record = self.disk.path("chart.rec")
        new_record(self.record, "m_strTitle=Old", "m_nDataSource=1")
        self.assertEqual(chart_host("render", "--breakpoint", "3", self.record).returncode, 0)
        self.assertEqual(chart_host("toolbar", self.disk.path("toolbar.png")).returncode, 0)
        self.before = {name: read(self.disk.path(name)) for name in os.listdir(self.disk.dir)}
        # The record is changed before the disk fills, so that a render would change every output.
        self.assertEqual(chart_host("record", "set", self.record, "m_strTitle=New").returncode, 0)
        self.before["chart.rec"] = read(self.record)
        self.disk.fill()

    def assertFailsNaming(self, result, name):
        self.assertNotEqual(result.returncode, 0)
        self.assertIn((name + ": The disk is full.").encode(), result.stderr)

    def test_every_writing_command_fails_and_leaves_the_old_files(self):
        cases = [
            (("record", "set", self.record, "m_strTitle=Newer"), "chart.rec"),
            (("record", "new", self.disk.path("fresh.rec")), "fresh.rec"),
            (("render", "--breakpoint", "3", self.record), "chart.rec.html"),
            (("toolbar", self.disk.path("toolbar.png")), "toolbar.png"),
            (("draw", self.record, self.disk.path("chart.png")), "chart.png"),
        ]
        for args, name in cases:
            with self.subTest(args[0]):
                self.assertFailsNaming(chart_host(*args), name)
                for old, data in self.before.items():
                    self.assertEqual(read(self.disk.path(old)), data, old)
                self.assertEqual(leftovers(self.disk.dir), [])
                self.assertFalse(os.path.exists(self.disk.path("fresh.rec")))
                self.assertFalse(os.path.exists(self.disk.path("chart.png")))


class BlockedOutputTest(unittest.TestCase):
    """One output that cannot be written keeps every output of the record as it was."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_render_commits_all_outputs_of_a_record_or_none(self):
        record = os.path.join(self.dir.name, "chart.rec")
        new_record(record, "m_strTitle=Old", "m_nDataSource=1")
        self.assertEqual(chart_host("render", "--breakpoint", "3", record).returncode, 0)
        before = {suffix: read(record + suffix) for suffix in OUTPUTS}
        self.assertEqual(chart_host("record", "set", record, "m_strTitle=New").returncode, 0)
        # A folder in the way of the script's temporary file makes the fourth output fail.
        os.mkdir(record + ".js.partial")
        result = chart_host("render", "--breakpoint", "3", record)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"chart.rec.js", result.stderr)
        for suffix in OUTPUTS:
            self.assertEqual(read(record + suffix), before[suffix], suffix)
        self.assertEqual(leftovers(self.dir.name), ["chart.rec.js.partial"])


def descendants(pid):
    """The processes below pid, found through /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def with_long_title(record, title_length):
    """The record with its title, stored as "MARK", replaced by title_length characters."""
    data = read(record)
    short = b"\xff\xfe\xff\x04" + "MARK".encode("utf-16-le")
    assert data.count(short) == 1
    long = b"\xff\xfe\xff\xff\xff\xff" + struct.pack("<I", title_length) + "x".encode("utf-16-le") * title_length
    with open(record, "wb") as f:
        f.write(data.replace(short, long))


class KilledWriterTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_a_record_set_killed_while_writing_leaves_the_old_record(self):
        record = os.path.join(self.dir.name, "big.rec")
        new_record(record, "m_strTitle=MARK")
        with_long_title(record, 24 * 1024 * 1024)
        before = read(record)
        writer = subprocess.Popen([WINE_RUN, CHART_HOST, "record", "set", record, "m_nFontSize=20"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        partial = record + ".partial"
        deadline = time.monotonic() + 60
        while writer.poll() is None and time.monotonic() < deadline:
            if os.path.exists(partial) and os.path.getsize(partial) > 0:
                break
            time.sleep(0.001)
        self.assertIsNone(writer.poll(), "the writer ended before it could be killed")
        for pid in descendants(writer.pid) + [writer.pid]:
            os.kill(pid, signal.SIGKILL)
        writer.wait()
        self.assertLess(os.path.getsize(partial), len(before))
        self.assertEqual(read(record), before)
        # The next writer takes the place of the killed one's temporary file.
        self.assertEqual(chart_host("record", "set", record, "m_nFontSize=20").returncode, 0)
        self.assertEqual(leftovers(self.dir.name), [])
        self.assertEqual(len(read(record)), len(before))


if __name__ == "__main__":
    unittest.main()

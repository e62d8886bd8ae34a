"""The host command tests' shared case: a temporary folder per test and records made in it by chart-host."""
import os
import struct
import tempfile
import unittest


class HostTestCase(unittest.TestCase):
    """A subclass sets run_host to the function that runs chart-host with its arguments."""

    run_host = None

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def new_record(self, name, *assignments):
        record = self.path(name)
        self.assertEqual(self.run_host("record", "new", record).returncode, 0)
        if assignments:
            result = self.run_host("record", "set", record, *assignments)
            self.assertEqual(result.returncode, 0, result.stderr)
        return record

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()


def store_data_source(record, source):
    """Writes a data source index into a record as another program might have stored it, one
    that record set refuses: the record holds its version, the chart's identifier, then the
    source, each a 32-bit little-endian number."""
    with open(record, "r+b") as f:
        f.seek(8)
        f.write(struct.pack("<i", source))

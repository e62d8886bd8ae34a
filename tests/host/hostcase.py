"""The host command tests' shared case: a temporary folder per test and records made in it by chart-host;
the fields that chart-host lists, and the lists of its index fields that a test table must follow."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
# Shared with the tests of other folders; the host's tests take it from here.
from index_rows import assert_one_row_per_entry


def parse_fields(text):
    """fields' output as {name: (kind, default or None for a host field, [entry names])}, in order."""
    fields = {}
    name = None
    for line in text.splitlines():
        head = re.match(r"(m_\w+)  ([a-z ]+), (.*)$", line)
        if head:
            name, kind, rest = head.groups()
            if rest == "empty by default":
                default = ""
            elif rest.startswith("default "):
                default = rest[len("default "):]
            else:
                default = None
            fields[name] = (kind, default, [])
        elif name and line.startswith("   one of: "):
            fields[name][2].extend(re.findall(r"(\w+) \(\d+\)", line))
    return fields


def list_entries(run_host, field):
    """The entry names of an index field (m_nChartType, m_nDataSource) in index order, as chart-host fields lists them."""
    result = run_host("fields")
    assert result.returncode == 0, result.stderr
    entries = parse_fields(result.stdout.decode())[field][2]
    assert entries, "chart-host fields lists no entries of " + field
    return entries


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


def visitor_point_limit():
    """The most points a chart embeds without the page weight warning, read where the module sets it."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "codegen", "DataReport.h")
    with open(header) as f:
        return int(re.search(r"const int kMaxVisitorPoints = (\d+);", f.read()).group(1))


def numbered_rows(count):
    """CSV rows "L<i>;<i>" with ";", a label and one value each."""
    return "".join("L%d;%d\n" % (i, i) for i in range(count))


def page_weight_warning(points, page_bytes):
    """The start of the warning of a chart of `points` points whose page text is `page_bytes` long (under a MiB)."""
    return "the chart embeds %d points in a page text of %d KiB, more than the %d a visitor's browser shows" % (
        points, (page_bytes + 512) // 1024, visitor_point_limit())


SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def copy_example_site(folder):
    """A copy of the example site project in folder/site with its Access database made afresh,
    and the environment in which bin/chart-host serves and draws it with this build's host."""
    site = os.path.join(folder, "site")
    shutil.copytree(os.path.join(SOURCE_DIR, "examples", "site"), site, ignore=shutil.ignore_patterns("build", "*.mdb"))
    subprocess.run(["python3", os.path.join(SOURCE_DIR, "examples", "make-sales-mdb"),
                    os.path.join(site, "data", "sales.mdb")], check=True)
    env = {**os.environ, "CHARTJS_HOST_EXE": os.environ["CHART_HOST"],
           "ODBCSYSINI": os.path.join(SOURCE_DIR, "tests", "fixtures", "odbc")}
    return site, env


def stop_wine_server(env):
    """Stops the Wine server that commands run with env started: one of its own where env moves
    the temporary folder Wine keeps its server's socket in, which the suite's own stop misses."""
    subprocess.run([os.path.join(SOURCE_DIR, "scripts", "wine-stop")], env=env, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

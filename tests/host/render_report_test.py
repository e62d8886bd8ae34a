#!/usr/bin/env python3
"""render's summary line and warnings: what a person reads when the chart will come out empty or wrong."""
import os
import subprocess
import tempfile
import unittest

from hostcase import numbered_rows, page_weight_warning, store_data_source, visitor_point_limit

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]
MDB_DIR = os.environ["CHARTJS_MDB_DIR"]
ODBC_WITH_DRIVER = os.environ["CHARTJS_ODBC_DIR"]
XVFB_RUN = os.environ["XVFB_RUN"]


def launch(*args, env=None, wrapper=()):
    return subprocess.run([*wrapper, LAUNCHER, *args], capture_output=True, timeout=180, env=env)


class RenderReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def csv(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def record(self, *assignments):
        record = self.path("chart.rec")
        for args in (("record", "new", record), ("record", "set", record, *assignments)):
            result = launch(*args)
            self.assertEqual(result.returncode, 0, result.stderr)
        return record

    def render(self, record, *options, **kwargs):
        result = launch("render", "--id", "Chart1", *options, record, **kwargs)
        return result.returncode, result.stderr.decode()

    def csv_record(self, text, *data_sets):
        lines = ["m_arrDataSets+=%s|%d|#2265A8|255|#2265A8" % (title, column) for title, column in data_sets]
        return self.record("m_nDataSource=0", "m_strSeparator=;", "m_strXColumn=0",
                           "m_strFileName=" + self.csv("data.csv", text), *lines)

    def test_summary_of_a_good_file_and_no_warning(self):
        record = self.csv_record("Jan;1;2.5\nFeb;3;4\nMar;5;-6\n", ("North", 1), ("South", 2))
        status, stderr = self.render(record, "--strict")
        self.assertEqual(status, 0, stderr)
        self.assertIn("data.csv: 3 labels, 2 data sets: 'North' 3 values, 'South' 3 values", stderr)
        self.assertNotIn("warning", stderr)

    def test_summary_reads_quoted_fields_and_line_ends_as_the_web_server(self):
        # A quoted separator moves no column, so no row looks like a header; CR alone ends lines.
        cases = [("\"Congo; Dem. Rep.\";809;58.3\r\n\"Chad\";17;52.5\r\n", "2 labels, 2 data sets: 'Pop' 2 values, 'Life' 2 values"),
                 ("Jan;1;2\rFeb;3;4\rMar;5;6", "3 labels, 2 data sets: 'Pop' 3 values, 'Life' 3 values")]
        for text, summary in cases:
            with self.subTest(summary):
                with open(self.path("data.csv"), "w", newline="") as f:
                    f.write(text)
                record = self.record("m_nDataSource=0", "m_strSeparator=;", "m_strXColumn=0",
                                     "m_strFileName=" + self.path("data.csv"), "m_arrDataSets+=Pop|1|#2265A8|255|#2265A8",
                                     "m_arrDataSets+=Life|2|#2265A8|255|#2265A8")
                status, stderr = self.render(record, "--strict")
                self.assertEqual(status, 0, stderr)
                self.assertIn("data.csv: " + summary, stderr)

    def test_summary_counts_values_whatever_their_text_holds(self):
        # Quotes, backslashes, brackets and separators inside labels and text values, where
        # the chart script escapes them, and empty values; none of them is a value drawn.
        text = "Jan ']\\, x;1;2\nFeb;;\"a, 'b']\"\nMar;'5, 6';-7\nApr;null;8e2\n"
        record = self.csv_record(text, ("North", 1), ("South", 2))
        status, stderr = self.render(record, "--strict")
        self.assertEqual(status, 0, stderr)
        self.assertIn("data.csv: 4 labels, 2 data sets: 'North' 1 value, 'South' 3 values", stderr)

    def test_warnings_for_charts_that_come_out_empty_or_wrong(self):
        cases = [
            ("header row", "Month;North\nJan;1\nFeb;2\n", [("North", 1)],
             "the first row (Month;North) looks like a header"),
            ("decimal comma", "Jan;1,5\nFeb;2,25\n", [("North", 1)],
             "no value of data set 'North' (column 1) is a number, so the chart draws nothing for it; "
             "its values look like numbers with a decimal comma (1,5)"),
            ("text values", "Jan;many\nFeb;few\n", [("North", 1)],
             "no value of data set 'North' (column 1) is a number"),
            ("column past the end", "Jan;1\nFeb;2\n", [("North", 1), ("South", 4)],
             "data set 'South' reads column 4, past the last field: the rows have 2 fields, columns 0 to 1"),
            ("another separator", "Jan,1\nFeb,2\n", [("North", 1)],
             "data set 'North' reads column 1, past the last field: the rows have 1 field, columns 0 to 0 "
             "(separator ';')"),
            ("another separator named", "Jan,1\nFeb,2\n", [("North", 1)],
             "every row is one field with the separator ';', but the first row holds ',': if that separates "
             "the fields, set m_strSeparator=,"),
            ("no data sets", "Jan;1\n", [], "no data sets, so the chart shows no values"),
            ("a CR that ends no line", "Jan;1\r\nFeb;2\rMar;3\r\n", [("North", 1)],
             "row 2 holds a CR that ends no line, as the file's first line ends in LF"),
            ("empty file", "", [("North", 1)], "data.csv has no rows: the chart will be empty"),
        ]
        for name, text, data_sets, warning in cases:
            with self.subTest(name):
                record = self.csv_record(text, *data_sets)
                status, stderr = self.render(record)
                self.assertEqual(status, 0, stderr)
                self.assertIn("chart-host: warning: %s: " % record, stderr)
                self.assertIn(warning, stderr)
                status, _ = self.render(record, "--strict")
                self.assertEqual(status, 1)

    def test_a_chart_of_more_points_than_a_visitor_waits_for(self):
        limit = visitor_point_limit()
        for rows in (limit, limit + 1):
            with self.subTest(rows=rows):
                record = self.csv_record(numbered_rows(rows), ("North", 1))
                page = self.path("chart.html")
                page_status, page_stderr = self.render(record, "--strict", "--page", page)
                status, stderr = self.render(record, "--strict")
                if rows == limit:
                    self.assertEqual((page_status, status), (0, 0), page_stderr + stderr)
                    self.assertNotIn("warning", page_stderr + stderr)
                    continue
                # The size of the page as written; without --page, of the chart's texts together.
                texts = sum(os.path.getsize(record + suffix) for suffix in (".html", ".css", ".head", ".js"))
                for got, stderr, size in ((page_status, page_stderr, os.path.getsize(page)), (status, stderr, texts)):
                    self.assertEqual(got, 1, stderr)
                    self.assertIn("chart-host: warning: %s: %s" % (record, page_weight_warning(rows, size)), stderr)
                    self.assertIn("give it fewer rows, or let the web server read the data", stderr)

    def test_colours_a_visitor_may_not_tell_from_the_background(self):
        # The title's grey and a data set drawn in faint greys, against the default white; the
        # colours in the record stay as they were.
        record = self.csv_record("Jan;1\nFeb;2\n", ("North", 1))
        result = launch("record", "set", record, "m_clrTitle=#C0C0C0", "m_arrDataSets=",
                        "m_arrDataSets+=New|1|#C0C0C0|255|#D0D0D0")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(record, "rb") as f:
            stored = f.read()
        status, stderr = self.render(record)
        self.assertEqual(status, 0, stderr)
        warnings = [line for line in stderr.splitlines() if "warning: " in line]
        self.assertEqual(warnings, [
            "chart-host: warning: %s: m_clrTitle #C0C0C0, the title's and axis titles' colour, has 1.8:1 against the "
            "background #FFFFFF, below the 4.5:1 that text needs to be read; a darker #767676 would pass" % record,
            "chart-host: warning: %s: the data set 'New' has fill #C0C0C0 as drawn (1.8:1) and stroke #D0D0D0 (1.5:1) "
            "against the background #FFFFFF, below the 3.0:1 that a shape needs to be seen; a darker #949494 stroke "
            "would pass" % record])
        self.assertEqual(self.render(record, "--strict")[0], 1)
        with open(record, "rb") as f:
            self.assertEqual(f.read(), stored)

    def test_missing_csv_file(self):
        record = self.record("m_nDataSource=0", "m_strFileName=" + self.path("gone.csv"), "m_arrDataSets+=A|1|#000000|255|#000000")
        status, stderr = self.render(record)
        self.assertEqual(status, 0, stderr)
        self.assertIn("warning: %s: the CSV file %s is not found: the chart will be empty"
                      % (record, self.path("gone.csv")), stderr)
        self.assertTrue(os.path.exists(record + ".js"))
        self.assertEqual(self.render(record, "--strict")[0], 1)

    def test_identifier_warnings(self):
        record = self.csv_record("Jan;1\n", ("North", 1))
        result = launch("render", record)
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"warning: no --id given: the texts keep the placeholder $ID$", result.stderr)
        status, stderr = self.render(record, "--id", "2nd")
        self.assertIn("warning: --id 2nd is not a CSS name", stderr)

    def access_record(self):
        return self.record("m_nDataSource=3", "m_strFileName=" + os.path.join(MDB_DIR, "sample.mdb"),
                           "m_strAccessTable=Sales", "m_strXColumn=0", "m_arrDataSets+=Revenue|1|#000000|255|#000000")

    def test_access_with_and_without_the_driver(self):
        record = self.access_record()
        status, stderr = self.render(record, "--strict", env={**os.environ, "ODBCSYSINI": ODBC_WITH_DRIVER})
        self.assertEqual(status, 0, stderr)
        self.assertIn("Access table Sales of ", stderr)
        self.assertIn(": 5 labels, 1 data set: 'Revenue' ", stderr)

        # No driver registered: a warning with the way out, and the module's own database
        # error as a warning too, in place of a message box; with a display as without one.
        empty = self.path("odbc")
        os.mkdir(empty)
        open(os.path.join(empty, "odbcinst.ini"), "w").close()
        for name, env, wrapper in (("no display", {"DISPLAY": ""}, ()), ("Xvfb", {}, (XVFB_RUN,))):
            with self.subTest(name):
                status, stderr = self.render(record, env={**os.environ, "ODBCSYSINI": empty, **env}, wrapper=wrapper)
                self.assertEqual(status, 0, stderr)
                self.assertIn('warning: %s: the Access driver "Microsoft Access Driver (*.mdb)" is not installed'
                              % record, stderr)
                self.assertIn("chart-host: warning: [unixODBC]", stderr)
                self.assertTrue(os.path.exists(record + ".js"))

    def test_access_table_missing_or_unknown_names_the_tables_there_are(self):
        env = {**os.environ, "ODBCSYSINI": ODBC_WITH_DRIVER}
        tables = "its tables: Sales, Order Details, Empty, Long Text"
        cases = [("", "no Access table named (m_strAccessTable), so the chart will be empty; " + tables),
                 ("Sale", "the Access database has no table Sale, so the chart will be empty; " + tables)]
        for table, warning in cases:
            with self.subTest(table):
                record = self.access_record()
                self.assertEqual(launch("record", "set", record, "m_strAccessTable=" + table).returncode, 0)
                status, stderr = self.render(record, env=env)
                self.assertEqual(status, 0, stderr)
                self.assertIn("warning: %s: %s" % (record, warning), stderr)
                self.assertNotIn("has no rows", stderr)
        # The driver takes a table's name in any case, and so does the check.
        record = self.access_record()
        self.assertEqual(launch("record", "set", record, "m_strAccessTable=sales").returncode, 0)
        status, stderr = self.render(record, "--strict", env=env)
        self.assertEqual(status, 0, stderr)

    def test_online_sources_and_a_source_outside_the_list(self):
        data_set = "m_arrDataSets+=North|2|#2265A8|255|#2265A8"
        cases = [
            ("online CSV", ["m_nDataSource=1", "m_strUrl=http://example.com/d.csv"],
             "online CSV file http://example.com/d.csv, read by the page's PHP on the web server: "
             "1 data set: 'North' column 2", None),
            ("MySQL", ["m_nDataSource=2", "m_strMySqlServer=db", "m_strMySqlDatabase=site", "m_strMySqlTable=sales"],
             "MySQL table sales of database site on db, read by the page's PHP on the web server", None),
            ("JSON without address", ["m_nDataSource=4", "m_strUrl="], "online JSON document (none), read by the page's PHP",
             "no address named (m_strUrl): the chart will be empty"),
            ("MySQL without table", ["m_nDataSource=2", "m_strMySqlTable=", "m_strMySqlDatabase="],
             "MySQL table (none) of database (none) on ",
             "no MySQL table named (m_strMySqlTable): the chart will be empty"),
            # A new record reads MySQL: a file named without its source is pointed out.
            ("a file without its source", ["m_strFileName=" + self.path("data.csv")], "MySQL table (none) of ",
             "no MySQL table named (m_strMySqlTable): the chart will be empty; m_strFileName names %s, which only "
             "m_nDataSource=csv or access reads" % self.path("data.csv")),
        ]
        for name, assignments, summary, warning in cases:
            with self.subTest(name):
                status, stderr = self.render(self.record(*assignments, data_set), "--strict")
                self.assertIn(summary, stderr)
                if warning is None:
                    self.assertEqual(status, 0, stderr)
                    self.assertNotIn("warning", stderr)
                else:
                    self.assertNotEqual(status, 0, stderr)
                    self.assertIn("warning: %s" % warning, stderr.replace(self.path("chart.rec") + ": ", ""))

    def test_a_stored_source_outside_the_list(self):
        record = self.record("m_arrDataSets+=North|2|#2265A8|255|#2265A8")
        store_data_source(record, 7)
        status, stderr = self.render(record, "--strict")
        self.assertNotEqual(status, 0, stderr)
        self.assertIn("data source 7, none of the list", stderr)
        self.assertIn("warning: %s: m_nDataSource names no data source, so the page declares no data and the chart "
                      "stays empty" % record, stderr)


if __name__ == "__main__":
    unittest.main()

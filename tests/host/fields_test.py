#!/usr/bin/env python3
"""fields and record show: every field of the field table in readable form, shown values taken back by record set."""
import os
import re
import subprocess
import unittest

from hostcase import HostTestCase, parse_fields, store_data_source

LAUNCHER = os.environ["CHART_HOST_LAUNCHER"]
TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "extension", "ChartSettings.cpp")


def launch(*args):
    return subprocess.run([LAUNCHER, *args], capture_output=True, timeout=120)


def table_names():
    """The member names of the field table, read from its source in table order."""
    with open(TABLE, encoding="utf-8") as f:
        source = f.read()
    table = source[source.index("const CFieldEntry kFields[]"):]
    table = table[:table.index("\n};")]
    return re.findall(r'_T\("(m_\w+)"\)', table)


class FieldsTest(HostTestCase):
    run_host = staticmethod(launch)

    @classmethod
    def setUpClass(cls):
        result = launch("fields")
        assert result.returncode == 0, result.stderr
        cls.text = result.stdout.decode()
        cls.fields = parse_fields(cls.text)

    def show(self, record):
        result = launch("record", "show", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode().splitlines()

    def test_fields_lists_every_table_entry_with_the_forms_values_take(self):
        self.assertEqual(list(self.fields), table_names())
        self.assertIn("0x00BBGGRR, the raw COLORREF", self.text)
        self.assertIn("title|column|#RRGGBB fill|alpha 0-255|#RRGGBB stroke", self.text)
        self.assertEqual(self.fields["m_nChartType"][2],
                         ["area", "bars", "columns", "line", "pie", "polararea", "radar"])
        self.assertEqual(self.fields["m_nBreakpoint"][1], None)
        self.assertEqual(self.fields["m_clrBorder"], ("colour", "#666666", []))

    def test_record_set_takes_every_default_and_entry_that_fields_names(self):
        stored = {name: field for name, field in self.fields.items() if field[1] is not None}
        # Every stored field and nothing else is in a record, as record show prints it, and then
        # the font size of the page's own layout, the only one a new record keeps.
        shown = self.show(self.new_record("new.rec"))
        self.assertEqual(shown[-2:], ["m_mapBreakpoints=", "m_mapBreakpoints[-1]=10"])
        shown = [line.split("=")[0].rstrip("+") for line in shown[:-2]]
        self.assertEqual(list(dict.fromkeys(shown)), list(stored))
        # The defaults fields gives are those of a new record.
        record = self.new_record("defaults.rec")
        before = self.read(record)
        result = launch("record", "set", record, *(f"{name}={field[1]}" for name, field in stored.items()))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(record), before)
        # The last entry of every list, set by its name, is shown by that name.
        lists = {name: field[2][-1] for name, field in stored.items() if field[0] == "list"}
        record = self.new_record("entries.rec", *(f"{name}={entry}" for name, entry in lists.items()))
        shown = self.show(record)
        for name, entry in lists.items():
            self.assertIn(f"{name}={entry}", shown)
        # A host field is refused as fields says.
        for name, field in self.fields.items():
            if field[1] is None:
                result = launch("record", "set", record, f"{name}=1")
                self.assertEqual(result.returncode, 2, name)

    def test_record_show_gives_readable_values(self):
        data = self.path("sales.csv")
        record = self.new_record(
            "sales.rec", "m_nChartType=4", "m_nDataSource=0", f"m_strFileName={data}", "m_clrTitle=0x0000FF",
            "m_clrValues=0x01020304", "m_bAnimation=1", "m_nLegendFontStyle=1", "m_nEasing=9", "m_nPointShape=9",
            "m_strTitle=Umsätze € 2024", "m_strSeparator=,",
            "m_arrDataSets+=North|1|#2265A8|200|#2265A8", "m_arrDataSets+=South|2|#EAB362|0|#CA4830")
        shown = self.show(record)
        windows = "Z:" + data.replace("/", "\\")
        for line in ("m_nChartType=pie", "m_nDataSource=csv", f"m_strFileName={windows}", "m_clrTitle=#FF0000",
                     "m_clrValues=0x01020304", "m_bAnimation=true", "m_nLegendFontStyle=bold",
                     "m_nEasing=easeInOutQuart", "m_nPointShape=triangle", "m_strTitle=Umsätze € 2024",
                     "m_strSeparator=,", "m_nFontSize=10", "m_clrBorder=#666666"):
            self.assertIn(line, shown)
        sets = shown.index("m_arrDataSets=")
        self.assertEqual(shown[sets + 1:sets + 3], ["m_arrDataSets+=North|1|#2265A8|200|#2265A8",
                                                    "m_arrDataSets+=South|2|#EAB362|0|#CA4830"])

    def test_shown_values_are_taken_back_as_arguments_and_from_a_file(self):
        original = self.new_record(
            "a.rec", "m_nChartType=radar", "m_nDataSource=csv", "m_strFileName=/tmp/data.csv", "m_clrTitle=#1a2",
            "m_clrGridVertical=0xFF000000", "m_nTitlePosition=2", "m_strTitle= spaced  title ", "m_nID=7",
            "m_strXAxisTitle=Month = 1|2", "m_arrDataSets+=A b|1|#000000|255|#FFFFFF", "m_arrDataSets+=||#C0C0C0|255|#808080")
        shown = self.show(original)
        # Given as arguments, each line one argument.
        copy = self.new_record("b.rec", "m_arrDataSets+=Old|1|#000000|255|#000000")
        result = launch("record", "set", copy, *shown)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(copy), self.read(original))
        # From a file as record show writes it, and with the line ends of a Windows editor.
        for name, ending in (("unix.txt", "\n"), ("windows.txt", "\r\n")):
            with self.subTest(name):
                settings = self.path(name)
                with open(settings, "w", encoding="utf-8", newline="") as f:
                    f.write(ending.join(shown) + ending)
                copy = self.new_record("c.rec")
                result = launch("record", "set", copy, "--from", settings)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read(copy), self.read(original))

    def test_sizes_kept_per_breakpoint_are_shown_and_taken_back_byte_for_byte(self):
        # Edited one breakpoint at a time, as the Properties sheet stores the size of the
        # breakpoint the host has loaded; 7 shares its place in the record's map with -1.
        original = self.new_record("sizes.rec", "m_nFontSize=12")
        for size in ("m_mapBreakpoints[2]=20", "m_mapBreakpoints[7]=8", "m_mapBreakpoints[0]=14"):
            result = launch("record", "set", original, size)
            self.assertEqual(result.returncode, 0, result.stderr)
        shown = self.show(original)
        sizes = shown[shown.index("m_mapBreakpoints="):]
        self.assertEqual(sorted(sizes), ["m_mapBreakpoints=", "m_mapBreakpoints[-1]=12", "m_mapBreakpoints[0]=14",
                                         "m_mapBreakpoints[2]=20", "m_mapBreakpoints[7]=8"])
        # The sizes shown are those the pages use.
        result = launch("render", "--breakpoint", "7", "--breakpoint", "0", original)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"font-size: 11px;", self.read(original + ".bp7.css"))
        self.assertIn(b"font-size: 19px;", self.read(original + ".bp0.css"))
        # Given back to a record that keeps other sizes, they replace them.
        settings = self.path("sizes.txt")
        with open(settings, "w", encoding="utf-8") as f:
            f.write("\n".join(shown) + "\n")
        for name, args in (("args.rec", shown), ("file.rec", ("--from", settings))):
            with self.subTest(name):
                copy = self.new_record(name, "m_mapBreakpoints[3]=9", "m_mapBreakpoints[-1]=30")
                result = launch("record", "set", copy, *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read(copy), self.read(original))
        self.assertIn("Responsive font sizes: m_mapBreakpoints[B]=SIZE", self.text)

    def test_breakpoint_sizes_of_the_wrong_form_are_refused(self):
        record = self.new_record("f.rec")
        before = self.read(record)
        for assignment in ("m_mapBreakpoints[x]=10", "m_mapBreakpoints[]=10", "m_mapBreakpoints[1=10",
                           "m_mapBreakpoints[1]=-3", "m_mapBreakpoints[1]=big", "m_mapBreakpoints=10",
                           "m_mapBreakpoints+=10", "m_mapBreakpoints[1]+=10"):
            with self.subTest(assignment):
                result = launch("record", "set", record, assignment)
                self.assertEqual(result.returncode, 2)
                self.assertIn(f"not a breakpoint size: {assignment}; m_mapBreakpoints[B]=SIZE".encode(),
                              result.stderr)
                self.assertEqual(self.read(record), before)

    def test_refusals_name_the_file_and_line_and_change_nothing(self):
        record = self.new_record("d.rec")
        before = self.read(record)
        settings = self.path("settings.txt")
        with open(settings, "w", encoding="utf-8") as f:
            f.write("m_nChartType=line\n\nm_nChartTpe=bars\n")
        missing = self.path("missing.txt")
        cases = [
            (("--from", settings), 2, f"{settings}:3: no such field: m_nChartTpe; the closest are m_nChartType"),
            (("--from", missing), 2, "missing.txt: "),
            (("--from",), 2, "--from needs the name of a file"),
        ]
        for args, status, message in cases:
            with self.subTest(args):
                result = launch("record", "set", record, *args)
                self.assertEqual(result.returncode, status)
                self.assertIn(message.encode(), result.stderr)
                self.assertEqual(self.read(record), before)
        result = launch("record", "show", self.path("d.rce"))
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"d.rce: ", result.stderr)
        self.assertEqual(result.stdout, b"")

    def test_show_warns_of_a_data_set_line_that_record_set_refuses(self):
        record = self.new_record("e.rec", "m_arrDataSets+=A|1|#C0C0C0|255|#808080")
        data = self.read(record)
        # A stroke that is no colour, as a record written elsewhere may hold.
        with open(record, "wb") as f:
            f.write(data.replace("#808080".encode("utf-16-le"), "#80808G".encode("utf-16-le")))
        result = launch("record", "show", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("m_arrDataSets+=A|1|#C0C0C0|255|#80808G", result.stdout.decode().splitlines())
        self.assertIn(b"chart-host: warning: bad data set line \"A|1|#C0C0C0|255|#80808G\": the stroke colour",
                      result.stderr)
        # A legend position the sheet does not list, as a record written elsewhere may hold.
        with open(record, "wb") as f:
            f.write(data.replace(b"\xff\xfe\xff\x05" + "right".encode("utf-16-le"),
                                 b"\xff\xfe\xff\x05" + "Right".encode("utf-16-le")))
        result = launch("record", "show", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("m_strLegendPosition=Right", result.stdout.decode().splitlines())
        self.assertIn(b'chart-host: warning: m_strLegendPosition takes one of none, bottom, left, right, top, not "Right": '
                      b"record set refuses it", result.stderr)
        # A data source past the list.
        with open(record, "wb") as f:
            f.write(data)
        store_data_source(record, 7)
        result = launch("record", "show", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("m_nDataSource=7", result.stdout.decode().splitlines())
        self.assertIn(b"chart-host: warning: m_nDataSource takes one of csv (0)", result.stderr)
        self.assertIn(b"not 7: record set refuses it", result.stderr)

    def test_usage_names_the_raw_colour_form(self):
        result = launch()
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"record show FILE", result.stderr)
        self.assertIn(b"0x00BBGGRR, the raw COLORREF", result.stderr)


if __name__ == "__main__":
    unittest.main()

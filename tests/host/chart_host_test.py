#!/usr/bin/env python3
"""The stand-in host's commands, run under Wine as another tool would run them."""
import os
import re
import shutil
import subprocess
import unittest

from hostcase import HostTestCase

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]


def chart_host(*args):
    return subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=120)


class ChartHostTest(HostTestCase):
    run_host = staticmethod(chart_host)

    def test_info_names_the_object_type(self):
        result = chart_host("info")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.decode().splitlines()
        self.assertIn("toolbar text: chart.js", lines)
        self.assertIn("description: Easily add chart.js to your web pages", lines)
        self.assertIn("version: 10", lines)
        self.assertTrue(any(l.startswith("toolbar bitmap: 16 x 16") for l in lines), lines)

    def test_new_record_is_the_default_object(self):
        data = self.read(self.new_record("chart.rec"))
        self.assertEqual(len(data), 254)
        self.assertEqual(data[:12], bytes.fromhex("64000000 00000000 02000000"))

    def test_set_changes_only_the_named_fields(self):
        record = self.new_record("a.rec")
        before = self.read(record)
        result = chart_host("record", "set", record, "m_nID=0", "m_strSeparator=;")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(record), before)

        result = chart_host("record", "set", record, "m_nDataSource=0", "m_strTitle=Sales",
                            "m_arrDataSets+=Sales|1|#C0C0C0|255|#808080")
        self.assertEqual(result.returncode, 0, result.stderr)
        data = self.read(record)
        self.assertEqual(data[8:12], bytes.fromhex("00000000"))
        self.assertIn("Sales|1|#C0C0C0|255|#808080".encode("utf-16-le"), data)
        self.assertIn(b"\xff\xfe\xff\x05" + "Sales".encode("utf-16-le"), data)

    def test_set_refuses_unknown_fields_and_bad_values(self):
        record = self.new_record("b.rec")
        before = self.read(record)
        for assignment in ("m_nNoSuchField=1", "m_nChartType=four", "m_strTitle+=x", "m_clrTitle=#12"):
            result = chart_host("record", "set", record, assignment)
            self.assertEqual(result.returncode, 2, assignment)
            self.assertTrue(result.stderr, assignment)
        self.assertEqual(self.read(record), before)

    def test_render_writes_every_piece_and_names_unreadable_records(self):
        good = self.new_record("good.rec", "m_nFontSize=20")
        truncated = self.path("truncated.rec")
        with open(truncated, "wb") as f:
            f.write(self.read(good)[:30])
        other = self.new_record("other.rec")
        # record set records the size for the page's own breakpoint -1, as the sheet's OK
        # does; breakpoint 3 has no entry and keeps the size loaded before it.
        result = chart_host("render", "--id", "5", "--breakpoint", "3", "--breakpoint", "-1",
                            good, truncated, other)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"truncated.rec: The data ends unexpectedly", result.stderr)
        # The good records appear only in their summary lines and warnings.
        for line in result.stderr.decode().splitlines():
            if "good.rec" in line:
                self.assertTrue("warning: " in line or "read by the page's PHP" in line, line)
        for record in (good, other):
            for suffix in (".html", ".css", ".head", ".js", ".bp-1.css", ".bp3.css"):
                self.assertTrue(os.path.exists(record + suffix), record + suffix)
        self.assertFalse(os.path.exists(truncated + ".html"))
        css = self.read(good + ".bp3.css")
        self.assertTrue(css.startswith(b"#zq_5, #5-pagination > li"), css)
        self.assertIn(b"   font-size: 27px;\r\n", css)
        self.assertIn(b"   font-size: 27px;\r\n", self.read(good + ".bp-1.css"))
        self.assertIn(b"   font-size: 13px;\r\n", self.read(other + ".bp-1.css"))

    def test_a_missing_record_is_answered_with_the_command_that_makes_one(self):
        record = self.path("missing.rec")
        for args in (("record", "show", record), ("record", "set", record, "m_nChartType=line")):
            result = chart_host(*args)
            self.assertEqual(result.returncode, 1, args)
            self.assertIn(f"{record}: no such record: make one with chart-host record new {record}".encode(),
                          result.stderr, args)
            self.assertFalse(os.path.exists(record), args)

    def test_a_new_record_in_a_missing_folder_names_the_folder(self):
        folder = self.path("nowhere")
        result = chart_host("record", "new", os.path.join(folder, "x.rec"))
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{folder}/: no such folder, so the record cannot be made there".encode(), result.stderr)
        self.assertFalse(os.path.exists(folder))

    def test_font_size_set_by_record_set_reaches_every_text_of_the_page(self):
        # 20 points are 27 pixels; the default 10 points would be 13.
        record = self.new_record("size.rec", "m_nDataSource=csv", "m_nFontSize=20")
        page = self.path("size.html")
        result = chart_host("render", "--page", page, "--id", "S", "--breakpoint", "2:480", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.read(page).decode()
        page_rule, breakpoint_rule = re.findall(r"^#zq_S, #S-pagination.*?font-size: (\d+)px;", text, re.S | re.M)
        self.assertEqual((page_rule, breakpoint_rule), ("27", "27"))
        self.assertIn("defaultFontSize = 27;", text)
        ticks = re.findall(r"fontColor: '#000000', fontSize: 27(?:, beginAtZero: true)?\r\n", text)
        self.assertEqual(len(ticks), 2, "the ticks of both axes")
        # A later size replaces the one recorded before.
        self.assertEqual(chart_host("record", "set", record, "m_nFontSize=9").returncode, 0)
        self.assertEqual(chart_host("render", "--page", page, "--id", "S", record).returncode, 0)
        self.assertIn(b"defaultFontSize = 12;", self.read(page))

    def test_render_refuses_bad_arguments_saying_what_is_allowed(self):
        record = self.new_record("args.rec")
        cases = [
            (("--breakpoint", "abc", record), b"--breakpoint takes a whole number from -2147483648 to 2147483647"),
            (("--breakpoint", "99999999999", record), b"not \"99999999999\""),
            (("--breakpoint", "3x", record), b"not \"3x\""),
            ((record, "--breakpoint"), b"--breakpoint takes a whole number"),
            ((record, "--id"), b"--id takes the object's identifier"),
            (("--id", "", record), b"--id takes the object's identifier"),
            (("--id", "--breakpoint", "3", record), b"--id takes the object's identifier"),
            (("--ids", "5", record), b"unknown option --ids: render takes --strict, --id, --breakpoint, --page and --size"),
            (("--id", "5"), b"render needs at least one record"),
            (("--breakpoint", "2:wide", record), b"or B:WIDTH with a width of at least 1"),
            (("--page", self.path("p.html"), "--size", "600x0", record), b"--size takes WIDTHxHEIGHT"),
            ((record, "--page"), b"--page takes the page file or folder"),
        ]
        for args, message in cases:
            result = chart_host("render", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertTrue(result.stderr.startswith(b"chart-host: "), args)
            self.assertIn(message, result.stderr, args)
            self.assertIn(b"usage: render [--strict] [--id N] [--breakpoint B]... RECORD...", result.stderr, args)
            self.assertEqual(sorted(os.listdir(self.dir.name)), ["args.rec"], args)

    def test_render_writes_a_breakpoint_asked_for_twice_once(self):
        record = self.new_record("twice.rec")
        result = chart_host("render", "--breakpoint", "2", "--breakpoint", "2", record)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(record + ".bp2.css"))

    def test_render_writes_utf8_without_byte_order_mark(self):
        record = self.new_record("utf8.rec", "m_strTitle=Umsätze €", "m_nDataSource=1")
        self.assertEqual(chart_host("render", record).returncode, 0)
        script = self.read(record + ".js")
        self.assertFalse(script.startswith(b"\xef\xbb\xbf"))
        self.assertIn("Umsätze €".encode("utf-8"), script)

    def test_render_page_is_one_complete_page_named_by_its_content(self):
        local = self.new_record("local.rec", "m_nDataSource=0", "m_nFontSize=20")
        online = self.new_record("online.rec", "m_nDataSource=4", "m_strUrl=http://localhost/d.json")
        page = self.path("local.html")
        result = chart_host("render", "--page", page, "--id", "Sales", "--size", "500x300",
                            "--breakpoint", "-1", "--breakpoint", "2:480", local)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.read(page)
        self.assertTrue(text.startswith(b'<!DOCTYPE html>\r\n<html lang="en">\r\n<head>\r\n<meta charset="utf-8">\r\n'), text)
        self.assertEqual(text.count(b"<script type=\"text/javascript\" src="), 1)
        self.assertIn(b"#zq_Sales\r\n{\r\n   position: absolute;\r\n   left: 0px;\r\n   top: 0px;\r\n"
                      b"   width: 500px;\r\n   height: 300px;\r\n}\r\n#Sales\r\n{", text)
        self.assertIn(b"@media only screen and (max-width: 480px)\r\n{\r\n#zq_Sales, #Sales-pagination", text)
        self.assertRegex(text, rb'<div id="zq_Sales"><canvas id="Sales"[^<>]*>[^<>]*</canvas></div>')
        self.assertTrue(text.endswith(b"</script>\r\n</body>\r\n</html>\r\n"), text[-80:])
        self.assertNotIn(b"$ID$", text)

        # Without a size or identifier, a folder gets one page per record, named by its content.
        folder = self.path("pages")
        os.mkdir(folder)
        result = chart_host("render", "--page", folder, local, online)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(folder)), ["local.html", "online.php"])
        text = self.read(os.path.join(folder, "online.php"))
        self.assertIn(b"<?php", text)
        self.assertIn(b"   width: 600px;\r\n   height: 400px;\r\n", text)
        self.assertIn(b"getElementById('Chart1')", text)

    def test_render_page_refusals_say_why(self):
        online = self.new_record("online.rec", "m_nDataSource=1", "m_strUrl=http://localhost/d.csv")
        cases = [
            (["--page", self.path("online.html"), online], b"PHP"),
            (["--page", self.path("two.html"), online, online], b"folder"),
            (["--page", self.path("bp.php"), "--breakpoint", "2", online], b"2:480"),
            (["--page", self.path("size.php"), "--size", "wide", online], b"usage"),
            (["--page", self.path("pages"), online, online], b"is no folder: make the folder first"),
            (["--page", self.path("page.txt"), online], b"or name one page ending in .html or .php"),
        ]
        for args, reason in cases:
            result = chart_host("render", *args)
            self.assertNotEqual(result.returncode, 0, args)
            self.assertIn(reason, result.stderr, args)
        self.assertEqual([n for n in os.listdir(self.dir.name) if not n.endswith(".rec")], [])

    # A record may hold what no dialog writes: PHP throws on a path with NUL, past any @,
    # which cut the visitor's page short. Such an address opens nothing.
    def test_address_with_nul_opens_nothing(self):
        if not shutil.which("php"):
            self.skipTest("php is missing (scripts/setup installs it)")
        for source in ("1", "4"):
            with self.subTest(source=source):
                record = self.new_record("nul%s.rec" % source, "m_nDataSource=" + source,
                                         "m_strUrl=/etc/hostname#http://h/x", "m_strXColumn=0",
                                         "m_arrDataSets+=A|1|#C0C0C0|255|#808080")
                data = self.read(record)
                marker = "#http".encode("utf-16-le")
                self.assertEqual(data.count(marker), 1)
                with open(record, "wb") as f:
                    f.write(data.replace(marker, "\0http".encode("utf-16-le")))
                result = chart_host("render", record)
                self.assertEqual(result.returncode, 0, result.stderr)
                script = self.read(record + ".js")
                self.assertIn(b"   $path = '';\r\n", script)
                page = subprocess.run(["php", "-d", "display_errors=1", "-d", "log_errors=0", record + ".js"],
                                      capture_output=True, timeout=60)
                self.assertNotIn(b"ValueError", page.stdout + page.stderr)
                self.assertIn(b"   var labels = [''];\r\n   var dataset1 = [];\r\n   var ctx", page.stdout)
                self.assertTrue(page.stdout.endswith(b"</script>\r\n"), page.stdout[-200:])

    def test_many_records_render_in_one_process(self):
        records = [self.new_record("r%d.rec" % i) for i in range(3)]
        records *= 200
        result = chart_host("render", *records)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.getsize(records[0] + ".js") > 0)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Site projects: saved, reopened, built and published by the stand-in host under Wine."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from smalldisk import SmallDisk
from hostcase import numbered_rows, page_weight_warning, visitor_point_limit

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]
SALES_CSV = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "sales.csv")


def chart_host(*args, env=None, cwd=None):
    return subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=120, cwd=cwd,
                          env=None if env is None else {**os.environ, **env})


def tree(folder):
    """Every file under the folder with its bytes, and every folder, by relative path."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for d in dirs:
            found[os.path.relpath(os.path.join(root, d), folder) + "/"] = None
        for f in files:
            with open(os.path.join(root, f), "rb") as handle:
                found[os.path.relpath(os.path.join(root, f), folder)] = handle.read()
    return found


@unittest.skipUnless(os.geteuid() == 0, "mounting the small file system needs root")
class FullDiskTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.disk = SmallDisk(self, "1m")

    def test_a_publish_that_does_not_fit_leaves_the_last_one_as_it_was(self):
        site = os.path.join(self.dir, "site")
        data = os.path.join(self.dir, "big.csv")
        with open(data, "w") as f:
            f.writelines(f"label {n};{n}\n" for n in range(8000))
        local = ["m_nDataSource=0", "m_strFileName=" + data]
        for args in (("new", site), ("add", site, "index"), ("add", site, "other"),
                     ("chart", site, "index", "Big", *local, "m_arrDataSets+=Big|1|#2265A8|200|#2265A8"),
                     ("chart", site, "other", "Same", *local, "m_arrDataSets+=Same|1|#2265A8|200|#2265A8")):
            result = chart_host("site", *args)
            self.assertEqual(result.returncode, 0, result.stderr)
        out = self.disk.path("out")
        self.assertEqual(chart_host("site", "publish", site, out).returncode, 0)
        before = tree(self.disk.dir)
        # More data: the first page fits beside the last publish, the second no longer does.
        with open(data, "a") as f:
            f.writelines(f"more {n};{n}\n" for n in range(12000))
        result = chart_host("site", "publish", site, out)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(result.stderr.decode(), r"(?m)^chart-host: .*/out/.*: The disk is full\.")
        self.assertEqual(tree(self.disk.dir), before)


class SiteTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.site = os.path.join(self.dir, "site")

    def run_ok(self, *args):
        result = chart_host(*args)
        self.assertEqual(result.returncode, 0, (args, result.stderr))
        return result

    def make_site(self):
        """Two pages: local charts with two breakpoints, and an online chart."""
        shutil.copy(SALES_CSV, os.path.join(self.dir, "sales.csv"))
        self.run_ok("site", "new", self.site)
        self.run_ok("site", "add", self.site, "index", "--title", "Sales & costs",
                    "--breakpoint", "480", "--breakpoint", "768")
        self.run_ok("site", "add", self.site, "online", "--width", "800", "--lang", "de-CH")
        local = ["m_nDataSource=0", "m_strFileName=" + os.path.join(self.dir, "sales.csv"), "m_strXColumn=0",
                 "m_arrDataSets+=North|1|#2265A8|200|#2265A8"]
        self.run_ok("site", "chart", self.site, "index", "Sales")
        self.run_ok("site", "set", self.site, "Sales", *local, "m_nChartType=2")
        self.run_ok("site", "chart", self.site, "index", "Costs", "610", "0", "300", "300")
        self.run_ok("site", "set", self.site, "Costs", *local, "m_nChartType=4", "m_nFontSize=14")
        self.run_ok("site", "chart", self.site, "online", "Remote")
        self.run_ok("site", "set", self.site, "Remote", "m_nDataSource=4", "m_strUrl=http://localhost/d.json")

    def build(self):
        self.run_ok("site", "build", self.site)
        return tree(os.path.join(self.site, "build"))

    def test_saved_reopened_and_rebuilt_pages_are_the_same(self):
        self.make_site()
        pages = self.build()
        self.assertEqual(sorted(pages), [".chart-host-published", "index.html", "online.php"])
        project = tree(self.site)
        # A change that changes nothing opens every record and saves them all again.
        self.run_ok("site", "set", self.site, "Costs", "m_nFontSize=14")
        self.assertEqual(tree(self.site), project)
        self.assertEqual(self.build(), pages)

        index = pages["index.html"]
        self.assertEqual(index.count(b"<script type=\"text/javascript\" src="), 1)
        self.assertIn(b"<title>Sales &amp; costs</title>", index)
        # The page's language, English unless the page names another, and its title as its heading.
        self.assertTrue(index.startswith(b'<!DOCTYPE html>\r\n<html lang="en">\r\n'), index[:80])
        self.assertTrue(pages["online.php"].startswith(b'<!DOCTYPE html>\r\n<html lang="de-CH">\r\n'))
        self.assertEqual(json.loads(project["site.json"])["pages"][1]["lang"], "de-CH")
        self.assertNotIn("lang", json.loads(project["site.json"])["pages"][0])
        self.assertIn(b"<main>\r\n<h1>Sales &amp; costs</h1>\r\n<div id=\"zq_Sales\">", index)
        self.assertRegex(index, rb'<div id="zq_Sales"><canvas id="Sales"[^<>]*>[^<>]*</canvas></div>\r\n'
                                rb'<div id="zq_Costs"><canvas id="Costs"[^<>]*>[^<>]*</canvas></div>')
        self.assertIn(b"#zq_Costs\r\n{\r\n   position: absolute;\r\n   left: 610px;\r\n   top: 0px;\r\n"
                      b"   width: 300px;\r\n   height: 300px;\r\n}\r\n", index)
        self.assertNotIn(b"$ID$", index)
        self.assertIn(b"<?php", pages["online.php"])

    def test_every_breakpoint_rule_is_inside_its_media_query(self):
        self.make_site()
        index = self.build()["index.html"].decode()
        blocks = re.findall(r"@media only screen and \(max-width: (\d+)px\)\r\n\{\r\n(.*?)\r\n\}\r\n(?=@media|</style>)",
                            index, re.S)
        self.assertEqual([width for width, _ in blocks], ["768", "480"])
        for _, body in blocks:
            self.assertEqual(re.findall(r"^#zq_(\w+), ", body, re.M), ["Sales", "Costs"])
            # Neither chart has a size of its own there: both keep the page's, the default
            # 10 points and the 14 that site set gave Costs (sizes per breakpoint are the
            # page builder's unit test).
            self.assertEqual(re.findall(r"font-size: (\d+)px;", body), ["13", "19"])
        outside = index.split("@media")[0]
        self.assertEqual(re.findall(r"^#zq_(\w+), .*?font-size: (\d+)px;", outside, re.M | re.S),
                         [("Sales", "13"), ("Costs", "19")])

    def test_published_tree_follows_the_publish_folders(self):
        self.make_site()
        project_file = os.path.join(self.site, "site.json")
        with open(project_file) as f:
            project = json.load(f)
        project["publishFolders"] = ["js|scripts", "css|styles", "CSV|data\\local", "php|."]
        with open(project_file, "w") as f:
            json.dump(project, f)
        out = os.path.join(self.dir, "out")
        self.run_ok("site", "publish", self.site, out)
        published = tree(out)
        self.assertEqual(sorted(published), [".chart-host-published", "data/", "data/local/", "data/local/sales.csv",
                                             "index.html", "online.php", "scripts/", "styles/"])
        self.assertEqual(published["index.html"], self.build()["index.html"])
        self.run_ok("site", "publish", self.site, out)
        self.assertEqual(tree(out), published)

    def test_publishing_again_removes_only_what_the_last_publish_wrote(self):
        self.make_site()
        out = os.path.join(self.dir, "out")
        os.mkdir(out)
        with open(os.path.join(out, "own.txt"), "w") as f:
            f.write("the author's own file")
        self.run_ok("site", "publish", self.site, out)
        self.run_ok("site", "build", self.site)
        # The index page turns to PHP, and the online page goes.
        self.run_ok("site", "set", self.site, "Sales", "m_nDataSource=4", "m_strUrl=http://localhost/d.json")
        project_file = os.path.join(self.site, "site.json")
        with open(project_file) as f:
            project = json.load(f)
        project["pages"] = project["pages"][:1]
        with open(project_file, "w") as f:
            json.dump(project, f)
        # The list is a file like any other: a path in it that leads out is not followed.
        with open(os.path.join(self.dir, "outside.txt"), "w") as f:
            f.write("outside")
        with open(os.path.join(out, ".chart-host-published"), "a") as f:
            f.write("../outside.txt\n")
        result = self.run_ok("site", "publish", self.site, out)
        self.assertEqual(result.stdout.decode().splitlines(),
                         [f"site in {out}; removed what the site no longer has: index.html, online.php"])
        self.assertEqual(sorted(tree(out)), [".chart-host-published", "css/", "data/", "data/sales.csv", "index.php",
                                             "js/", "own.txt"])
        self.assertTrue(os.path.exists(os.path.join(self.dir, "outside.txt")))
        result = self.run_ok("site", "build", self.site)
        self.assertIn("removed what the site no longer has: index.html, online.php", result.stdout.decode())
        self.assertEqual(sorted(tree(os.path.join(self.site, "build"))), [".chart-host-published", "index.php"])
        # Nothing more to remove the next time.
        self.assertEqual(self.run_ok("site", "publish", self.site, out).stdout.decode().splitlines(), [f"site in {out}"])

    def test_leftovers_of_a_killed_build_or_publish_are_removed_and_never_published(self):
        self.make_site()
        out = os.path.join(self.dir, "out")
        build = os.path.join(self.site, "build")
        for folder in (out, build):
            self.run_ok("site", "publish", self.site, folder)
            # What a writer killed in the middle leaves: its temporary file beside a page, and
            # a stage of its own beside the folder.
            for leftover in (os.path.join(folder, "index.html.partial"), os.path.join(folder + ".partial", "online.php")):
                os.makedirs(os.path.dirname(leftover), exist_ok=True)
                with open(leftover, "w") as f:
                    f.write("<p>cut")
        self.run_ok("site", "build", self.site)
        self.run_ok("site", "publish", self.site, out)
        for folder in (self.dir, self.site):
            leftovers = [name for name in tree(folder) if ".partial" in name]
            self.assertEqual(leftovers, [], folder)

    def test_entries_that_lead_out_are_refused_before_anything_is_written(self):
        self.make_site()
        project_file = os.path.join(self.site, "site.json")
        with open(project_file) as f:
            original = json.load(f)
        cases = [("publishFolders", ["csv|..\\escaped"]), ("publishFolders", ["csv|Z:\\tmp"]),
                 ("files", ["../sales.csv"]), ("files", ["/etc/passwd"])]
        for key, value in cases:
            with open(project_file, "w") as f:
                json.dump({**original, key: value}, f)
            before = tree(self.dir)
            result = chart_host("site", "publish", self.site, os.path.join(self.dir, "out"))
            self.assertNotEqual(result.returncode, 0, value)
            self.assertIn(b"leads out of the output folder", result.stderr, value)
            self.assertEqual(tree(self.dir), before, value)

    def test_publishing_into_the_project_or_without_a_chart_file_says_why(self):
        self.make_site()
        before = tree(self.site)
        for out in (self.site, self.site + "/"):
            result = chart_host("site", "publish", self.site, out)
            self.assertEqual(result.returncode, 2, out)
            self.assertIn(b"is the project's own folder: publish into another one", result.stderr, out)
            self.assertEqual(tree(self.site), before, out)
        os.remove(os.path.join(self.dir, "sales.csv"))
        result = chart_host("site", "publish", self.site, os.path.join(self.dir, "out"))
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr.decode(), r"chart-host: chart Sales: .*sales\.csv: not found, so it cannot be published")

    def test_cut_record_or_project_file_is_reported_and_nothing_changes(self):
        self.make_site()
        record = os.path.join(self.site, "charts", "Costs.rec")
        project_file = os.path.join(self.site, "site.json")
        for path, size, position in ((record, 100, b"after byte 100"), (project_file, 200, b"line ")):
            with open(path, "rb") as f:
                whole = f.read()
            with open(path, "wb") as f:
                f.write(whole[:size])
            before = tree(self.site)
            for args in (("build", self.site), ("set", self.site, "Sales", "m_strTitle=x"),
                         ("chart", self.site, "index", "More")):
                result = chart_host("site", *args)
                self.assertNotEqual(result.returncode, 0, args)
                self.assertIn(os.path.basename(path).encode(), result.stderr, args)
                self.assertIn(position, result.stderr, args)
                self.assertEqual(tree(self.site), before, args)
            with open(path, "wb") as f:
                f.write(whole)

    def test_file_names_are_named_from_where_the_command_runs(self):
        self.make_site()
        os.mkdir(os.path.join(self.site, "data"))
        shutil.copy(SALES_CSV, os.path.join(self.site, "data", "inside.csv"))
        with open(os.path.join(self.dir, "settings.txt"), "w") as f:
            f.write("m_strTitle=From a file\n")
        # Inside the project the name is kept relative to it; outside it stays absolute.
        cases = [("site/data/inside.csv", r"m_strFileName=data\inside.csv"),
                 ("sales.csv", "m_strFileName=Z:" + os.path.join(self.dir, "sales.csv").replace("/", "\\"))]
        record = os.path.join(self.site, "charts", "Sales.rec")
        for name, stored in cases:
            result = chart_host("site", "set", "site", "Sales", "m_strFileName=" + name, "--from", "settings.txt",
                                cwd=self.dir)
            self.assertEqual(result.returncode, 0, (name, result.stderr))
            lines = chart_host("record", "show", record).stdout.decode().splitlines()
            self.assertIn(stored, lines, name)
            self.assertIn("m_strTitle=From a file", lines, name)
            self.assertIn(b"January", self.build()["index.html"], name)

    def test_build_and_publish_warn_of_charts_that_come_out_empty(self):
        self.make_site()
        self.run_ok("site", "set", self.site, "Costs", "m_strXColumn=9")
        self.run_ok("site", "set", self.site, "Remote", "m_arrDataSets=")
        self.run_ok("site", "set", self.site, "Sales", "m_clrValues=#AAAAAA")
        for args in (("build", self.site), ("publish", self.site, os.path.join(self.dir, "out"))):
            result = self.run_ok("site", *args)
            warnings = [line for line in result.stderr.decode().splitlines() if "warning: " in line]
            self.assertEqual(len(warnings), 3, warnings)
            self.assertRegex(warnings[0], r"^chart-host: warning: chart Sales on page index: m_clrValues #AAAAAA, the axis "
                                          r"values' colour, has 2\.3:1 against the background #FFFFFF, below the 4\.5:1")
            self.assertRegex(warnings[1], r"^chart-host: warning: chart Costs on page index: the label column \(m_strXColumn\) reads column 9")
            self.assertRegex(warnings[2], r"^chart-host: warning: chart Remote on page online: no data sets")
            self.assertEqual(len(result.stdout.decode().splitlines()), 1, result.stdout)
            # --strict writes the pages all the same and fails on the warnings.
            strict = chart_host("site", *args, "--strict")
            self.assertEqual((strict.returncode, strict.stdout), (1, result.stdout), args)
            self.assertEqual(strict.stderr, result.stderr, args)
        self.run_ok("site", "set", self.site, "Costs", "m_strXColumn=0")
        self.run_ok("site", "set", self.site, "Remote", "m_arrDataSets+=North|1|#2265A8|255|#2265A8")
        self.run_ok("site", "set", self.site, "Sales", "m_clrValues=#000000")
        self.run_ok("site", "build", "--strict", self.site)

    def test_build_and_publish_warn_of_a_chart_of_more_points_than_a_visitor_waits_for(self):
        self.make_site()
        points = visitor_point_limit() + 1
        with open(os.path.join(self.dir, "big.csv"), "w") as f:
            f.write(numbered_rows(points))
        self.run_ok("site", "set", self.site, "Costs", "m_strFileName=" + os.path.join(self.dir, "big.csv"))
        out = os.path.join(self.dir, "out")
        for args, page in ((("build", self.site), os.path.join(self.site, "build", "index.html")),
                           (("publish", self.site, out), os.path.join(out, "index.html"))):
            result = self.run_ok("site", *args)
            warnings = [line for line in result.stderr.decode().splitlines() if " points " in line]
            self.assertEqual(warnings, ["chart-host: warning: chart Costs on page index: "
                                        + page_weight_warning(points, os.path.getsize(page))
                                        + " in reasonable time: give it fewer rows, or let the web server read the data "
                                        "(m_nDataSource=csvonline or mysql or json) with a query or filter that sends fewer"])

    def test_a_folder_without_a_project_is_answered_with_the_command_that_makes_one(self):
        for args in (("build", self.site), ("set", self.site, "Sales", "m_nChartType=line"), ("list", self.site)):
            result = chart_host("site", *args)
            self.assertEqual(result.returncode, 1, args)
            self.assertIn(f"{self.site}: no site project there".encode(), result.stderr, args)
            self.assertIn(f"make one with chart-host site new {self.site}".encode(), result.stderr, args)
        self.assertFalse(os.path.exists(self.site))

    def test_names_are_checked_when_added(self):
        self.make_site()
        before = tree(self.site)
        cases = [(("chart", self.site, "index", "2charts"), b"not a CSS name"),
                 (("chart", self.site, "index", "a b"), b"not a CSS name"),
                 (("chart", self.site, "online", "Sales"), b"already"),
                 (("chart", self.site, "nowhere", "New"), b"no page nowhere (its pages: index, online)"),
                 (("add", self.site, "../up"), b"plain file name"),
                 (("add", self.site, "index"), b"already"),
                 (("set", self.site, "Nobody", "m_nFontSize=3"), b"no chart Nobody (its charts: Sales, Costs, Remote)"),
                 (("set", self.site, "Sales", "m_nNoSuchField=3"), b"m_nNoSuchField"),
                 (("set", self.site, "Sales", "m_mapBreakpoints[768]=9"),
                  b"m_mapBreakpoints[768]: the page index has no breakpoint 768; its breakpoints: -1 (the page's own "
                  b"layout), 0 (up to 480 px), 1 (up to 768 px)"),
                 (("set", self.site, "Remote", "m_mapBreakpoints[0]=9"), b"the page online has no breakpoint 0"),
                 (("new", self.site), b"already")]
        for args, reason in cases:
            result = chart_host("site", *args)
            self.assertNotEqual(result.returncode, 0, args)
            self.assertIn(reason, result.stderr, args)
        self.assertEqual(tree(self.site), before)

    def test_refused_arguments_say_why_above_the_usage(self):
        self.make_site()
        before = tree(self.site)
        cases = [(("add", self.site, "p", "--breakpoint", "wide"), b'--breakpoint takes a width in whole pixels from 1 to 100000, not "wide"', b"site add"),
                 (("add", self.site, "p", "--width", "-5"), b'--width takes a width in whole pixels from 1 to 100000, not "-5"', b"site add"),
                 (("add", self.site, "p", "--title"), b"--title needs its value after it", b"site add"),
                 (("add", self.site, "p", "--colour", "red"), b"unknown option --colour: site add takes --title, --lang, --width and --breakpoint", b"site add"),
                 (("add", self.site, "p", "--lang", "en_US"), b"the language en_US is not a language tag: use one such as en, de, fr-CA or zh-Hant", b"site add"),
                 (("chart", self.site, "index", "New", "0", "0"), b"site chart takes the whole rectangle, X Y WIDTH HEIGHT, or none of it, not 2 numbers", b"site chart"),
                 (("chart", self.site, "index", "New", "0", "0", "-600", "400"), b'WIDTH and HEIGHT are whole pixels from 1 to 100000, not "-600" and "400"', b"site chart"),
                 (("chart", self.site, "index", "New", "x", "0", "600", "400"), b'X and Y are whole pixels from -100000 to 100000, not "x" and "0"', b"site chart"),
                 (("publish", self.site), b"site publish takes 2 to 3 arguments, not 1", b"site publish"),
                 (("frobnicate", self.site), b"unknown site command frobnicate", b"   site new DIR")]
        for args, reason, usage in cases:
            result = chart_host("site", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(b"chart-host: " + reason + b"\r\nchart-host: ", result.stderr, args)
            self.assertIn(usage, result.stderr.split(reason)[1], args)
        self.assertEqual(tree(self.site), before)

    def test_publishing_onto_a_file_says_it_is_a_file(self):
        self.make_site()
        out = os.path.join(self.dir, "out")
        with open(out, "w") as f:
            f.write("keep")
        result = chart_host("site", "publish", self.site, out)
        self.assertEqual(result.returncode, 2)
        self.assertIn(f"chart-host: {out} is a file, not a folder: name a folder to publish the site into".encode(), result.stderr)
        with open(out) as f:
            self.assertEqual(f.read(), "keep")

    def test_a_data_file_named_from_elsewhere_is_found_in_the_project_with_a_warning(self):
        self.make_site()
        os.makedirs(os.path.join(self.site, "data"))
        shutil.copy(SALES_CSV, os.path.join(self.site, "data", "x.csv"))
        elsewhere = os.path.join(self.dir, "elsewhere")
        os.makedirs(elsewhere)
        result = chart_host("site", "set", self.site, "Sales", "m_strFileName=data/x.csv", cwd=elsewhere)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"chart-host: warning: m_strFileName=data/x.csv: there is no data/x.csv in {elsewhere}, where the command "
                      f"runs, but the project has one: the chart reads {self.site}/data/x.csv".encode(),
                      result.stderr)
        self.assertIn(b"m_strFileName=data\\x.csv", chart_host("record", "show", os.path.join(self.site, "charts", "Sales.rec")).stdout)
        # A name that is there where the command runs is taken from there, without a word.
        shutil.copy(SALES_CSV, os.path.join(elsewhere, "x.csv"))
        result = chart_host("site", "set", self.site, "Sales", "m_strFileName=x.csv", cwd=elsewhere)
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_file_of_actions_makes_the_site_that_single_commands_make(self):
        self.make_site()
        shutil.copy(SALES_CSV, os.path.join(self.dir, "sales.csv"))
        by_file = os.path.join(self.dir, "by-file")
        actions = os.path.join(self.dir, "actions.txt")
        sales = os.path.join(self.dir, "sales.csv")
        with open(actions, "w") as f:
            f.write(f"""# the site of make_site, in one call
add index --title "Sales & costs" --breakpoint 480 --breakpoint 768
add online --width 800 --lang de-CH
chart index Sales m_nDataSource=0 'm_strFileName={sales}' m_strXColumn=0 m_arrDataSets+=North|1|#2265A8|200|#2265A8 m_nChartType=2
chart index Costs 610 0 300 300
set Costs m_nDataSource=0 m_strFileName={sales} m_strXColumn=0 "m_arrDataSets+=North|1|#2265A8|200|#2265A8" \
m_nChartType=4 m_nFontSize=14
chart online Remote m_nDataSource=4 m_strUrl=http://localhost/d.json
""".replace(" \\\n", " "))
        self.run_ok("site", "new", by_file)
        result = chart_host("site", "apply", by_file, actions)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(tree(by_file), tree(self.site))
        # From standard input, and a fault in any line changes nothing and names the line.
        before = tree(by_file)
        cases = [("add more\nchart more New 0 0 10\n", b"-:2: site chart takes the whole rectangle"),
                 ("add more\nset Nobody m_nFontSize=12\n", b"-:2: the project has no chart Nobody"),
                 ("\n\nlist\n", b"-:3: site apply takes add, chart, set, file lines, not list"),
                 ("add 'open\n", b"-:1: the quote at column 5 is not closed"),
                 ("set Sales m_nChartType=-1\n", b"-:1: m_nChartType takes one of")]
        for text, reason in cases:
            result = subprocess.run([WINE_RUN, CHART_HOST, "site", "apply", by_file, "-"], input=text.encode(),
                                    capture_output=True, timeout=120)
            self.assertEqual(result.returncode, 2, text)
            self.assertIn(b"chart-host: " + reason, result.stderr, text)
            self.assertEqual(tree(by_file), before, text)

    def test_names_windows_cannot_write_or_tell_apart_are_refused_when_added(self):
        self.make_site()
        before = tree(self.dir)
        cases = [(("add", self.site, "INDEX"), b"the project has a page index already, and INDEX differs from it only in case"),
                 (("add", self.site, "CON"), b"the page name CON is a device name on Windows"),
                 (("add", self.site, "nul"), b"the page name nul is a device name"),
                 (("add", self.site, "Com1"), b"the page name Com1 is a device name"),
                 (("add", self.site, "p" * 300), b"has 300 characters: use at most 100"),
                 (("chart", self.site, "online", "sales"), b"the project has a chart Sales already, and sales differs"),
                 (("chart", self.site, "online", "AUX"), b"the chart identifier AUX is a device name"),
                 (("chart", self.site, "online", "c" * 300), b"has 300 characters")]
        for args, reason in cases:
            result = chart_host("site", *args)
            self.assertEqual(result.returncode, 2, (args[:2], result.stderr))
            self.assertIn(reason, result.stderr, args[:2])
        for name in ("nul.rec", "NUL.txt.rec", "lpt1"):
            result = chart_host("record", "new", os.path.join(self.dir, name))
            self.assertEqual(result.returncode, 2, (name, result.stderr))
            self.assertIn(b"is a device name on Windows", result.stderr, name)
        self.assertEqual(tree(self.dir), before)

    def test_a_hand_written_project_that_cannot_hold_is_refused_with_its_entry(self):
        self.make_site()
        project_file = os.path.join(self.site, "site.json")
        with open(project_file) as f:
            original = json.load(f)
        with open(project_file, "rb") as f:
            original_text = f.read()
        # A record outside the project, which site set would otherwise rewrite.
        outside = os.path.join(self.dir, "outside.rec")
        shutil.copy(os.path.join(self.site, "charts", "Costs.rec"), outside)

        def changed(pointer, value):
            project = json.loads(json.dumps(original))
            *path, last = pointer.strip("/").split("/")
            entry = project
            for key in path:
                entry = entry[int(key)] if isinstance(entry, list) else entry[key]
            entry[last] = value
            return json.dumps(project, indent=2).encode()

        cases = [(changed("/pages/1/name", "INDEX"), b"the entry /pages/1/name is refused: the project has a page index already"),
                 (changed("/pages/1/charts/0/id", "costs"), b"the entry /pages/1/charts/0 is refused: the project has a chart Costs"),
                 (changed("/pages/0/width", 4294967396), b"the entry /pages/0/width should be a whole number from 1 to 100000, not 4294967396"),
                 (changed("/pages/0/width", 18446744073709551615), b"/pages/0/width should be a whole number from 1 to 100000"),
                 (changed("/pages/0/width", -970), b"/pages/0/width should be a whole number from 1 to 100000, not -970"),
                 (changed("/pages/0/charts/0/rect/x", 2147483647), b"/pages/0/charts/0/rect/x should be a whole number from -100000 to 100000"),
                 (changed("/pages/0/charts/0/rect/height", -5), b"/pages/0/charts/0/rect/height should be a whole number from 1"),
                 (changed("/pages/0/charts/0/record", "..\\..\\outside.rec"), b"the entry /pages/0/charts/0 is refused: the record ..\\..\\outside.rec is not inside the project folder"),
                 (changed("/pages/0/charts/1/record", "charts/sales.rec"), b"the entry /pages/0/charts/1 is refused: the record charts/sales.rec is the chart Sales's already"),
                 (changed("/pages/0/name", "Con"), b"the entry /pages/0/name is refused: the page name Con is a device name"),
                 (original_text.replace(b'"width": 970', b'"width": 1e400', 1), b": a number too large to hold; the text there:"),
                 (b"[" * 50000 + b"]" * 50000, b"site.json: line 1, column 17: lists and entries nested deeper than 16 levels")]
        for text, reason in cases:
            with open(project_file, "wb") as f:
                f.write(text)
            before = tree(self.dir)
            for args in (("build", self.site), ("set", self.site, "Costs", "m_strTitle=x"), ("list", self.site)):
                result = chart_host("site", *args)
                self.assertEqual(result.returncode, 1, (reason, args[0], result.stderr[-300:]))
                self.assertIn(reason, result.stderr, args[0])
                self.assertEqual(tree(self.dir), before, (reason, args[0]))

    def test_edit_without_a_display_says_so_and_changes_nothing(self):
        self.make_site()
        before = tree(self.site)
        result = chart_host("site", "edit", self.site, "Sales", env={"DISPLAY": ""})
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(b"no display", result.stderr)
        result = chart_host("site", "edit", self.site, "Nobody", env={"DISPLAY": ""})
        self.assertIn(b"no chart Nobody", result.stderr)
        self.assertEqual(tree(self.site), before)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The published example site under Apache 2.4 with mod_php, as a web host runs it: a server of
the test's own on a loopback port (never the system's service), with a private MariaDB for the
MySQL chart. Every page is asked for and drawn in Chromium as site pictures draws it, and 50
clients at once ask for the MySQL page without a failed request."""
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from hostcase import copy_example_site

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LAUNCHER = os.path.join(SOURCE_DIR, "bin", "chart-host")
SANDBOX = os.path.join(SOURCE_DIR, "scripts", "mariadb-sandbox")
APACHE = "/usr/sbin/apache2"
MODULES = "/usr/lib/apache2/modules"
# Debian's Apache serves the first of these that a folder has.
DIRECTORY_INDEX = "index.html index.cgi index.pl index.php index.xhtml index.htm"
# The load on the MySQL page: clients at once, and requests in all.
CLIENTS = 50
REQUESTS = 2000
MIN_PAINTED = 20
PHP_MESSAGE = re.compile(rb"(Warning|Notice|Deprecated|Fatal error|Parse error)(</b>)?:")

CONFIG = """ServerRoot "{root}"
ServerName 127.0.0.1
Listen 127.0.0.1:{port}
PidFile "{root}/apache.pid"
DefaultRuntimeDir "{root}"
Mutex file:{root} default
ErrorLog "{root}/error.log"
LogLevel warn
User www-data
Group www-data
LoadModule mpm_prefork_module {modules}/mod_mpm_prefork.so
LoadModule authz_core_module {modules}/mod_authz_core.so
LoadModule dir_module {modules}/mod_dir.so
LoadModule mime_module {modules}/mod_mime.so
LoadModule php_module {modules}/libphp8.2.so
TypesConfig /etc/mime.types
StartServers 10
ServerLimit {workers}
MaxRequestWorkers {workers}
<VirtualHost 127.0.0.1:{port}>
   DocumentRoot "{site}"
   DirectoryIndex {index}
   <Directory "{site}">
      Require all granted
   </Directory>
   <FilesMatch "\\.php$">
      SetHandler application/x-httpd-php
   </FilesMatch>
   php_admin_value mysqli.default_port {database_port}
   php_admin_value memory_limit 128M
</VirtualHost>
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def end_with_parent():
    """Apache is told to end when the test ends, however it ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def read_facts(folder):
    shown = subprocess.run(["bash", "-c", 'set -a; source "$1"; env -0', "facts", os.path.join(folder, "env")],
                           check=True, capture_output=True).stdout.decode()
    return dict(entry.partition("=")[::2] for entry in shown.split("\0") if entry.startswith("MARIADB_"))


class ApacheTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = [path for path in (APACHE, os.path.join(MODULES, "libphp8.2.so"), shutil.which("ab") or "ab")
                   if not os.path.exists(path)]
        if missing:
            raise unittest.SkipTest("Apache cannot start here, missing: " + ", ".join(missing)
                                    + " (scripts/setup installs apache2, libapache2-mod-php8.2 and apache2-utils)")
        cls.dir = tempfile.mkdtemp()
        # The server's workers run as www-data and read the site from here.
        os.chmod(cls.dir, 0o755)
        cls.site, cls.env = copy_example_site(cls.dir)
        cls.out = os.path.join(cls.dir, "out")
        with open(os.path.join(cls.site, "site.json")) as f:
            cls.project = json.load(f)
        published = subprocess.run([LAUNCHER, "site", "publish", cls.site, cls.out], capture_output=True, env=cls.env,
                                   timeout=240)
        if published.returncode != 0:
            cls.tearDownClass()
            raise AssertionError(published.stderr.decode())
        cls.apache = None
        cls.database = os.path.join(cls.dir, "mariadb")
        try:
            cls.start_database()
            cls.start_apache()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def start_database(cls):
        subprocess.run([SANDBOX, "start", cls.database], check=True, stdout=subprocess.DEVNULL)
        cls.facts = read_facts(cls.database)
        with open(os.path.join(cls.site, "database.sql"), "rb") as f:
            subprocess.run(["mariadb", "--no-defaults", "--default-character-set=utf8mb4",
                            "--socket=" + cls.facts["MARIADB_SOCKET"], "-uroot", cls.facts["MARIADB_DATABASE"]],
                           input=f.read(), check=True)

    @classmethod
    def start_apache(cls):
        cls.root = os.path.join(cls.dir, "apache")
        os.mkdir(cls.root)
        cls.port = free_port()
        config = os.path.join(cls.root, "apache.conf")
        with open(config, "w") as f:
            f.write(CONFIG.format(root=cls.root, port=cls.port, modules=MODULES, site=cls.out, index=DIRECTORY_INDEX,
                                  workers=CLIENTS + 14, database_port=cls.facts["MARIADB_PORT"]))
        cls.apache = subprocess.Popen([APACHE, "-f", config, "-DFOREGROUND"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, start_new_session=True, preexec_fn=end_with_parent)
        cls.origin = "http://127.0.0.1:%d" % cls.port
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if cls.apache.poll() is not None:
                raise unittest.SkipTest("Apache cannot start here: " + cls.apache.stderr.read().decode()
                                        + cls.error_log())
            try:
                urllib.request.urlopen(cls.origin + "/", timeout=2).close()
                return
            except urllib.error.HTTPError:
                # An answer, if not a page: the site has no index page.
                return
            except OSError:
                time.sleep(0.1)
        raise AssertionError("Apache does not answer on port %d: %s" % (cls.port, cls.error_log()))

    @classmethod
    def error_log(cls):
        try:
            with open(os.path.join(cls.root, "error.log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    @classmethod
    def tearDownClass(cls):
        if getattr(cls, "apache", None) is not None and cls.apache.poll() is None:
            os.killpg(cls.apache.pid, signal.SIGTERM)
            try:
                cls.apache.wait(15)
            except subprocess.TimeoutExpired:
                os.killpg(cls.apache.pid, signal.SIGKILL)
                cls.apache.wait()
        subprocess.run([SANDBOX, "stop", cls.database], check=False, stdout=subprocess.DEVNULL)
        shutil.rmtree(cls.dir, ignore_errors=True)

    def get(self, path):
        with urllib.request.urlopen(self.origin + path, timeout=30) as response:
            return response.status, response.read()

    def test_every_page_is_served_whole(self):
        for page in self.project["pages"]:
            with self.subTest(page["name"]):
                files = [name for name in (page["name"] + ".php", page["name"] + ".html")
                         if os.path.exists(os.path.join(self.out, name))]
                self.assertEqual(len(files), 1, files)
                status, body = self.get("/" + files[0])
                self.assertEqual(status, 200)
                self.assertTrue(body.endswith(b"</html>\r\n"), body[-200:])
                self.assertNotIn(b"<?php", body)
                self.assertIsNone(PHP_MESSAGE.search(body), body)
        self.assertNotIn("chart ", self.error_log())

    def test_every_page_draws_with_its_data_in_chromium(self):
        pictures = os.path.join(self.dir, "pictures")
        result = subprocess.run([LAUNCHER, "site", "pictures", self.site, pictures, "--from", self.origin],
                                capture_output=True, env=self.env, timeout=240)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(pictures, "pictures.json")) as f:
            drawn = {page["name"]: page for page in json.load(f)["pages"]}
        self.assertEqual(sorted(drawn), sorted(page["name"] for page in self.project["pages"]))
        for page in drawn.values():
            for chart in page["charts"]:
                self.assertGreater(chart["values"], 0, (page["name"], chart))
                self.assertGreaterEqual(chart["painted"], MIN_PAINTED, (page["name"], chart))
        self.assertEqual(drawn["online"]["file"], "online.php")

    def test_fifty_clients_at_once_get_the_mysql_page_without_a_failure(self):
        _, page = self.get("/online.php")
        result = subprocess.run(["ab", "-q", "-n", str(REQUESTS), "-c", str(CLIENTS), "-s", "30",
                                 self.origin + "/online.php"], capture_output=True, timeout=240)
        report = result.stdout.decode()
        self.assertEqual(result.returncode, 0, report + result.stderr.decode())
        self.assertIn("Complete requests:      %d" % REQUESTS, report)
        self.assertIn("Failed requests:        0", report)
        self.assertNotIn("Non-2xx responses", report)
        # Every answer is the page as one request gets it: ab counts a length that differs as failed.
        self.assertIn("Document Length:        %d bytes" % len(page), report)
        self.assertNotIn("chart ", self.error_log())


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    unittest.main()

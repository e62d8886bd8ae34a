#!/usr/bin/env python3
"""chart-host site serve: a port in use is refused before any address is printed, and a serve
ended by a hang-up, a request to end or the loss of the program that started it takes down its
PHP server and database and removes its temporary folder."""
import glob
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from hostcase import copy_example_site, stop_wine_server

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LAUNCHER = os.path.join(SOURCE_DIR, "bin", "chart-host")


def processes_naming(text):
    """The processes whose command line holds text."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                if text.encode() in f.read():
                    found.append(int(entry))
        except OSError:
            pass
    return found


def wait_until(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return False


class SiteServeTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.site, self.env = copy_example_site(self.dir)
        # The serve's temporary folders go into a folder of this test's, where no other run puts its own.
        self.tmp = os.path.join(self.dir, "tmp")
        os.mkdir(self.tmp)
        self.env["TMPDIR"] = self.tmp
        self.addCleanup(stop_wine_server, self.env)

    def test_a_port_in_use_is_refused_before_any_address(self):
        with socket.socket() as other:
            other.bind(("127.0.0.1", 0))
            other.listen(4)
            port = other.getsockname()[1]
            result = subprocess.run([LAUNCHER, "site", "serve", self.site, "--port", str(port)], capture_output=True,
                                    env=self.env, timeout=180)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(b"chart-host: port %d is taken by another program: name another with --port" % port,
                      result.stderr)
        self.assertNotIn(b"http://", result.stdout)

    def start_serve(self, command):
        """The serve started by command, once it serves; answers the process and its work folder."""
        pattern = os.path.join(self.tmp, "chartjs-site-*")
        before = set(glob.glob(pattern))
        serve = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env,
                                 start_new_session=True)
        self.addCleanup(self.stop_serve, serve)
        lines = []
        while not lines or not lines[-1].startswith(b"serving until interrupted"):
            line = serve.stdout.readline()
            self.assertTrue(line, b"".join(lines))
            lines.append(line)
        work = set(glob.glob(pattern)) - before
        self.assertEqual(len(work), 1, work)
        work = work.pop()
        # The online page reads MySQL: the private database runs beside the PHP server.
        running = [open("/proc/%d/comm" % pid).read().strip() for pid in processes_naming(work)]
        self.assertTrue(any(name.startswith("php") for name in running), running)
        self.assertTrue(any(name.startswith("mariadb") for name in running), running)
        return serve, work

    def stop_serve(self, serve):
        """A serve left running by a failed case ends as it should, stopping its database; killed
        only when it does not."""
        if serve.poll() is not None:
            return
        os.kill(serve.pid, signal.SIGTERM)
        try:
            serve.wait(30)
        except subprocess.TimeoutExpired:
            os.killpg(serve.pid, signal.SIGKILL)
            serve.wait()

    def assertEndsWhole(self, work):
        self.assertTrue(wait_until(lambda: not processes_naming(work) and not os.path.exists(work), 30),
                        (processes_naming(work), os.path.exists(work)))

    def test_a_serve_ended_by_a_signal_or_its_parent_stops_everything(self):
        serve_command = [LAUNCHER, "site", "serve", self.site]
        for name in ("SIGHUP", "SIGTERM"):
            with self.subTest(name):
                serve, work = self.start_serve(serve_command)
                os.kill(serve.pid, getattr(signal, name))
                serve.wait(30)
                self.assertEndsWhole(work)
        with self.subTest("parent gone"):
            # A shell that starts the serve and is then killed, as a closed terminal's would be.
            parent, work = self.start_serve(["bash", "-c", '"$@" & wait', "serve"] + serve_command)
            os.kill(parent.pid, signal.SIGKILL)
            parent.wait(30)
            self.assertEndsWhole(work)


if __name__ == "__main__":
    unittest.main()

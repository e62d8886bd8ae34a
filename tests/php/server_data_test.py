#!/usr/bin/env python3
"""The generated PHP data blocks run by the real PHP against real sources: CSV and JSON
served over HTTP by PHP's own web server, CSV from a server path, and MySQL tables of a
private MariaDB server. Each page's output is checked line by line and its script is run by
node to read back the arrays the browser would see."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from index_rows import assert_one_row_per_entry

SKIP = 77
OPEN = '<script type="text/javascript">\r\n'
# Written after the block, so that a page cut short shows.
MARKER = '   var complete = true;\r\n'
CLOSE = '</script>\r\n'
PROBLEM = re.compile(r'Deprecated|Warning|Notice|Fatal|Parse error|Uncaught')
# Output line of the block: one declaration, three-space indent.
DECLARATION = re.compile(r'   var (labels|dataset[0-9]+) = \[.*\];')

# Runs the script's declarations in a fresh context and prints what they declare.
NODE_READER = r"""
const vm = require('vm');
const code = require('fs').readFileSync(0, 'utf8');
const context = {};
vm.runInNewContext(code, context);
process.stdout.write(JSON.stringify(context));
"""

EMPTY_DATA = {'labels': [''], 'dataset1': [], 'complete': True}
# What the block hands to the server's log starts so; the writer leaves the host's
# placeholder for the chart's identifier as it is.
LOG_PREFIX = 'chart $ID$: '

args = None
servers = {}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def wait_for_port(port, proc, what):
    for _ in range(100):
        if proc is not None and proc.poll() is not None:
            raise RuntimeError(what + ' ended at start')
        try:
            socket.create_connection(('127.0.0.1', port), timeout=0.2).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(what + ' does not answer on port %d' % port)


def start_http(root):
    port = free_port()
    proc = subprocess.Popen(['php', '-S', '127.0.0.1:%d' % port, '-t', root],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    servers['http'] = proc
    wait_for_port(port, proc, 'php -S')
    return 'http://127.0.0.1:%d' % port


# A trickling source sends a byte this often, within the time-out of every read, and stops
# after this many, long after a page may wait for it.
TRICKLE_SECONDS = 4
TRICKLE_BYTES = 20


def start_silent_servers():
    """A port that accepts connections and never answers; an HTTP server that sends its
    headers and the start of a body, then nothing more; and one that sends its body a byte
    at a time. Each keeps every connection open."""
    listeners = []
    for _ in range(3):
        listener = socket.socket()
        listener.bind(('127.0.0.1', 0))
        listener.listen(16)
        listeners.append(listener)
    held = []
    head = b'HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n'

    def trickle(connection):
        try:
            for _ in range(TRICKLE_BYTES):
                connection.sendall(b'1')
                time.sleep(TRICKLE_SECONDS)
        except OSError:
            pass

    def serve(listener, answer):
        while True:
            try:
                connection, _ = listener.accept()
            except OSError:
                return
            held.append(connection)
            if answer == 'stop':
                connection.recv(4096)
                connection.sendall(head + b'Jan;1\nFeb;2\n[{"name": "Ann"},')
            elif answer == 'trickle':
                connection.recv(4096)
                connection.sendall(head)
                threading.Thread(target=trickle, args=(connection,), daemon=True).start()

    for listener, answer in zip(listeners, (None, 'stop', 'trickle')):
        threading.Thread(target=serve, args=(listener, answer), daemon=True).start()
    servers['silent'] = (*listeners, held)
    return tuple(listener.getsockname()[1] for listener in listeners)


def start_rewriting_proxy(port, old, new):
    """Forwards a port to the database, with `old` replaced by `new` (as long) in what the
    client sends."""
    assert len(old) == len(new)
    listener = socket.socket()
    listener.bind(('127.0.0.1', 0))
    listener.listen(16)

    def pump(source, target, rewrite):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                target.sendall(data.replace(old, new) if rewrite else data)
        except OSError:
            pass
        finally:
            target.close()

    def serve():
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            server = socket.create_connection(('127.0.0.1', port))
            threading.Thread(target=pump, args=(client, server, True), daemon=True).start()
            threading.Thread(target=pump, args=(server, client, False), daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    servers['proxy'] = listener
    return listener.getsockname()[1]


def stop_all(*_):
    for listener in servers.pop('silent', ())[:3] + (servers.pop('proxy', None),):
        if listener is not None:
            listener.close()
    proc = servers.pop('http', None)
    if proc is not None and proc.poll() is None:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(10)
    if servers.pop('mariadb', None):
        subprocess.run([args.sandbox, 'stop', os.path.join(args.work, 'mariadb')], check=False)


def start_mariadb():
    directory = os.path.join(args.work, 'mariadb')
    servers['mariadb'] = True
    subprocess.run([args.sandbox, 'start', directory], check=True, stdout=subprocess.DEVNULL)
    facts = {}
    # The facts file holds shell assignments; let the shell read them back.
    shown = subprocess.run(['bash', '-c', 'set -a; source "$1"; env -0', 'facts', os.path.join(directory, 'env')],
                           check=True, capture_output=True).stdout.decode()
    for entry in shown.split('\0'):
        name, _, value = entry.partition('=')
        if name.startswith('MARIADB_'):
            facts[name] = value
    return facts


def write_fixtures(root):
    bom = '\ufeff'
    files = {
        # Comma separated, with byte-order mark, CR LF, quoted fields and empty values.
        'comma.csv': bom + 'Jan,10,"1,5"\r\n'
                           '"it\'s ""quoted""",,2.50\r\n'
                           '</script><script>alert(1)</script>,-3,\r\n'
                           '"multi\nline",1e3,12 kg\r\n'
                           'a\\b \U0001F600 \u2028,010,1]);alert(1);//\r\n'
                           '"x,",,\r\n',
        # Semicolons, no mark, mixed line ends and no final line end.
        'semicolon.csv': 'Mo;1;2\r\nTu;3;4\nWe;5;6',
        'bom.csv': bom + 'Q1;5;7\nQ2;6;8\n',
        # Larger than one network read.
        'long.csv': ''.join('row%d;%d\n' % (i, i) for i in range(3000)),
        'list.json': json.dumps([
            {'name': 'Ann', 'score': 5, 'extra': 'x'},
            {'name': "O'Brien </script>", 'score': '7.5'},
            {'name': 'Zo\u00eb \U0001F600', 'score': None},
            {'name': 'Num', 'score': ''},
            'stray text',
            42,
        ]),
        'object.json': json.dumps({'a': {'name': 'A', 'score': 1.25}, 'b': {'name': 'B', 'score': -2}}),
        'broken.json': 'not json',
        # Line ends of CR alone, as older office programs write them.
        'cr.csv': 'Jan;1\rFeb;2\rMar;3\r',
        'short.csv': 'a;1;2\nb\nc;3\n',
        'sparse.json': json.dumps([{'name': 'A', 'score': 1}, {'score': 2}, {'name': 'C'}]),
    }
    for name, text in files.items():
        with open(os.path.join(root, name), 'w', encoding='utf-8', newline='') as f:
            f.write(text)
    # 50 MB of small entries.
    with open(os.path.join(root, 'huge.json'), 'w') as f:
        f.write('[' + ','.join('{"name": "entry %07d", "score": %d}' % (n, n) for n in range(1200000)) + ']')


class PageTest(unittest.TestCase):
    maxDiff = None

    def run_page_and_log(self, settings, ini=()):
        """Generates the page for the settings, runs it with PHP and returns its output and
        what went to the server's log (standard error, for PHP's command line)."""
        generated = subprocess.run([args.writer] + ['%s=%s' % kv for kv in settings], check=True,
                                   capture_output=True)
        handle, page = tempfile.mkstemp(suffix='.php', dir=args.work)
        with os.fdopen(handle, 'wb') as f:
            f.write(generated.stdout)
        command = ['php', '-d', 'display_errors=1', '-d', 'error_reporting=E_ALL', '-d', 'log_errors=1',
                   '-d', 'error_log=']
        for setting in ini:
            command += ['-d', setting]
        result = subprocess.run(command + [page], capture_output=True, timeout=60)
        os.remove(page)
        output = result.stdout.decode('utf-8')
        log = result.stderr.decode('utf-8', 'replace')
        self.assertNotRegex(output + log, PROBLEM)
        return output, log

    def run_page(self, settings, ini=()):
        return self.run_page_and_log(settings, ini)[0]

    def assertLogged(self, log, *parts):
        """Every line of the log comes from the block and names the chart; together they hold
        each of `parts`."""
        # A message may end in the CR LF of an HTTP status line.
        lines = [line for line in log.splitlines() if line.strip()]
        self.assertTrue(lines, 'nothing was logged')
        for line in lines:
            self.assertTrue(line.startswith(LOG_PREFIX), log)
        for part in parts:
            self.assertIn(part, log)

    def read_script(self, output):
        """The declarations printed inside the script element, as node reads them."""
        self.assertTrue(output.startswith(OPEN) and output.endswith(MARKER + CLOSE), output)
        script = output[len(OPEN):-len(CLOSE)]
        declarations = script[:-len(MARKER)]
        self.assertTrue(declarations.endswith('\r\n'), output)
        for line in declarations[:-2].split('\r\n'):
            self.assertIsNotNone(DECLARATION.fullmatch(line), line)
        # The HTML parser ends the script element at the first "</script", and "<!--" changes
        # how it looks for it.
        self.assertEqual(1, output.lower().count('</script'))
        self.assertNotIn('<!--', output)
        result = subprocess.run(['node', '-e', NODE_READER], input=script.encode(), capture_output=True, check=True)
        return json.loads(result.stdout)

    def check_page(self, settings, expected, ini=()):
        return self.check_page_and_log(settings, expected, ini)[0]

    def check_page_and_log(self, settings, expected, ini=()):
        output, log = self.run_page_and_log(settings, ini)
        self.assertEqual(expected, self.read_script(output))
        return output, log

    def check_pages_at_once(self, cases):
        """check_page_and_log for (name, settings, expected, ini) cases run side by side, for
        pages that wait on a time-out; yields each name with its log."""
        with concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
            futures = [(name, pool.submit(self.run_page_and_log, settings, ini))
                       for name, settings, _, ini in cases]
            for (name, future), case in zip(futures, cases):
                with self.subTest(name):
                    output, log = future.result()
                    self.assertEqual(case[2], self.read_script(output))
                    yield name, log


CSV_SETS = [('set', 'Values|1|#C0C0C0|255|#808080'), ('set', 'Text|2|#C0C0C0|255|#808080')]
COMMA_DATA = {
    'labels': ['Jan', 'it\'s "quoted"', '</script><script>alert(1)</script>', 'multi\nline',
               'a\\b \U0001F600 \u2028', 'x,'],
    'dataset1': [10, None, -3, 1000, '010', None],
    'dataset2': ['1,5', 2.5, None, '12 kg', '1]);alert(1);//', None],
    'complete': True,
}


class OnlineCsvTest(PageTest):
    def test_quoted_fields_empty_values_and_mark(self):
        for where in (servers['url'] + '/comma.csv', os.path.join(args.work, 'www', 'comma.csv')):
            with self.subTest(where=where):
                output = self.check_page([('source', 1), ('url', where), ('separator', ','), ('x', '0')] + CSV_SETS,
                                         COMMA_DATA)
                self.assertIn("\r\n   var dataset1 = [10,null,-3,1e3,'010',null];\r\n", output)

    def test_separators_and_marks(self):
        cases = [
            ('semicolon.csv', '; ', {'labels': ['Mo', 'Tu', 'We'], 'dataset1': [1, 3, 5], 'dataset2': [2, 4, 6]}),
            ('semicolon.csv', '', {'labels': ['Mo', 'Tu', 'We'], 'dataset1': [1, 3, 5], 'dataset2': [2, 4, 6]}),
            # PHP takes one byte; a character beyond ASCII takes the default like an empty setting.
            ('semicolon.csv', '\u00a7', {'labels': ['Mo', 'Tu', 'We'], 'dataset1': [1, 3, 5], 'dataset2': [2, 4, 6]}),
            ('bom.csv', ';', {'labels': ['Q1', 'Q2'], 'dataset1': [5, 6], 'dataset2': [7, 8]}),
        ]
        for name, separator, expected in cases:
            with self.subTest(name=name, separator=separator):
                output = self.check_page([('source', 1), ('url', servers['url'] + '/' + name),
                                          ('separator', separator), ('x', '0')] + CSV_SETS,
                                         dict(expected, complete=True))
                self.assertIn(OPEN + "   var labels = ['%s'];\r\n" % "','".join(expected['labels']), output)

    def test_long_file_arrives_whole(self):
        output = self.run_page([('source', 1), ('url', servers['url'] + '/long.csv'), ('x', '0'), ('set', 'N|1')])
        data = self.read_script(output)
        self.assertEqual(['row%d' % i for i in range(3000)], data['labels'])
        self.assertEqual(list(range(3000)), data['dataset1'])

    def test_pie_prints_first_data_set_only(self):
        self.check_page([('source', 1), ('url', servers['url'] + '/semicolon.csv'), ('x', '0'), ('count', 1),
                         ('set', 'A|2'), ('set', 'B|1'), ('set', 'C|1')],
                        {'labels': ['Mo', 'Tu', 'We'], 'dataset1': [2, 4, 6], 'complete': True})

    def test_line_ends_of_cr_alone(self):
        # The site's own setting is back after the block, and switching it, deprecated as it
        # is, leaves nothing in the log.
        check = os.path.join(args.work, 'line-ends.php')
        with open(check, 'w') as f:
            f.write("<?php echo 'line ends: ' . ini_get('auto_detect_line_endings');")
        output, log = self.run_page_and_log([('source', 1), ('url', servers['url'] + '/cr.csv'), ('x', '0'),
                                             ('set', 'A|1')], ['auto_append_file=' + check])
        self.assertEqual('', log)
        self.assertTrue(output.endswith(CLOSE + 'line ends: 0'), output)
        self.assertEqual({'labels': ['Jan', 'Feb', 'Mar'], 'dataset1': [1, 2, 3], 'complete': True},
                         self.read_script(output[:-len('line ends: 0')]))

    def test_missing_columns_are_empty_and_logged(self):
        _, log = self.check_page_and_log(
            [('source', 1), ('url', servers['url'] + '/short.csv'), ('x', '0')] + CSV_SETS,
            {'labels': ['a', 'b', 'c'], 'dataset1': [1, None, 3], 'dataset2': [2, None, None], 'complete': True})
        self.assertLogged(log, 'Undefined array key 1', 'Undefined array key 2')
        self.assertEqual(1, log.count('Undefined array key 2'), 'a message is logged once')

    def test_unreadable_source_gives_empty_arrays(self):
        for where in (servers['url'] + '/missing.csv', 'http://127.0.0.1:%d/x.csv' % free_port(),
                      os.path.join(args.work, 'nowhere.csv')):
            with self.subTest(where=where):
                _, log = self.check_page_and_log([('source', 1), ('url', where), ('x', '0'), ('set', 'A|1')],
                                                 EMPTY_DATA)
                self.assertLogged(log, 'fopen(%s): Failed to open stream' % where)
        # No address is a source that fails like the others, with its reason in the log.
        _, log = self.check_page_and_log([('source', 1), ('url', ''), ('x', '0'), ('set', 'A|1')], EMPTY_DATA)
        self.assertLogged(log, 'no address to read the data from')


class JsonTest(PageTest):
    def test_documents(self):
        cases = [
            ('list.json', {'labels': ['Ann', "O'Brien </script>", 'Zo\u00eb \U0001F600', 'Num'],
                           'dataset1': [5, 7.5, None, None]}),
            ('object.json', {'labels': ['A', 'B'], 'dataset1': [1.25, -2]}),
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                self.check_page([('source', 4), ('url', servers['url'] + '/' + name), ('x', 'name'),
                                 ('set', 'Score|score')], dict(expected, complete=True))

    def test_missing_members_are_empty_and_logged(self):
        _, log = self.check_page_and_log(
            [('source', 4), ('url', servers['url'] + '/sparse.json'), ('x', 'name'), ('set', 'Score|score')],
            {'labels': ['A', '', 'C'], 'dataset1': [1, 2, None], 'complete': True})
        self.assertLogged(log, 'Undefined array key "name"', 'Undefined array key "score"')

    # Decoding the whole of it would take more than the memory a web server's PHP usually has,
    # and the server would then send nothing of the page.
    def test_a_document_beyond_the_limit_gives_empty_arrays_and_the_rest_of_the_page(self):
        for where in (servers['url'] + '/huge.json', os.path.join(args.work, 'www', 'huge.json')):
            with self.subTest(where=where):
                _, log = self.check_page_and_log([('source', 4), ('url', where), ('x', 'name'), ('set', 'Score|score')],
                                                 EMPTY_DATA, ['memory_limit=128M'])
                self.assertLogged(log, where + ': larger than 4194304 bytes')

    def test_unreadable_documents_give_empty_arrays(self):
        cases = [
            (servers['url'] + '/broken.json', 'not a JSON array or object'),
            (servers['url'] + '/missing.json', 'HTTP/1.1 404 Not Found'),
            ('http://127.0.0.1:%d/x.json' % free_port(), 'Connection refused'),
        ]
        for where, reason in cases:
            with self.subTest(where=where):
                _, log = self.check_page_and_log([('source', 4), ('url', where), ('x', 'name'),
                                                  ('set', 'Score|score')], EMPTY_DATA)
                self.assertLogged(log, where, reason)
        _, log = self.check_page_and_log([('source', 4), ('url', ''), ('x', 'name'), ('set', 'Score|score')],
                                         EMPTY_DATA)
        self.assertLogged(log, 'no address to read the data from')


# A stream of the site's own whose every read raises a deprecation of PHP's and one of its
# own, as PHP's functions of later versions do on every row: old://PATH reads the file PATH.
OLD_STREAM = r"""<?php
class OldStream
{
   public $context;
   private $fp;
   function stream_open($path, $mode, $options, &$opened) { $this->fp = fopen(substr($path, 6), 'r'); return true; }
   function stream_read($count) { trigger_error('old streams are going away', E_USER_DEPRECATED); strftime('%Y'); return fread($this->fp, $count); }
   function stream_eof() { return feof($this->fp); }
   function stream_stat() { return array(); }
}
stream_wrapper_register('old', 'OldStream');
"""


class DeprecationTest(PageTest):
    def test_deprecations_go_to_the_log(self):
        prepend = os.path.join(args.work, 'old-stream.php')
        with open(prepend, 'w') as f:
            f.write(OLD_STREAM)
        www = os.path.join(args.work, 'www')
        cases = [
            ('csv', [('source', 1), ('url', 'old://' + os.path.join(www, 'semicolon.csv')), ('x', '0'),
                     ('set', 'A|1')], {'labels': ['Mo', 'Tu', 'We'], 'dataset1': [1, 3, 5]}),
            ('json', [('source', 4), ('url', 'old://' + os.path.join(www, 'object.json')), ('x', 'name'),
                      ('set', 'Score|score')], {'labels': ['A', 'B'], 'dataset1': [1.25, -2]}),
        ]
        for name, settings, expected in cases:
            with self.subTest(name):
                _, log = self.check_page_and_log(settings, dict(expected, complete=True),
                                                 ['auto_prepend_file=' + prepend])
                self.assertLogged(log, 'old streams are going away', 'Function strftime() is deprecated')
                self.assertEqual(1, log.count('old streams are going away'), 'a message is logged once')


class SilentSourceTest(PageTest):
    def test_sources_that_never_answer_time_out(self):
        silent, dribble, trickle = servers['silent_ports']
        empty_mysql = dict(EMPTY_DATA, dataset2=[])
        # Per source read on the web server, in the list's order: (case, settings, expected, ini, logged).
        silent_cases = {
            'csvonline': [
                ('no answer', [('url', 'http://127.0.0.1:%d/x.csv' % silent), ('x', '0'), ('set', 'A|1')],
                 EMPTY_DATA, (), 'Failed to open stream'),
                ('body stops', [('url', 'http://127.0.0.1:%d/x.csv' % dribble), ('x', '0'), ('set', 'A|1')],
                 EMPTY_DATA, (), 'reading timed out'),
                ('body trickles', [('url', 'http://127.0.0.1:%d/x.csv' % trickle), ('x', '0'), ('set', 'A|1')],
                 EMPTY_DATA, (), 'not read within 10 seconds'),
            ],
            'mysql': [
                ('no greeting', mysql_settings(), empty_mysql, ['mysqli.default_port=%d' % silent],
                 'mysqli_real_connect'),
            ],
            'json': [
                ('no answer', [('url', 'http://127.0.0.1:%d/x.json' % silent), ('x', 'name'), ('set', 'Score|score')],
                 EMPTY_DATA, (), 'Failed to open stream'),
                ('body stops', [('url', 'http://127.0.0.1:%d/x.json' % dribble), ('x', 'name'),
                                ('set', 'Score|score')], EMPTY_DATA, (), 'reading timed out'),
                ('body trickles', [('url', 'http://127.0.0.1:%d/x.json' % trickle), ('x', 'name'),
                                   ('set', 'Score|score')], EMPTY_DATA, (), 'not read within 10 seconds'),
            ],
        }
        sources = server_sources()
        assert_one_row_per_entry(self, silent_cases, [name for _, name in sources], 'silent_cases')
        cases, reasons = [], {}
        for index, name in sources:
            for case, settings, expected, ini, reason in silent_cases[name]:
                title = '%s, %s' % (name, case)
                cases.append((title, [('source', index)] + settings, expected, ini))
                reasons[title] = reason
        for title, log in self.check_pages_at_once(cases):
            self.assertLogged(log, reasons[title])


# Files as other programs write them, each read by the module when the page is built and by
# the page's PHP from the web server: (name, bytes, separator, the labels and values both give).
TEXT = 'Tr\u00e8s satisfait;12;3\n\u00c9t\u00e9;4;5\n'
TEXT_READ = {'labels': ['Tr\u00e8s satisfait', '\u00c9t\u00e9'], 'dataset1': [12, 4], 'dataset2': [3, 5]}
LOCAL_AND_ONLINE = [
    ('quoted separators', b'"Congo, Dem. Rep.",809,58.3\r\n"Chad",17,52.5\r\nPeru,33,76.7\r\n', ',',
     {'labels': ['Congo, Dem. Rep.', 'Chad', 'Peru'], 'dataset1': [809, 17, 33], 'dataset2': [58.3, 52.5, 76.7]}),
    ('a quoted separator', b'"a;b";1;2\n"c";3;4\n', ';',
     {'labels': ['a;b', 'c'], 'dataset1': [1, 3], 'dataset2': [2, 4]}),
    ('doubled quotes', b'"say ""hi""";1;"2"\n"""quoted""";3;4\n', ';',
     {'labels': ['say "hi"', '"quoted"'], 'dataset1': [1, 3], 'dataset2': [2, 4]}),
    ('quoted line break', b'"two\r\nlines";1;2\r\nnext;"3";4\r\n', ';',
     {'labels': ['two\r\nlines', 'next'], 'dataset1': [1, 3], 'dataset2': [2, 4]}),
    ('CR only', b'a;1;2\rb;3;4\rc;5;6', ';',
     {'labels': ['a', 'b', 'c'], 'dataset1': [1, 3, 5], 'dataset2': [2, 4, 6]}),
    # The first line end tells how lines end: a CR alone inside a CR LF file ends no line.
    ('mixed', b'a;1;2\r\nb;3;4\r\nc;5\rd;6\r\ne;7;8\r\n', ';',
     {'labels': ['a', 'b', 'c', 'e'], 'dataset1': [1, 3, '5\rd', 7], 'dataset2': [2, 4, 6, 8]}),
    ('UTF-8 without mark', TEXT.encode('utf-8'), ';', TEXT_READ),
    ('ANSI with accents', TEXT.encode('cp1252'), ';', TEXT_READ),
    ('ASCII', b'Jan;10;1.5\nFeb;20;-2\n', ';', {'labels': ['Jan', 'Feb'], 'dataset1': [10, 20], 'dataset2': [1.5, -2]}),
]


class LocalAndOnlineCsvTest(PageTest):
    def read_local(self, path, separator):
        generated = subprocess.run([args.writer, 'source=0', 'file=' + path, 'separator=' + separator, 'x=0']
                                   + ['%s=%s' % kv for kv in CSV_SETS], check=True, capture_output=True)
        return self.read_script(generated.stdout.decode('utf-8'))

    def test_the_module_and_the_web_server_read_a_file_alike(self):
        for name, data, separator, expected in LOCAL_AND_ONLINE:
            with self.subTest(name):
                file_name = 'both-%s.csv' % name.replace(' ', '-')
                path = os.path.join(args.work, 'www', file_name)
                with open(path, 'wb') as f:
                    f.write(data)
                online = self.read_script(self.run_page([('source', 1), ('url', servers['url'] + '/' + file_name),
                                                         ('separator', separator), ('x', '0')] + CSV_SETS))
                expected = dict(expected, complete=True)
                online_expected = expected
                if name.startswith('ANSI'):
                    # PHP knows no ANSI code page: a byte beyond ASCII is no character to it.
                    online_expected = dict(expected, labels=[re.sub('[^\x00-\x7f]', '\ufffd', label)
                                                             for label in expected['labels']])
                self.assertEqual(online_expected, online)
                self.assertEqual(expected, self.read_local(path, separator))


TABLE = 'my `sales` 2020'
TABLE_SQL = """
CREATE TABLE `my ``sales`` 2020` (id INT AUTO_INCREMENT PRIMARY KEY, month VARCHAR(20), amount DECIMAL(8,2),
   `o'clock` INT NULL, region VARCHAR(10), note VARCHAR(40)) CHARACTER SET utf8mb4;
INSERT INTO `my ``sales`` 2020` (month, amount, `o'clock`, region, note) VALUES
   ('Jan \U0001F600', 10.50, 3, 'North', 'a'),
   ('Feb''s', 20.00, NULL, 'North', 'b'),
   ('M\u00e4r', 30.00, 5, 'South', 'c'),
   ('Apr', 40.00, 7, 'North', '$x ?> */');
"""


def server_sources():
    """The data sources read on the web server, as (index, name), in the list's order."""
    listed = subprocess.run([args.writer, '--sources'], capture_output=True, check=True, text=True).stdout
    return [(int(index), name) for index, name, where in (line.split() for line in listed.splitlines())
            if where == 'server']


def mysql_settings(**changes):
    """The settings of the test table but its source."""
    db = servers['db']
    values = {'server': db['MARIADB_HOST'], 'user': db['MARIADB_USER'], 'password': db['MARIADB_PASSWORD'],
              'database': db['MARIADB_DATABASE'], 'table': TABLE, 'x': 'month'}
    values.update(changes)
    return sorted(values.items()) + [('set', 'Amount|amount'), ('set', "Clock|o'clock")]


class MySqlTest(PageTest):
    def settings(self, **changes):
        return [('source', 2)] + mysql_settings(**changes)

    def ini(self, port=None):
        return ['mysqli.default_port=%s' % (port or servers['db']['MARIADB_PORT'])]

    def test_table_rows(self):
        self.assertIn("'", servers['db']['MARIADB_PASSWORD'])
        all_rows = {'labels': ['Jan \U0001F600', "Feb's", 'M\u00e4r', 'Apr'], 'dataset1': [10.5, 20, 30, 40],
                    'dataset2': [3, None, 5, 7], 'complete': True}
        self.check_page(self.settings(), all_rows, self.ini())
        output = self.check_page(self.settings(filter='region = \'North\' AND note <> "$x ?> */"'),
                                 {'labels': ['Jan \U0001F600', "Feb's"], 'dataset1': [10.5, 20],
                                  'dataset2': [3, None], 'complete': True}, self.ini())
        self.assertIn('\r\n   var dataset1 = [10.50,20.00];\r\n   var dataset2 = [3,null];\r\n', output)

    def test_failed_connection_gives_empty_arrays(self):
        cases = [
            ('wrong password', self.settings(password='wrong'), self.ini(), 'Access denied for user'),
            ('unknown database', self.settings(database='nothing'), self.ini(), "to database 'nothing'"),
            ('nobody listening', self.settings(), self.ini(free_port()), 'Connection refused'),
        ]
        for name, settings, ini, reason in cases:
            with self.subTest(name):
                output, log = self.check_page_and_log(settings, dict(EMPTY_DATA, dataset2=[]), ini)
                self.assertLogged(log, reason)
                self.assertNotIn(reason, output)

    # The server's message, with the names it holds, goes to the log only: in the page a
    # table name could close the script element.
    def test_failed_query_gives_empty_arrays_and_the_rest_of_the_page(self):
        for changes in ({'filter': 'no_such_column = 1'}, {'table': 'missing'},
                        {'table': '</script><script>alert(1)</script>'}):
            with self.subTest(**changes):
                settings = self.settings(**changes)
                sql = 'SELECT * FROM `%s`' % dict(settings)['table'].replace('`', '``')
                if 'filter' in changes:
                    sql += ' WHERE ' + changes['filter']
                message = server_error(sql)
                output, log = self.check_page_and_log(settings, dict(EMPTY_DATA, dataset2=[]), self.ini())
                self.assertLogged(log, message)
                self.assertNotIn(list(changes.values())[0], output)

    def test_missing_column_is_empty_and_logged(self):
        settings = self.settings(filter="region = 'South'") + [('set', 'None|nonesuch')]
        _, log = self.check_page_and_log(settings, {'labels': ['M\u00e4r'], 'dataset1': [30], 'dataset2': [5],
                                                    'dataset3': [None], 'complete': True}, self.ini())
        self.assertLogged(log, 'Undefined array key "nonesuch"')

    def test_site_report_mode_is_kept(self):
        prepend = os.path.join(args.work, 'report-prepend.php')
        append = os.path.join(args.work, 'report-append.php')
        with open(prepend, 'w') as f:
            f.write('<?php mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_INDEX); ?>')
        with open(append, 'w') as f:
            f.write("<?php echo 'report mode: ' . (new mysqli_driver())->report_mode;")
        expected_tail = CLOSE + 'report mode: %d' % (1 | 4)
        for name, settings in (('rows', self.settings()), ('failed query', self.settings(table='missing'))):
            with self.subTest(name):
                output = self.run_page(settings, self.ini() + ['auto_prepend_file=' + prepend,
                                                               'auto_append_file=' + append])
                self.assertTrue(output.endswith(expected_tail), output)

    # A server that knows no utf8mb4 refuses to set it; the data still comes, as utf8.
    def test_refused_character_set_falls_back(self):
        port = start_rewriting_proxy(int(servers['db']['MARIADB_PORT']), b'SET NAMES utf8mb4', b'SET NAMES utf8mb5')
        _, log = self.check_page_and_log(self.settings(filter="region = 'South'"),
                                         {'labels': ['M\u00e4r'], 'dataset1': [30], 'dataset2': [5],
                                          'complete': True}, self.ini(port))
        self.assertEqual('', log)


def mariadb_client(sql):
    return subprocess.run(['mariadb', '--no-defaults', '--default-character-set=utf8mb4',
                           '--socket=' + servers['db']['MARIADB_SOCKET'], '-uroot', servers['db']['MARIADB_DATABASE']],
                          input=sql.encode(), capture_output=True)


def server_error(sql):
    """The server's own message for a failing statement, as its client reports it."""
    result = mariadb_client(sql)
    match = re.search(r'^ERROR \d+ \(\w+\) at line \d+: (.*)$', result.stderr.decode(), re.M)
    if result.returncode == 0 or not match:
        raise AssertionError('the statement was meant to fail: %s' % sql)
    return match.group(1)


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument('--writer', required=True)
    parser.add_argument('--sandbox', required=True)
    parser.add_argument('--work', required=True)
    args, rest = parser.parse_known_args()
    missing = [p for p in ('php', 'node', 'mariadb', 'mariadb-install-db') if not shutil.which(p)]
    if 'php' not in missing and subprocess.run(['php', '-r', 'exit(function_exists("mysqli_connect") ? 0 : 1);']).returncode:
        missing.append('the mysqli extension of PHP (php-mysql)')
    if missing:
        print('cannot run the PHP tests, missing: ' + ', '.join(missing) + ' (scripts/setup installs them)')
        return SKIP

    shutil.rmtree(args.work, ignore_errors=True)
    www = os.path.join(args.work, 'www')
    os.makedirs(www)
    write_fixtures(www)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        servers['url'] = start_http(www)
        servers['db'] = start_mariadb()
        servers['silent_ports'] = start_silent_servers()
        loaded = mariadb_client(TABLE_SQL)
        if loaded.returncode:
            raise RuntimeError('cannot load the test table: ' + loaded.stderr.decode())
        program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
        return 0 if program.result.wasSuccessful() else 1
    finally:
        stop_all()


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""The generated PHP data blocks run by the real PHP against real sources: CSV and JSON
served over HTTP by PHP's own web server, CSV from a server path, and MySQL tables of a
private MariaDB server. Each page's output is checked line by line and its script is run by
node to read back the arrays the browser would see."""

import argparse
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
import unittest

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


def stop_all(*_):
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
    }
    for name, text in files.items():
        with open(os.path.join(root, name), 'w', encoding='utf-8', newline='') as f:
            f.write(text)


class PageTest(unittest.TestCase):
    maxDiff = None

    def run_page(self, settings, ini=()):
        """Generates the page for the settings, runs it with PHP and returns its output."""
        generated = subprocess.run([args.writer] + ['%s=%s' % kv for kv in settings], check=True,
                                   capture_output=True)
        page = os.path.join(args.work, 'page.php')
        with open(page, 'wb') as f:
            f.write(generated.stdout)
        command = ['php', '-d', 'display_errors=1', '-d', 'error_reporting=E_ALL', '-d', 'log_errors=1',
                   '-d', 'error_log=']
        for setting in ini:
            command += ['-d', setting]
        result = subprocess.run(command + [page], capture_output=True, timeout=60)
        output = result.stdout.decode('utf-8')
        self.assertNotRegex(output + result.stderr.decode('utf-8', 'replace'), PROBLEM)
        return output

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
        output = self.run_page(settings, ini)
        self.assertEqual(expected, self.read_script(output))
        return output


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

    def test_unreadable_source_gives_empty_arrays(self):
        for where in (servers['url'] + '/missing.csv', 'http://127.0.0.1:%d/x.csv' % free_port(),
                      os.path.join(args.work, 'nowhere.csv'), ''):
            with self.subTest(where=where):
                self.check_page([('source', 1), ('url', where), ('x', '0'), ('set', 'A|1')], EMPTY_DATA)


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

    def test_unreadable_documents_give_empty_arrays(self):
        for where in (servers['url'] + '/broken.json', servers['url'] + '/missing.json',
                      'http://127.0.0.1:%d/x.json' % free_port(), ''):
            with self.subTest(where=where):
                self.check_page([('source', 4), ('url', where), ('x', 'name'), ('set', 'Score|score')], EMPTY_DATA)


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


class MySqlTest(PageTest):
    def settings(self, **changes):
        db = servers['db']
        values = {'server': db['MARIADB_HOST'], 'user': db['MARIADB_USER'], 'password': db['MARIADB_PASSWORD'],
                  'database': db['MARIADB_DATABASE'], 'table': TABLE, 'x': 'month'}
        values.update(changes)
        return [('source', 2)] + sorted(values.items()) + [('set', 'Amount|amount'), ('set', "Clock|o'clock")]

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
            ('wrong password', self.settings(password='wrong'), self.ini()),
            ('unknown database', self.settings(database='nothing'), self.ini()),
            ('nobody listening', self.settings(), self.ini(free_port())),
        ]
        for name, settings, ini in cases:
            with self.subTest(name):
                self.check_page(settings, dict(EMPTY_DATA, dataset2=[]), ini)

    def test_failed_query_ends_the_output(self):
        for changes in ({'filter': 'no_such_column = 1'}, {'table': 'missing'}):
            with self.subTest(**changes):
                settings = self.settings(**changes)
                sql = 'SELECT * FROM `%s`' % dict(settings)['table'].replace('`', '``')
                if 'filter' in changes:
                    sql += ' WHERE ' + changes['filter']
                self.assertEqual(OPEN + 'SQL QUERY ERROR: ' + server_error(sql), self.run_page(settings, self.ini()))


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
        loaded = mariadb_client(TABLE_SQL)
        if loaded.returncode:
            raise RuntimeError('cannot load the test table: ' + loaded.stderr.decode())
        program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
        return 0 if program.result.wasSuccessful() else 1
    finally:
        stop_all()


if __name__ == '__main__':
    sys.exit(main())

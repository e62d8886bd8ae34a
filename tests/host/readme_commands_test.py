#!/usr/bin/env python3
"""README's list of chart-host commands against the usage that chart-host itself prints."""
import os
import re
import subprocess
import unittest

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]
README = os.environ["README"]


def without_comment(form):
    return re.sub(r"\s{2,}\(.*\)$", "", form).strip()


def split_forms(usage):
    """A usage's forms, split at the " | " that stand outside brackets."""
    forms, depth, start = [], 0, 0
    for i, char in enumerate(usage):
        depth += {"[": 1, "]": -1}.get(char, 0)
        if depth == 0 and usage.startswith(" | ", i):
            forms.append(usage[start:i])
            start = i + 3
    return forms + [usage[start:]]


def listed_forms(*args):
    """The forms that chart-host lists when run with these arguments."""
    result = subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=120)
    forms = []
    for line in result.stderr.decode().splitlines():
        match = re.match(r"chart-host:    (.*)$", line)
        if match:
            forms += [without_comment(form) for form in split_forms(match.group(1))]
    return forms


def usage_forms():
    """Every form of every command: a command that lists its own forms when run without
    arguments stands for those, any other for the forms chart-host lists."""
    forms = []
    for form in listed_forms():
        command = form.split()[0]
        own = [f for f in listed_forms(command) if f.split()[0] == command]
        forms += own if own and own != [form] else [form]
    return forms


# The README sections that hold the command list.
LIST_SECTIONS = ("chart-host", "Sites")


def readme_forms():
    """The command lines of README's list sections, without their comments."""
    with open(README, encoding="utf-8") as f:
        sections = f.read().split("\n## ")
    lines = [line for section in sections if section.split("\n", 1)[0] in LIST_SECTIONS
             for line in section.splitlines()]
    return [without_comment(line[len("    chart-host "):]) for line in lines if line.startswith("    chart-host ")]


class ReadmeCommandsTest(unittest.TestCase):
    def test_readme_lists_every_command_form_chart_host_knows_and_no_other(self):
        known = usage_forms()
        self.assertTrue(known, "chart-host printed no command list")
        listed = readme_forms()
        self.assertEqual(sorted(set(listed)), sorted(set(known)),
                         "README's chart-host list and chart-host's usage differ")


if __name__ == "__main__":
    unittest.main()

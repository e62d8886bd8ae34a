#!/usr/bin/env python3
"""The stand-in host's picture commands: the editor placeholder and the toolbar picture, read back from the files."""
import os
import struct
import subprocess
import unittest

from hostcase import HostTestCase

from pngfile import read_png

CHART_HOST = os.environ["CHART_HOST"]
WINE_RUN = os.environ["WINE_RUN"]

WHITE = (255, 255, 255)
GREY_666 = (0x66, 0x66, 0x66)


def chart_host(*args):
    return subprocess.run([WINE_RUN, CHART_HOST, *args], capture_output=True, timeout=120)


def read_bmp(path):
    """Width, height and top-down rows of (r, g, b) of a 24-bit BMP."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"BM"
    offset, = struct.unpack("<I", data[10:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    assert bits == 24
    stride = (3 * width + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        line = data[offset + y * stride:offset + (y + 1) * stride]
        rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(width)])
    return width, height, rows


def frame(rows, width, height):
    """Every pixel along the picture's edges."""
    edges = [rows[0][x] for x in range(width)] + [rows[height - 1][x] for x in range(width)]
    return set(edges + [rows[y][0] for y in range(height)] + [rows[y][width - 1] for y in range(height)])


def ink(rows, width, height):
    """The colours and bounds of the pixels inside the frame that are not white."""
    colours, xs, ys = set(), [], []
    for y in range(1, height - 1):
        for x in range(1, width - 1):
            if rows[y][x] != WHITE:
                colours.add(rows[y][x])
                xs.append(x)
                ys.append(y)
    return colours, (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


class PictureCommandsTest(HostTestCase):
    run_host = staticmethod(chart_host)

    def test_draw_paints_the_default_placeholder(self):
        png = self.path("default.png")
        result = chart_host("draw", self.new_record("chart.rec"), png, "160", "80")
        self.assertEqual(result.returncode, 0, result.stderr)
        width, height, rows = read_png(png)
        self.assertEqual((width, height), (160, 80))
        self.assertEqual(frame(rows, width, height), {GREY_666})
        self.assertEqual(rows[1][1], WHITE)
        colours, (left, top, right, bottom) = ink(rows, width, height)
        self.assertIn((0, 0, 0), colours)
        self.assertLessEqual(abs((left + right) / 2 - width / 2), 2)
        self.assertLessEqual(abs((top + bottom) / 2 - height / 2), 3)

    def test_draw_follows_the_border_and_title_colours_into_a_bmp(self):
        bmp = self.path("coloured.bmp")
        record = self.new_record("chart.rec", "m_clrBorder=#FF0000", "m_clrTitle=#0000FF")
        result = chart_host("draw", record, bmp, "121", "41")
        self.assertEqual(result.returncode, 0, result.stderr)
        width, height, rows = read_bmp(bmp)
        self.assertEqual((width, height), (121, 41))
        self.assertEqual(frame(rows, width, height), {(255, 0, 0)})
        colours, _ = ink(rows, width, height)
        self.assertIn((0, 0, 255), colours)
        self.assertNotIn((0, 0, 0), colours)

    def test_draw_without_a_size_takes_the_minimum_size(self):
        png = self.path("minimum.png")
        result = chart_host("draw", self.new_record("chart.rec"), png)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(read_png(png)[:2], (100, 100))

    def test_draw_refuses_bad_arguments(self):
        record = self.new_record("chart.rec")
        picture = self.path("x.png")
        # The reason stands above the usage line.
        for args, reason in (((record, picture, "0", "10"), b"whole pixels from 1 to 4096, not 0 and 10"),
                             ((record, picture, "ten", "10"), b"whole pixels from 1 to 4096, not ten and 10"),
                             ((record, picture, "10", "4097"), b"whole pixels from 1 to 4096, not 10 and 4097"),
                             ((record, picture, "99999999999", "10"), b"from 1 to 4096, not 99999999999 and 10"),
                             ((record,), b"draw takes 2 to 4 arguments, not 1"),
                             ((record, picture, "10"), b"draw takes both WIDTH and HEIGHT, or neither")):
            result = chart_host("draw", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(reason + b"\r\nchart-host: usage: draw RECORD PICTURE", result.stderr, args)
        result = chart_host("draw", self.path("missing.rec"), self.path("x.png"))
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr)
        self.assertFalse(os.path.exists(self.path("x.png")))

    def test_draw_holds_its_largest_size(self):
        png = self.path("largest.bmp")
        result = chart_host("draw", self.new_record("chart.rec"), png, "4096", "4096")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.path.getsize(png), 54 + 4096 * 4096 * 3)

    def test_toolbar_saves_the_picture(self):
        png = self.path("toolbar.png")
        result = chart_host("toolbar", png)
        self.assertEqual(result.returncode, 0, result.stderr)
        width, height, rows = read_png(png)
        self.assertEqual((width, height), (16, 16))
        self.assertEqual(rows[0][0], (192, 192, 192))
        self.assertEqual(rows[1][7], (234, 179, 98))
        self.assertEqual(rows[6][2], (192, 192, 192))
        self.assertEqual(rows[7][2], (34, 101, 168))
        self.assertEqual(rows[14][14], (202, 72, 48))


if __name__ == "__main__":
    unittest.main()

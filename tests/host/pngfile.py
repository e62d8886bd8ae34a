"""Reads back the PNG pictures that chart-host writes (its own and Chromium's)."""
import struct
import zlib

_CHANNELS = {2: 3, 6: 4}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, prior, bpp):
    out = bytearray(line)
    for i in range(len(out)):
        a = out[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        predictor = (0, a, b, (a + b) // 2, _paeth(a, b, c))[kind]
        out[i] = (out[i] + predictor) & 0xFF
    return out


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in _CHANNELS and interlace == 0, header
    bpp = _CHANNELS[colour]
    raw = zlib.decompress(idat)
    stride = 1 + bpp * width
    rows, prior = [], bytes(bpp * width)
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] <= 4, "unknown row filter"
        prior = _unfilter(line[0], line[1:], prior, bpp) if line[0] else line[1:]
        rows.append([tuple(prior[bpp * x:bpp * x + 3]) for x in range(width)])
    return width, height, rows

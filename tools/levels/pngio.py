"""Tiny PNG reader and writer on top of zlib (standard library only).

The reader understands 8-bit grey, grey+alpha, RGB, RGBA and palette images,
non-interlaced, with every row filter; it always hands back RGBA rows.
The writer stores grey+alpha or RGBA rows with filter 0, which keeps the
level masks quick to write and quick to read back.
"""
import struct
import zlib

_SIG = b"\x89PNG\r\n\x1a\n"


class PngError(Exception):
    pass


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows, channels):
    """rows: iterable of bytes objects, width*channels bytes each. channels 2 (GA) or 4 (RGBA)."""
    colour = {1: 0, 2: 4, 3: 2, 4: 6}[channels]
    comp = zlib.compressobj(6)
    parts = []
    count = 0
    for row in rows:
        if len(row) != width * channels:
            raise PngError("row %d has %d bytes, expected %d" % (count, len(row), width * channels))
        parts.append(comp.compress(b"\x00" + bytes(row)))
        count += 1
    if count != height:
        raise PngError("got %d rows, expected %d" % (count, height))
    parts.append(comp.flush())
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(_SIG + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", b"".join(parts)) + _chunk(b"IEND", b""))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(ftype, line, prev, bpp):
    if ftype == 0:
        return line
    n = len(line)
    out = bytearray(line)
    if ftype == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 255
    elif ftype == 2:
        for i in range(n):
            out[i] = (out[i] + prev[i]) & 255
    elif ftype == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + prev[i]) >> 1)) & 255
    elif ftype == 4:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            up_left = prev[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + _paeth(left, prev[i], up_left)) & 255
    else:
        raise PngError("unknown row filter %d" % ftype)
    return out


def read_png(path):
    """Returns (width, height, rows) with rows as a list of RGBA bytearrays."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(_SIG):
        raise PngError("%s: not a PNG file" % path)
    pos = len(_SIG)
    ihdr = None
    palette = b""
    trns = b""
    idat = []
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PngError("%s: truncated %s chunk" % (path, kind.decode("latin1")))
        pos += 12 + length
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if ihdr is None:
        raise PngError("%s: no IHDR chunk" % path)
    width, height, depth, colour, _, _, interlace = ihdr
    if depth != 8 or interlace != 0 or colour not in (0, 2, 3, 4, 6):
        raise PngError("%s: only 8-bit non-interlaced PNGs are supported" % path)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError("%s: broken image data (%s)" % (path, e))
    stride = width * channels
    if len(raw) < (stride + 1) * height:
        raise PngError("%s: image data too short" % path)
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], raw[start + 1:start + 1 + stride], prev, channels)
        prev = line
        rows.append(_to_rgba(bytes(line), width, colour, palette, trns))
    return width, height, rows


def _to_rgba(line, width, colour, palette, trns):
    if colour == 6:
        return bytearray(line)
    out = bytearray(width * 4)
    if colour == 4:
        out[0::4] = line[0::2]
        out[1::4] = line[0::2]
        out[2::4] = line[0::2]
        out[3::4] = line[1::2]
    elif colour == 2:
        out[0::4] = line[0::3]
        out[1::4] = line[1::3]
        out[2::4] = line[2::3]
        out[3::4] = b"\xff" * width
    elif colour == 0:
        out[0::4] = line
        out[1::4] = line
        out[2::4] = line
        out[3::4] = b"\xff" * width
    else:
        for i, idx in enumerate(line):
            out[4 * i:4 * i + 3] = palette[3 * idx:3 * idx + 3]
            out[4 * i + 3] = trns[idx] if idx < len(trns) else 255
    return out


def alpha_rows(rows):
    """The alpha channel of RGBA rows, one bytes object per row."""
    return [bytes(r[3::4]) for r in rows]

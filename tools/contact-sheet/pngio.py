"""Minimal PNG reading and writing with the standard library (zlib).

Reads 8-bit greyscale, grey+alpha, RGB, RGBA and palette images (what
rsvg-convert and common tools write), non-interlaced, into RGBA rows.
"""
import struct
import zlib


class Image:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes(c)

    def blend(self, x, y, c):
        """Draws colour c (with alpha) over the pixel at (x, y)."""
        if not (0 <= x < self.w and 0 <= y < self.h) or c[3] == 0:
            return
        i = (y * self.w + x) * 4
        a = c[3] / 255
        d = self.px
        da = d[i + 3] / 255
        oa = a + da * (1 - a)
        for k in range(3):
            v = (c[k] * a + d[i + k] * da * (1 - a)) / oa if oa else 0
            d[i + k] = int(v + 0.5)
        d[i + 3] = int(oa * 255 + 0.5)

    def fill_rect(self, x0, y0, w, h, c):
        row = bytes(c) * w
        for y in range(max(0, y0), min(self.h, y0 + h)):
            xs, xe = max(0, x0), min(self.w, x0 + w)
            if xe > xs:
                i = (y * self.w + xs) * 4
                self.px[i:i + (xe - xs) * 4] = row[:(xe - xs) * 4]


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette, trns = 8, [], None, None
    w = h = depth = ctype = 0
    while pos < len(data):
        ln, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise ValueError(f"{path}: only 8-bit non-interlaced PNG is supported")
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = w * channels
    img = Image(w, h)
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        prev = line
        out = img.px
        base = y * w * 4
        if ctype == 6:
            out[base:base + w * 4] = line
            continue
        for x in range(w):
            if ctype == 2:
                r, g, bl = line[x * 3:x * 3 + 3]
                al = 255
            elif ctype == 0:
                r = g = bl = line[x]
                al = 255
            elif ctype == 4:
                r = g = bl = line[x * 2]
                al = line[x * 2 + 1]
            else:
                k = line[x]
                r, g, bl = palette[k * 3:k * 3 + 3]
                al = trns[k] if trns and k < len(trns) else 255
            out[base + x * 4:base + x * 4 + 4] = bytes((r, g, bl, al))
    return img


def write(path, img):
    raw = bytearray()
    stride = img.w * 4
    for y in range(img.h):
        raw.append(0)
        raw += img.px[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", img.w, img.h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def scaled(img, k):
    """Nearest-neighbour enlargement by a whole factor."""
    out = Image(img.w * k, img.h * k)
    for y in range(img.h):
        row = bytearray()
        for x in range(img.w):
            i = (y * img.w + x) * 4
            row += img.px[i:i + 4] * k
        for dy in range(k):
            j = ((y * k + dy) * out.w) * 4
            out.px[j:j + len(row)] = row
    return out

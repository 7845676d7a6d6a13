"""Compares two PNG pictures of the same size: the share of pixels that differ visibly.

Standard library only: 8-bit RGB and RGBA PNGs, as SDL_image and Chromium write them.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def differing_share(first, second, threshold=48, reach=0):
    """The share of the first picture's pixels that differ by more than threshold in some channel from the
    second's at the same place, or, with reach 1, from all of the second's 3x3 pixels around it (edges
    that a picture drawn at a higher density and brought down puts a pixel further)."""
    w1, h1, c1, rows1 = read_png(first)
    w2, h2, c2, rows2 = read_png(second)
    if (w1, h1) != (w2, h2):
        raise ValueError("sizes differ: %dx%d and %dx%d" % (w1, h1, w2, h2))

    def close(a, x, y):
        b = rows2[y]
        return max(abs(a[x * c1 + k] - b[x * c2 + k]) for k in range(3)) <= threshold

    differing = 0
    for y in range(h1):
        a = rows1[y]
        for x in range(w1):
            if close(a, x, y):
                continue
            near = [(xx, yy) for yy in range(max(0, y - reach), min(h1, y + reach + 1))
                    for xx in range(max(0, x - reach), min(w1, x + reach + 1))]
            if not any(max(abs(a[x * c1 + k] - rows2[yy][xx * c2 + k]) for k in range(3)) <= threshold
                       for xx, yy in near):
                differing += 1
    return differing / (w1 * h1)


if __name__ == "__main__":
    print("%.4f" % differing_share(sys.argv[1], sys.argv[2]))

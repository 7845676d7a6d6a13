#!/usr/bin/env python3
"""Writes the screen fit test's screenshots into docs/screens at half their size, SCREEN_SIZE.png.

    cmake --build build && (cd build && ctest -R ScreenFit)
    python3 docs/screens/shrink.py build/tests/e2e/output/fit docs/screens

Only the standard library, with the PNG reader of the browser tests.
"""

import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from pngdiff import read_png  # noqa: E402

SIZES = ["390x844", "360x800", "412x915", "768x1024", "480x800", "800x1280"]
# One picture of every scene and popup; the tour's other shots repeat one of these.
SHOTS = [
    "home", "login", "find", "join", "flag", "alert", "my_room_empty", "friend_list_empty", "change_pass",
    "change_email", "logout", "exit", "more_apps", "about", "dress_room_dressed", "confirm", "loading",
    "friend_request", "my_room", "my_room_detail", "friend_list", "friend_room", "friend_room_detail",
    "fashion_show", "fashion_show_detail", "vote", "confirm_long", "internet_error",
]


def read_rgb(path):
    width, height, channels, rows = read_png(str(path))
    return width, height, [bytes(row[i] for i in range(len(row)) if i % channels < 3) for row in rows]


def halve(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        top, bottom = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, (width // 2) * 6, 6):
            for k in range(3):
                line.append((top[x + k] + top[x + 3 + k] + bottom[x + k] + bottom[x + 3 + k] + 2) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


# A fixed palette of 8 reds, 8 greens and 4 blues keeps the files small; a screenshot here is for looking
# at a layout, not at the art's colours.
LEVELS = (8, 8, 4)
PALETTE = bytes(round(255 * v / (n - 1)) for r in range(8) for g in range(8) for b in range(4)
                for v, n in zip((r, g, b), LEVELS))


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    def index(row):
        return bytes((row[i] * 7 + 127) // 255 * 32 + (row[i + 1] * 7 + 127) // 255 * 4 + (row[i + 2] * 3 + 127) // 255
                     for i in range(0, len(row), 3))

    raw = b"".join(b"\x00" + index(row) for row in rows)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
                     chunk(b"PLTE", PALETTE) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(shots_dir, docs_dir):
    for size in SIZES:
        for shot in SHOTS:
            write_png(Path(docs_dir) / f"{shot}_{size}.png", *halve(*read_rgb(Path(shots_dir) / size / f"{shot}.png")))


if __name__ == "__main__":
    main(*sys.argv[1:3])

"""Advance widths of a TrueType font, read with the standard library only.

The art generators use it to check that the fixed labels they place in text layers fit their
boxes at the size the game renders them (the game draws text with SDL_ttf from the same files).
"""

import struct

QUICKSAND_BOLD = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
QUICKSAND_REGULAR = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"


class Font:
    def __init__(self, path):
        data = open(path, "rb").read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        head, hhea, hmtx, cmap = tables["head"], tables["hhea"], tables["hmtx"], tables["cmap"]
        self.units = struct.unpack(">H", data[head + 18 : head + 20])[0]
        metrics = struct.unpack(">H", data[hhea + 34 : hhea + 36])[0]
        self.advance = [struct.unpack(">H", data[hmtx + 4 * i : hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.glyph = {}
        for i in range(struct.unpack(">H", data[cmap + 2 : cmap + 4])[0]):
            platform, _, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i : cmap + 12 + 8 * i])
            sub = cmap + off
            if platform != 3 or struct.unpack(">H", data[sub : sub + 2])[0] != 4:
                continue
            segs = struct.unpack(">H", data[sub + 6 : sub + 8])[0] // 2
            ends = struct.unpack(f">{segs}H", data[sub + 14 : sub + 14 + 2 * segs])
            base = sub + 16 + 2 * segs
            starts = struct.unpack(f">{segs}H", data[base : base + 2 * segs])
            deltas = struct.unpack(f">{segs}h", data[base + 2 * segs : base + 4 * segs])
            ranges_at = base + 4 * segs
            ranges = struct.unpack(f">{segs}H", data[ranges_at : ranges_at + 2 * segs])
            for k in range(segs):
                for code in range(starts[k], min(ends[k], 0xFFFE) + 1):
                    if ranges[k] == 0:
                        g = (code + deltas[k]) & 0xFFFF
                    else:
                        at = ranges_at + 2 * k + ranges[k] + 2 * (code - starts[k])
                        g = struct.unpack(">H", data[at : at + 2])[0]
                        g = (g + deltas[k]) & 0xFFFF if g else 0
                    self.glyph[code] = g
            break

    def width(self, text, size):
        """Width in pixels of the widest line of text at the given pixel size."""
        last = len(self.advance) - 1
        return max(
            sum(self.advance[min(self.glyph.get(ord(c), 0), last)] for c in line) * size / self.units
            for line in text.split("\n")
        )

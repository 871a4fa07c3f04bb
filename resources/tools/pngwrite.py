"""Tiny PNG writer and pixel canvas (standard library only).

The small pictures (key, icons, cursor, tray icon) are drawn pixel by pixel so that every
pixel is chosen, and written here without any metadata so that a re-run gives the same bytes.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(width, height, color_type, rows, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + extra
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


class Canvas:
    """RGBA pixels; None means transparent."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.pixels[y][x]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def rect(self, x, y, w, h, color):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, color)

    def hline(self, x, y, w, color):
        self.rect(x, y, w, 1, color)

    def vline(self, x, y, h, color):
        self.rect(x, y, 1, h, color)

    def outline(self, x, y, w, h, color):
        self.hline(x, y, w, color)
        self.hline(x, y + h - 1, w, color)
        self.vline(x, y, h, color)
        self.vline(x + w - 1, y, h, color)

    def blit(self, other, x, y):
        for yy in range(other.height):
            for xx in range(other.width):
                color = other.get(xx, yy)
                if color is not None:
                    self.set(x + xx, y + yy, color)

    def paint_art(self, art, palette, x=0, y=0):
        """Paints rows of characters; a space or '.' leaves the pixel as it is."""
        for yy, line in enumerate(art):
            for xx, ch in enumerate(line):
                if ch not in " .":
                    self.set(x + xx, y + yy, palette[ch])

    def colors(self):
        return {c for row in self.pixels for c in row if c is not None}

    def rgb_png(self, background):
        rows = [bytes(v for c in row for v in (c if c is not None else background))
                for row in self.pixels]
        return _png(self.width, self.height, 2, rows)

    def rgba_png(self):
        rows = [bytes(v for c in row for v in ((*c, 255) if c is not None else (0, 0, 0, 0)))
                for row in self.pixels]
        return _png(self.width, self.height, 6, rows)

    def palette_png(self, max_colors=16):
        """Indexed PNG: index 0 is the transparent entry, then at most max_colors colours."""
        used = sorted(self.colors())
        if len(used) > max_colors:
            raise ValueError(f"{len(used)} colours, at most {max_colors} allowed")
        index = {c: i + 1 for i, c in enumerate(used)}
        palette = [(0, 0, 0)] + used
        rows = [bytes(index[c] if c is not None else 0 for c in row) for row in self.pixels]
        extra = (_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
                 + _chunk(b"tRNS", b"\x00"))
        return _png(self.width, self.height, 3, rows, extra)

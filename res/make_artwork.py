#!/usr/bin/env python3
"""Draws Kestrel's pictures and icon: banner.png, warning.png, logo.png, kestrel.ico.

Standard library only, so the artwork can be rebuilt on any machine; the
pixels come out the same on every run (the files too, given the same zlib).
Shapes are sampled SS x SS times per pixel for smooth edges.

    python3 res/make_artwork.py [output folder]   (default: this script's folder)
"""

import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel along each axis

NAVY = (11, 37, 69)
TEAL = (18, 128, 134)
WHITE = (255, 255, 255)
KESTREL_BLUE = (18, 52, 102)
MAKER_GREY = (128, 128, 128)
SIGN_YELLOW_TOP = (255, 218, 74)
SIGN_YELLOW_BOTTOM = (246, 184, 0)
SIGN_DARK = (38, 38, 38)


# --- Pixel font -------------------------------------------------------------
# 7 rows high; glyphs may be narrower than 5 columns. Lower case sits on the
# same baseline with a 5-row x-height.

FONT = {
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#..", ".#..", "####", ".#..", ".#..", ".#..", "..##"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "l": ["##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "m": [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "i": [".#.", "...", "##.", ".#.", ".#.", ".#.", "###"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}
FONT_ROWS = 7


def text_cells(text, tracking=1):
    """Set cells of a text run as (column, row) pairs, and the run's width in columns."""
    cells = set()
    col = 0
    for ch in text:
        glyph = FONT[ch]
        for row, bits in enumerate(glyph):
            for c, bit in enumerate(bits):
                if bit == "#":
                    cells.add((col + c, row))
        col += len(glyph[0]) + tracking
    return cells, col - tracking


# --- Canvas -----------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


class Canvas:
    """Straight-alpha RGBA float canvas; shapes are composited 'over' it."""

    def __init__(self, width, height, background=None):
        self.w, self.h = width, height
        fill = (0.0, 0.0, 0.0, 0.0) if background is None else tuple(background) + (1.0,)
        self.px = [list(fill) for _ in range(width * height)]

    def put(self, x, y, colour, alpha):
        if alpha <= 0.0:
            return
        p = self.px[y * self.w + x]
        out_a = alpha + p[3] * (1.0 - alpha)
        for i in range(3):
            p[i] = (colour[i] * alpha + p[i] * p[3] * (1.0 - alpha)) / out_a
        p[3] = out_a

    def fill(self, inside, colour, box=None, opacity=1.0):
        """Covers the samples where inside(x, y) holds; colour may depend on (x, y)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        offsets = [(i + 0.5) / SS for i in range(SS)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for sy in offsets for sx in offsets if inside(x + sx, y + sy))
                if hits:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.put(x, y, c, opacity * hits / (SS * SS))

    def rows(self, with_alpha):
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                row += bytes(int(round(max(0.0, min(255.0, v * 255.0 if i == 3 else v))))
                             for i, v in enumerate((r, g, b, a) if with_alpha else (r, g, b)))
            yield bytes(row)


# --- Shapes -----------------------------------------------------------------

def in_polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def in_shield(cx, top, width, height, corner):
    """Flat top with rounded corners, straight sides, two arcs meeting in a point at the bottom."""
    half = width / 2.0
    mid = top + height * 0.45
    drop = top + height - mid
    radius = (half * half + drop * drop) / width

    def inside(x, y):
        dx = x - cx
        if y < top or y > top + height or abs(dx) > half:
            return False
        if y < top + corner and abs(dx) > half - corner:
            ex = abs(dx) - (half - corner)
            ey = top + corner - y
            return ex * ex + ey * ey <= corner * corner
        if y <= mid:
            return True
        # Each side's edge is an arc centred on the far side of the axis.
        dy = y - mid
        return (abs(dx) + radius - half) ** 2 + dy * dy <= radius * radius
    return inside


def bird_points(cx, top, span):
    """A hovering kestrel seen from below: raised pointed wings, long tail."""
    right = [
        (0.00, 0.00), (0.05, 0.04), (0.07, 0.13), (0.20, 0.07), (0.35, -0.01),
        (0.50, -0.07), (0.40, 0.10), (0.27, 0.21), (0.14, 0.30), (0.08, 0.38),
        (0.07, 0.46), (0.14, 0.68), (0.00, 0.72),
    ]
    pts = [(cx + dx * span, top + dy * span) for dx, dy in right]
    pts += [(cx - dx * span, top + dy * span) for dx, dy in reversed(right[1:-1])]
    return pts


def in_cells(cells, to_cell):
    def inside(x, y):
        c, r = to_cell(x, y)
        return (math.floor(c), math.floor(r)) in cells
    return inside


def vertical_gradient(top_colour, bottom_colour, y0, y1):
    return lambda x, y: mix(top_colour, bottom_colour, min(1.0, max(0.0, (y - y0) / (y1 - y0))))


def draw_badge(canvas, cx, top, width, height, border):
    """The brand mark: a shield with a kestrel; used on the banner and the logo."""
    outer = in_shield(cx, top, width, height, width * 0.12)
    inner = in_shield(cx, top + border, width - 2 * border, height - 2.4 * border,
                      width * 0.12 - border * 0.5)
    box = (cx - width / 2 - 1, top - 1, cx + width / 2 + 1, top + height + 1)
    canvas.fill(outer, WHITE, box)
    canvas.fill(inner, vertical_gradient(NAVY, TEAL, top, top + height), box)
    span = width * 0.74
    canvas.fill(in_polygon(bird_points(cx, top + height * 0.27, span)), WHITE, box)


# --- Pictures ---------------------------------------------------------------

def banner():
    w, h = 76, 283
    c = Canvas(w, h)
    for y in range(h):
        colour = mix(NAVY, TEAL, y / (h - 1))
        for x in range(w):
            c.px[y * w + x] = list(colour) + [1.0]

    draw_badge(c, w / 2, 12, 50, 60, 3)

    # A hairline between the mark and the name.
    c.fill(lambda x, y: True, WHITE, (22, 86, 54, 87), opacity=0.35)

    # The name reads bottom to top, letter tops facing left, as on a book's spine.
    scale = 4
    cells, length = text_cells("KESTREL")
    text_h = FONT_ROWS * scale
    left = (w - text_h) / 2.0
    bottom = h - 14
    to_cell = lambda x, y: ((bottom - y) / scale, (x - left) / scale)
    c.fill(in_cells(cells, to_cell), WHITE,
           (left, bottom - length * scale, left + text_h, bottom), opacity=0.92)
    return c


def warning_sign(size):
    """Yellow rounded triangle, dark rim, dark exclamation mark, transparent around."""
    c = Canvas(size, size)
    s = size / 48.0
    # Corners of the triangle's centre line; the rounded outline lies 'round' outside it.
    ax, ay = 24.0 * s, 5.5 * s
    bx, by = 2.5 * s, 42.5 * s
    cx, cy = 45.5 * s, 42.5 * s
    rnd = 2.5 * s
    rim = max(1.6, 2.6 * s)

    def tri_distance(px, py):
        """Signed distance to the triangle ABC (negative inside)."""
        d = float("inf")
        inside_count = 0
        for (x0, y0), (x1, y1) in (((ax, ay), (bx, by)), ((bx, by), (cx, cy)), ((cx, cy), (ax, ay))):
            ex, ey = x1 - x0, y1 - y0
            wx, wy = px - x0, py - y0
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            qx, qy = wx - ex * t, wy - ey * t
            d = min(d, qx * qx + qy * qy)
            if ex * wy - ey * wx < 0:  # on the inner side of this edge
                inside_count += 1
        return -math.sqrt(d) if inside_count == 3 else math.sqrt(d)

    box = (0, 0, size, size)
    c.fill(lambda x, y: tri_distance(x, y) <= rnd, SIGN_DARK, box)
    c.fill(lambda x, y: tri_distance(x, y) <= rnd - rim,
           vertical_gradient(SIGN_YELLOW_TOP, SIGN_YELLOW_BOTTOM, ay, by), box)

    # Exclamation mark: a bar narrowing downwards, then a dot.
    mx = 24.0 * s
    bar_top, bar_bottom = 16.0 * s, 31.0 * s
    half_top, half_bottom = 2.6 * s, 1.7 * s
    dot_y, dot_r = 36.3 * s, 2.5 * s

    def in_bar(x, y):
        if y < bar_top - half_top or y > bar_bottom + half_bottom:
            return False
        if y < bar_top:
            return (x - mx) ** 2 + (y - bar_top) ** 2 <= half_top ** 2
        if y > bar_bottom:
            return (x - mx) ** 2 + (y - bar_bottom) ** 2 <= half_bottom ** 2
        t = (y - bar_top) / (bar_bottom - bar_top)
        return abs(x - mx) <= half_top + (half_bottom - half_top) * t

    c.fill(in_bar, SIGN_DARK, box)
    c.fill(lambda x, y: (x - mx) ** 2 + (y - dot_y) ** 2 <= dot_r ** 2, SIGN_DARK, box)
    return c


def logo():
    w, h = 313, 52
    c = Canvas(w, h, background=WHITE)
    draw_badge(c, 22, 4, 36, 44, 2.5)

    scale = 4
    maker, maker_w = text_cells("Ozmi")
    product, product_w = text_cells("Kestrel")
    gap = 3  # columns between the names
    text_left = 50
    top = (h - FONT_ROWS * scale) // 2
    total = (maker_w + gap + product_w) * scale
    assert text_left + total <= w - 4, "logo text does not fit"
    for cells, offset, colour in ((maker, 0, MAKER_GREY),
                                  (product, maker_w + gap, KESTREL_BLUE)):
        to_cell = lambda x, y, o=offset: ((x - text_left) / scale - o, (y - top) / scale)
        c.fill(in_cells(cells, to_cell), colour, (text_left, top, text_left + total, top + FONT_ROWS * scale))
    return c


# --- File formats -----------------------------------------------------------

def png_bytes(canvas, with_alpha):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    colour_type = 6 if with_alpha else 2
    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in canvas.rows(with_alpha))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_bytes(canvas):
    """One 32 bpp image: BGRA rows bottom-up, then the 1 bpp AND mask (set = transparent)."""
    size = canvas.w
    rows = list(canvas.rows(with_alpha=True))
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {
        "banner.png": png_bytes(banner(), with_alpha=False),
        "warning.png": png_bytes(warning_sign(48), with_alpha=True),
        "logo.png": png_bytes(logo(), with_alpha=False),
        "kestrel.ico": ico_bytes(warning_sign(32)),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("%-12s %6d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()

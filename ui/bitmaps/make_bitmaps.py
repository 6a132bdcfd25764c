#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the keypad faces, the logo and the program icon.

    python3 ui/bitmaps/make_bitmaps.py            # rewrites the files beside this script
    python3 ui/bitmaps/make_bitmaps.py --icon SIZE OUT.png   # the icon at any size

Every keypad face is a monochrome XBM named after its button (black strokes, the
unset bits are shown as the button's own face). Each face and the logo is drawn
again for the screens that show more pixels per point, at the device pixel ratios
in RATIOS, as black strokes on a transparent ground with smooth edges:
hidpi/<name>@<ratio>x.png, listed in hidpi.qrc. The line segments are drawn again
at the finer grid; the bit-grid glyphs are traced as outlines through the middle
of their edge pixels, with diagonal steps joined, so their corners and slopes are
drawn at the finer grid instead of as enlarged squares. The glyphs are drawn here as bit
grids in a small bold face (2-pixel strokes, x-height 9) so that each word fits
the button's picture size exactly; geometric faces (+, -, the star, the slash, the
root signs) are drawn as thick line segments. The logo is a bell curve with its
error bar over a plus-minus sign; the icon draws the same idea in colour as an SVG
and as a 48 x 48 PNG rasterised here with 4 x 4 supersampling.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The device pixel ratios the pictures are drawn for besides 1.
RATIOS = (1.25, 1.5, 2, 3)
SAMPLES = 4  # per axis and pixel, for the smooth edges of the finer pictures

# Glyph rows: row 0 is the top of an ascender, row 3 the top of the x-height,
# row 11 the baseline, rows 12-14 the descender.
ASCENDER, X_TOP, BASELINE = 0, 3, 11


def glyph(top, art):
    rows = [r.strip() for r in art.strip().splitlines()]
    width = len(rows[0])
    assert all(len(r) == width for r in rows), art
    return {"top": top, "width": width, "rows": rows}


GLYPHS = {
    "a": glyph(X_TOP, """
        .####.
        ##..##
        ....##
        .#####
        ##..##
        ##..##
        ##..##
        ##.###
        .##.##
    """),
    "c": glyph(X_TOP, """
        .####.
        ##..##
        ##....
        ##....
        ##....
        ##....
        ##....
        ##..##
        .####.
    """),
    "e": glyph(X_TOP, """
        .#####.
        ##...##
        ##...##
        #######
        ##.....
        ##.....
        ##.....
        ##...##
        .#####.
    """),
    "g": glyph(X_TOP, """
        .######
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##..###
        .######
        .....##
        ##...##
        .#####.
    """),
    "h": glyph(ASCENDER, """
        ##.....
        ##.....
        ##.....
        ##.###.
        ###.###
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
    """),
    "i": glyph(ASCENDER, """
        ##
        ##
        ..
        ##
        ##
        ##
        ##
        ##
        ##
        ##
        ##
        ##
    """),
    "n": glyph(X_TOP, """
        ##.###.
        ###.###
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
    """),
    "o": glyph(X_TOP, """
        .#####.
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        .#####.
    """),
    "s": glyph(X_TOP, """
        .####.
        ##..##
        ##....
        ###...
        .####.
        ...###
        ....##
        ##..##
        .####.
    """),
    "t": glyph(1, """
        .##.
        .##.
        ####
        .##.
        .##.
        .##.
        .##.
        .##.
        .##.
        .##.
        ..##
    """),
    "x": glyph(X_TOP, """
        ##...##
        ##...##
        .##.##.
        ..###..
        ..###..
        ..###..
        .##.##.
        ##...##
        ##...##
    """),
    "y": glyph(X_TOP, """
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##..###
        .######
        .....##
        .....##
        ##..##.
        .####..
    """),
    "L": glyph(ASCENDER, """
        ##....
        ##....
        ##....
        ##....
        ##....
        ##....
        ##....
        ##....
        ##....
        ##....
        ######
        ######
    """),
    "1": glyph(ASCENDER, """
        ..##
        .###
        ####
        ..##
        ..##
        ..##
        ..##
        ..##
        ..##
        ..##
        ..##
        ..##
    """),
    "0": glyph(ASCENDER, """
        .#####.
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        ##...##
        .#####.
    """),
}

# Small glyphs for exponents and the index of Log10, one-pixel strokes, 5 rows.
SMALL = {
    "x": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "2": ["###.", "...#", ".##.", "#...", "####"],
    "3": ["###.", "...#", ".##.", "...#", "###."],
    "1": [".#", "##", ".#", ".#", ".#"],
    "0": [".##.", "#..#", "#..#", "#..#", ".##."],
}


def qt_round(value):
    """Rounds as Qt sizes a picture for a ratio: halves away from zero."""
    return int(math.floor(value + 0.5))


class Canvas:
    """A picture at 1x as bits, remembering how it was drawn (glyph bits and line
    segments) so that it can be drawn again at a device pixel ratio."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.bits = [[0] * width for _ in range(height)]
        self.glyph_bits = [[0] * width for _ in range(height)]
        self.segments = []  # (x0, y0, x1, y1, thickness) in 1x pixels

    def set(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.bits[y][x] = 1
            self.glyph_bits[y][x] = 1
        else:
            raise ValueError(f"pixel {x},{y} outside {self.width}x{self.height}")

    def rows(self, left, top, rows):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    self.set(left + dx, top + dy)

    def line(self, x0, y0, x1, y1, thickness):
        """Sets every pixel whose centre lies within thickness/2 of the segment
        (pixel centres at integer + 0.5)."""
        self.segments.append((x0, y0, x1, y1, thickness))
        reach = thickness / 2.0
        for y in range(self.height):
            for x in range(self.width):
                if distance_to_segment(x + 0.5, y + 0.5, x0, y0, x1, y1) <= reach + 1e-9:
                    self.bits[y][x] = 1

    def glyph_level(self, x, y):
        """The glyph bits as a surface over the 1x plane, linear between pixel
        centres; its 0.5 contour runs through the middle of the edge pixels."""
        fx, fy = x - 0.5, y - 0.5
        x0, y0 = math.floor(fx), math.floor(fy)
        tx, ty = fx - x0, fy - y0

        def bit(col, row):
            if 0 <= col < self.width and 0 <= row < self.height:
                return self.glyph_bits[row][col]
            return 0

        top = bit(x0, y0) * (1 - tx) + bit(x0 + 1, y0) * tx
        bottom = bit(x0, y0 + 1) * (1 - tx) + bit(x0 + 1, y0 + 1) * tx
        return top * (1 - ty) + bottom * ty

    def diagonal_joins(self):
        """Segments joining glyph pixels that touch only at a corner, one pixel
        wide, so that one-pixel slopes stay one stroke at a finer grid."""
        joins = []
        for y in range(self.height - 1):
            for x in range(self.width):
                for dx in (-1, 1):
                    nx = x + dx
                    if not (0 <= nx < self.width):
                        continue
                    if (self.glyph_bits[y][x] and self.glyph_bits[y + 1][nx]
                            and not self.glyph_bits[y][nx] and not self.glyph_bits[y + 1][x]):
                        joins.append((x + 0.5, y + 0.5, nx + 0.5, y + 1.5, 1.0))
        return joins

    def render(self, ratio):
        """The picture drawn for a device pixel ratio: its size in device pixels
        and one coverage value (0..255) per pixel, row by row."""
        width, height = qt_round(self.width * ratio), qt_round(self.height * ratio)
        sx, sy = self.width / width, self.height / height  # 1x pixels per device pixel
        n = SAMPLES
        inside = [bytearray(width * n) for _ in range(height * n)]
        # Glyph outlines: every sample whose surface level reaches one half.
        for row in range(height * n):
            y = (row + 0.5) / n * sy
            line = inside[row]
            for col in range(width * n):
                if self.glyph_level((col + 0.5) / n * sx, y) >= 0.5:
                    line[col] = 1
        # Line segments, each over the samples of its bounding box only.
        for x0, y0, x1, y1, thickness in self.segments + self.diagonal_joins():
            reach = thickness / 2.0
            left = max(0, int((min(x0, x1) - reach) / sx * n) - 1)
            right = min(width * n, int((max(x0, x1) + reach) / sx * n) + 2)
            top = max(0, int((min(y0, y1) - reach) / sy * n) - 1)
            bottom = min(height * n, int((max(y0, y1) + reach) / sy * n) + 2)
            for row in range(top, bottom):
                y = (row + 0.5) / n * sy
                line = inside[row]
                for col in range(left, right):
                    if not line[col] and distance_to_segment(
                            (col + 0.5) / n * sx, y, x0, y0, x1, y1) <= reach + 1e-9:
                        line[col] = 1
        coverage = bytearray(width * height)
        for y in range(height):
            for x in range(width):
                hits = sum(sum(inside[y * n + j][x * n:(x + 1) * n]) for j in range(n))
                coverage[y * width + x] = (hits * 255 + n * n // 2) // (n * n)
        return width, height, coverage

    def xbm(self, name):
        out = [f"#define {name}_width {self.width}", f"#define {name}_height {self.height}",
               f"static unsigned char {name}_bits[] = {{"]
        data = []
        for row in self.bits:
            for start in range(0, self.width, 8):
                byte = 0
                for bit in range(8):
                    x = start + bit
                    if x < self.width and row[x]:
                        byte |= 1 << bit
                data.append(f"0x{byte:02x}")
        lines = [", ".join(data[i:i + 12]) for i in range(0, len(data), 12)]
        out.append("   " + ",\n   ".join(lines) + " };")
        return "\n".join(out) + "\n"


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
    cx, cy = x0 + t * dx, y0 + t * dy
    return math.hypot(px - cx, py - cy)


def draw_word(name, text, width, height, extra=None):
    """Draws a word of large glyphs, centred; the picture's height is the rows the
    word uses (ascender to baseline, or x-height only), as the keypad table gives."""
    glyphs = [GLYPHS[ch] for ch in text]
    extra_width = extra["width"] + 1 if extra else 0
    for gap in (2, 1, 0):
        natural = sum(g["width"] for g in glyphs) + gap * (len(glyphs) - 1) + extra_width
        if natural <= width:
            break
    else:
        raise ValueError(f"{name}: '{text}' does not fit in {width}")
    top = min(g["top"] for g in glyphs)
    bottom = max(g["top"] + len(g["rows"]) for g in glyphs)
    used = bottom - top
    if used > height:
        raise ValueError(f"{name}: {used} rows do not fit in {height}")
    canvas = Canvas(width, height)
    left = (width - natural + 1) // 2
    shift = (height - used + 1) // 2 - top
    x = left
    for g in glyphs:
        canvas.rows(x, g["top"] + shift, g["rows"])
        x += g["width"] + gap
    if extra:
        extra["draw"](canvas, x - gap + 1, shift)
    return canvas


def small(ch):
    rows = SMALL[ch]
    return {"width": len(rows[0]), "rows": rows}


def superscript(ch):
    g = small(ch)
    return {"width": g["width"],
            "draw": lambda canvas, x, shift: canvas.rows(x, X_TOP + shift - 2, g["rows"])}


def power_face(name, base, exponent, width, height):
    """A base in large glyphs with a small exponent at its top right."""
    glyphs = [GLYPHS[ch] for ch in base]
    sup = small(exponent)
    natural = sum(g["width"] for g in glyphs) + (len(glyphs) - 1) + 1 + sup["width"]
    canvas = Canvas(width, height)
    top = min(g["top"] for g in glyphs)
    bottom = max(g["top"] + len(g["rows"]) for g in glyphs)
    # The exponent reaches two rows above the base's top.
    sup_top = min(top, X_TOP) - 2
    used = bottom - sup_top
    shift = (height - used + 1) // 2 - sup_top
    x = (width - natural + 1) // 2
    for g in glyphs:
        canvas.rows(x, g["top"] + shift, g["rows"])
        x += g["width"] + 1
    canvas.rows(x, min(top, X_TOP) - 2 + shift, sup["rows"])
    return canvas


NARROW_ZERO = [
    ".####.", "##..##", "##..##", "##..##", "##..##", "##..##",
    "##..##", "##..##", "##..##", "##..##", "##..##", ".####.",
]


def ten_power_face():
    """10 with a small x: the 16-pixel picture leaves room only for a narrow 0
    and an exponent that touches it."""
    c = Canvas(16, 16)
    top = 3  # the exponent's two rows above the digits, centred in 16 rows
    c.rows(0, top, GLYPHS["1"]["rows"])
    c.rows(5, top, NARROW_ZERO)
    c.rows(11, top - 2, SMALL["x"])
    return c


def log10_face(width, height):
    """"Log" with a small 10 as its index below the baseline."""
    glyphs = [GLYPHS[ch] for ch in "Log"]
    one, zero = small("1"), small("0")
    index_width = one["width"] + 1 + zero["width"]
    natural = sum(g["width"] for g in glyphs) + 2 + 1 + index_width
    canvas = Canvas(width, height)
    shift = (height - 15 + 1) // 2  # rows 0..14 of the glyph grid
    x = (width - natural + 1) // 2
    for g in glyphs:
        canvas.rows(x, g["top"] + shift, g["rows"])
        x += g["width"] + 1
    index_top = BASELINE - 1 + shift
    canvas.rows(x, index_top, one["rows"])
    canvas.rows(x + one["width"] + 1, index_top, zero["rows"])
    return canvas


def plus_face():
    c = Canvas(16, 16)
    c.line(8, 2, 8, 14, 2)
    c.line(2, 8, 14, 8, 2)
    return c


def minus_face():
    c = Canvas(16, 16)
    c.line(2, 8, 14, 8, 2)
    return c


def star_face():
    """Six arms: a vertical stroke and two strokes 60 degrees from it."""
    c = Canvas(16, 16)
    cx, cy, r = 8, 8, 6.2
    for degrees in (90, 30, -30):
        a = math.radians(degrees)
        dx, dy = r * math.cos(a), r * math.sin(a)
        c.line(cx - dx, cy - dy, cx + dx, cy + dy, 1.9)
    return c


def slash_face():
    c = Canvas(16, 16)
    c.line(12.5, 2, 3.5, 14, 2)
    return c


def root_face(index=None):
    """A root sign: a short rising tick, the long stroke down, the rise to the
    top and the bar over the radicand; an index sits on the tick for a cube root."""
    c = Canvas(16, 16)
    c.line(1, 9.5, 3.5, 8, 1.4)       # tick
    c.line(3.5, 8, 7, 14, 2)          # down
    c.line(7, 14, 11, 1.5, 1.6)       # up
    c.line(11, 1.5, 15.5, 1.5, 1.4)   # bar
    if index:
        c.rows(1, 1, SMALL[index])
    return c


def pi_face():
    c = Canvas(16, 16)
    c.line(1.5, 4, 14.5, 4, 2)      # bar
    c.line(5.5, 4, 5, 13.5, 2)       # left leg
    c.line(10.5, 4, 10.5, 12, 2)     # right leg
    c.line(10.5, 12, 13, 13.5, 1.5)  # right foot curls out
    c.line(1.5, 4, 1.5, 5.2, 1.6)    # left end droops
    return c


# The keypad: the operation's name (as engine/operation_table.h spells it) -> drawing,
# with the picture sizes of the keypad. Only the keys without a caption (ui/keypad.cpp)
# have a picture; keypad_test fails when a key lacks one or a picture has no key.
def keypad_faces():
    return {
        "Plus": plus_face(),
        "Minus": minus_face(),
        "Times": star_face(),
        "Divide": slash_face(),
        "x2": power_face("x2", "x", "2", 16, 16),
        "sqrt_B": root_face(),
        "x3": power_face("x3", "x", "3", 16, 16),
        "sqrt3": root_face("3"),
        "Pi_Btn": pi_face(),
        "exBtn": power_face("exBtn", "e", "x", 16, 16),
        "LnBtn": draw_word("LnBtn", "Ln", 17, 16),
        "Tenx": ten_power_face(),
        "Log10Btn": log10_face(31, 16),
        "yxBtn": power_face("yxBtn", "y", "x", 22, 16),
        "SinBtn": draw_word("SinBtn", "sin", 20, 12),
        "CosBtn": draw_word("CosBtn", "cos", 21, 9),
        "TanBtn": draw_word("TanBtn", "tan", 21, 11),
        "ASinBtn": draw_word("ASinBtn", "asin", 27, 12),
        "ACosBtn": draw_word("ACosBtn", "acos", 29, 9),
        "ATanBtn": draw_word("ATanBtn", "atan", 28, 11),
        "SinhBtn": draw_word("SinhBtn", "sinh", 26, 12),
        "ASinhBtn": draw_word("ASinhBtn", "asinh", 33, 12),
        "CoshBtn": draw_word("CoshBtn", "cosh", 31, 12),
        "ACoshBtn": draw_word("ACoshBtn", "acosh", 38, 12),
        "TanhBtn": draw_word("TanhBtn", "tanh", 29, 12),
        "ATanhBtn": draw_word("ATanhBtn", "atanh", 34, 12),
    }


def bell(x, centre, spread):
    return math.exp(-0.5 * ((x - centre) / spread) ** 2)


def logo_face():
    """47 x 50: a bell curve over its axis, the mean marked and the one-sigma
    error bar drawn across it, a plus-minus sign below."""
    c = Canvas(47, 50)
    base_y, peak_y, centre, spread = 30.5, 3.5, 23.5, 6.5
    points = [(x, base_y - (base_y - peak_y) * bell(x, centre, spread))
              for x in [1.5 + i * 0.5 for i in range(89)]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, 2)
    c.line(1, base_y + 1, 46, base_y + 1, 2)                 # axis
    c.line(centre, peak_y + 3, centre, base_y, 1)            # mean
    sigma_y = base_y - (base_y - peak_y) * bell(centre + spread, centre, spread)
    c.line(centre - spread, sigma_y, centre + spread, sigma_y, 1)
    for end in (centre - spread, centre + spread):
        c.line(end, sigma_y - 2.5, end, sigma_y + 2.5, 1)
    # plus-minus sign
    c.line(23.5, 35, 23.5, 44, 2)
    c.line(17, 39.5, 30, 39.5, 2)
    c.line(17, 47.5, 30, 47.5, 2)
    return c


# The program icon: shapes in a 48-unit square, written as SVG and rasterised.
ICON_BODY = (2, 2, 44, 44, 8)          # x, y, width, height, corner radius
ICON_BODY_COLOUR = (0x1f, 0x4e, 0x8c)
ICON_STROKE_COLOUR = (0xff, 0xff, 0xff)
ICON_CURVE_COLOUR = (0xff, 0xd7, 0x00)


def icon_curve():
    return [(x, 27 - 18 * bell(x, 24, 5.5)) for x in [7 + i * 0.5 for i in range(69)]]


ICON_STROKES = [  # (points, width, colour)
    ([(24, 29), (24, 38)], 3.2, ICON_STROKE_COLOUR),
    ([(17, 33.5), (31, 33.5)], 3.2, ICON_STROKE_COLOUR),
    ([(17, 41.5), (31, 41.5)], 3.2, ICON_STROKE_COLOUR),
]


def icon_svg():
    x, y, w, h, r = ICON_BODY
    hexc = lambda c: "#%02x%02x%02x" % c
    curve = " ".join(f"{px:.2f},{py:.2f}" for px, py in icon_curve())
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
        f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{hexc(ICON_BODY_COLOUR)}"/>',
        f'  <polyline points="{curve}" fill="none" stroke="{hexc(ICON_CURVE_COLOUR)}" '
        'stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>',
    ]
    for points, width, colour in ICON_STROKES:
        (x0, y0), (x1, y1) = points
        parts.append(f'  <line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{hexc(colour)}" '
                     f'stroke-width="{width}" stroke-linecap="round"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside_rounded_rect(px, py, body):
    x, y, w, h, r = body
    if not (x <= px <= x + w and y <= py <= y + h):
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return math.hypot(px - cx, py - cy) <= r


def icon_png(size=48, samples=4):
    scale = 48.0 / size
    strokes = [(icon_curve(), 2.6, ICON_CURVE_COLOUR)] + ICON_STROKES
    # Each stroke's bounding box, widened by its half width, to skip it quickly.
    boxes = [(min(p[0] for p in points) - width / 2, min(p[1] for p in points) - width / 2,
              max(p[0] for p in points) + width / 2, max(p[1] for p in points) + width / 2)
             for points, width, _ in strokes]
    pixels = []
    for row in range(size):
        line = bytearray([0])  # filter type none
        for col in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    px = (col + (sx + 0.5) / samples) * scale
                    py = (row + (sy + 0.5) / samples) * scale
                    colour = None
                    if inside_rounded_rect(px, py, ICON_BODY):
                        colour = ICON_BODY_COLOUR
                    for (points, width, stroke_colour), box in zip(strokes, boxes):
                        if not (box[0] <= px <= box[2] and box[1] <= py <= box[3]):
                            continue
                        if any(distance_to_segment(px, py, *p0, *p1) <= width / 2
                               for p0, p1 in zip(points, points[1:])):
                            colour = stroke_colour
                    if colour:
                        r += colour[0]; g += colour[1]; b += colour[2]; a += 255
            n = samples * samples
            # Colours are averaged over the covered samples only, so edges keep
            # their colour and fade through alpha.
            covered = a / 255
            if covered:
                line += bytes([round(r / covered), round(g / covered), round(b / covered), round(a / n)])
            else:
                line += bytes(4)
        pixels.append(bytes(line))
    return png_rgba(size, size, b"".join(pixels))


def png_rgba(width, height, raw):
    """A PNG of 8-bit RGBA rows, each row led by its filter byte."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def strokes_png(canvas, ratio):
    """Black strokes on a transparent ground, their edges faded through alpha."""
    width, height, coverage = canvas.render(ratio)
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes((0, 0, 0, coverage[y * width + x]))
    return png_rgba(width, height, bytes(raw))


def ratio_suffix(ratio):
    return f"@{ratio:g}x"


def write_resource_list(files):
    lines = ['<!DOCTYPE RCC>', '<!-- Written by make_bitmaps.py: the pictures for finer screens. -->',
             '<RCC version="1.0">', '<qresource prefix="/bitmaps">']
    lines += [f"    <file>{name}</file>" for name in files]
    lines += ['</qresource>', '</RCC>']
    with open(os.path.join(HERE, "hidpi.qrc"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--icon":
        with open(sys.argv[3], "wb") as f:
            f.write(icon_png(int(sys.argv[2])))
        return
    pictures = dict(keypad_faces())
    pictures["Image1"] = logo_face()
    for name, canvas in pictures.items():
        with open(os.path.join(HERE, name + ".xbm"), "w") as f:
            f.write(canvas.xbm(name))
    with open(os.path.join(HERE, "korvan.svg"), "w") as f:
        f.write(icon_svg())
    with open(os.path.join(HERE, "korvan.png"), "wb") as f:
        f.write(icon_png())
    os.makedirs(os.path.join(HERE, "hidpi"), exist_ok=True)
    files = []
    for ratio in RATIOS:
        for name, canvas in pictures.items():
            files.append(f"hidpi/{name}{ratio_suffix(ratio)}.png")
            with open(os.path.join(HERE, files[-1]), "wb") as f:
                f.write(strokes_png(canvas, ratio))
        files.append(f"hidpi/korvan{ratio_suffix(ratio)}.png")
        with open(os.path.join(HERE, files[-1]), "wb") as f:
            f.write(icon_png(qt_round(48 * ratio)))
    write_resource_list(files)


if __name__ == "__main__":
    main()

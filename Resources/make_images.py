#!/usr/bin/env python3
"""Draws the images of the message dialog, the aux-line lamps, the display tiles, the keyboard keys, the
runtime button arrows and the theme colour samples.

Run from anywhere: python3 Resources/make_images.py
The PNG files are written beside this script and embedded through resources.qrc.
Only the standard library is used; shapes are drawn from distance functions with 4 x 4 supersampling.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# Distance functions: negative inside, positive outside, in pixels.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1.0)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polyline(points, r):
    parts = [capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def arc(cx, cy, radius, start_deg, end_deg, r, steps=24):
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return polyline(pts, r)


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def triangle(points, radius):
    edges = [(points[i], points[(i + 1) % 3]) for i in range(3)]

    def d(x, y):
        inside = True
        dist = 1e9
        for (ax, ay), (bx, by) in edges:
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            if cross < 0:
                inside = False
            dist = min(dist, capsule(ax, ay, bx, by, 0)(x, y))
        return (-dist if inside else dist) - radius
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def render(width, height, layers):
    """layers: list of (shape, colour or colour function) painted bottom to top."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = px + (sx + 0.5) / SUPER
                    y = py + (sy + 0.5) / SUPER
                    r = g = b = a = 0.0
                    for shape, colour in layers:
                        if shape(x, y) <= 0:
                            c = colour(x, y) if callable(colour) else colour
                            ca = c[3] / 255.0 if len(c) > 3 else 1.0
                            r = c[0] * ca + r * (1 - ca)
                            g = c[1] * ca + g * (1 - ca)
                            b = c[2] * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SUPER * SUPER
            alpha = acc[3] / n
            if alpha > 0:
                row.append(tuple(int(round(v / n / alpha)) for v in acc[:3]) + (int(round(alpha * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def shaded(base, light=0.35):
    """A radial highlight towards the upper left of a 64 x 64 badge."""
    def colour(x, y):
        f = max(0.0, 1.0 - math.hypot(x - 22, y - 20) / 44) * light
        return tuple(min(255, int(c + (255 - c) * f)) for c in base)
    return colour


def badge(symbol, base):
    size = 64
    layers = [
        (circle(32, 32, 31), (40, 40, 40)),
        (circle(32, 32, 28.5), shaded(base)),
        (symbol, (255, 255, 255)),
    ]
    return size, size, render(size, size, layers)


def question():
    symbol = union(arc(32, 24, 9, 180, 405, 3.6), capsule(38.4, 30.4, 32, 36, 3.6),
                   capsule(32, 36, 32, 39, 3.6), circle(32, 48.5, 4))
    return badge(symbol, (40, 110, 210))


def information():
    symbol = union(circle(32, 17, 4.2), capsule(32, 28, 32, 48, 4.2), capsule(27, 28, 32, 28, 2.2),
                   capsule(26, 48, 38, 48, 2.4))
    return badge(symbol, (40, 110, 210))


def exclamation():
    symbol = union(capsule(32, 14, 32, 37, 4.6), circle(32, 48, 4.6))
    return badge(symbol, (205, 35, 35))


def warning():
    size = 64
    outer = triangle([(32, 5), (60, 56), (4, 56)], 3)
    inner = triangle([(32, 10), (55.5, 53), (8.5, 53)], 1)
    mark = union(capsule(32, 22, 32, 39, 3.8), circle(32, 47, 3.8))
    layers = [(outer, (40, 40, 40)), (inner, (240, 200, 30)), (mark, (30, 30, 30))]
    return size, size, render(size, size, layers)


def led(on):
    size = 32
    if on:
        body = lambda x, y: shaded_led(x, y, (40, 220, 60))
        glow = (60, 255, 80, 90)
    else:
        body = lambda x, y: shaded_led(x, y, (70, 80, 70))
        glow = (0, 0, 0, 0)
    layers = [
        (circle(16, 16, 15.5), glow),
        (circle(16, 16, 12.5), (35, 35, 35)),
        (circle(16, 16, 10.5), body),
    ]
    return size, size, render(size, size, layers)


def shaded_led(x, y, base):
    f = max(0.0, 1.0 - math.hypot(x - 12.5, y - 12) / 12) * 0.6
    return tuple(min(255, int(c + (255 - c) * f)) for c in base)


def display(selected):
    w, h = 160, 120
    screen = (30, 120, 50) if selected else (45, 50, 55)
    glow = (70, 200, 90) if selected else (75, 80, 85)

    def screen_colour(x, y):
        f = max(0.0, 1.0 - math.hypot(x - 50, y - 30) / 120)
        return tuple(int(a + (b - a) * f) for a, b in zip(screen, glow))

    layers = [
        (rounded_rect(0, 0, 160, 120, 10), (200, 200, 200) if selected else (120, 120, 120)),
        (rounded_rect(6, 6, 154, 114, 7), (25, 25, 25)),
        (rounded_rect(14, 14, 146, 96, 3), screen_colour),
        (circle(80, 105, 3.5), (82, 255, 96) if selected else (90, 90, 90)),
    ]
    return w, h, render(w, h, layers)


def polygon(points):
    """A filled polygon (even-odd rule); distance is approximate but its sign is exact."""
    edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]

    def d(x, y):
        inside = False
        dist = 1e9
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            dist = min(dist, capsule(ax, ay, bx, by, 0)(x, y))
        return -dist if inside else dist
    return d


def outline(points, width):
    return polyline(list(points) + [points[0]], width / 2)


def shift_arrow():
    """The Shift key: a hollow arrow pointing up."""
    size = 64
    arrow = [(32, 6), (58, 32), (44, 32), (44, 58), (20, 58), (20, 32), (6, 32)]
    layers = [(outline(arrow, 4.5), (30, 30, 30))]
    return size, size, render(size, size, layers)


def backspace_arrow():
    """The Backspace key: a tag pointing left with a cross in it."""
    w, h = 80, 56
    tag = [(4, 28), (24, 6), (76, 6), (76, 50), (24, 50)]
    cross = union(capsule(38, 18, 58, 38, 2.8), capsule(58, 18, 38, 38, 2.8))
    layers = [(polygon(tag), (30, 30, 30)), (cross, (240, 255, 255))]
    return w, h, render(w, h, layers)


def runtime_arrow(up):
    """The arrows of the runtime buttons: a solid black arrow on transparent; only its alpha is used."""
    size = 64
    arrow = [(32, 4), (60, 32), (43, 32), (43, 60), (21, 60), (21, 32), (4, 32)]
    if not up:
        arrow = [(x, size - y) for x, y in arrow]
    layers = [(polygon(arrow), (0, 0, 0))]
    return size, size, render(size, size, layers)


def colour_sample(base):
    """A 32 x 32 rounded swatch of a theme colour sample, with a dark rim."""
    size = 32
    layers = [
        (rounded_rect(1, 1, 31, 31, 6), (40, 40, 40)),
        (rounded_rect(3, 3, 29, 29, 4), base),
    ]
    return size, size, render(size, size, layers)


IMAGES = {
    "question.png": question,
    "warning.png": warning,
    "exclamation.png": exclamation,
    "information.png": information,
    "led_on.png": lambda: led(True),
    "led_off.png": lambda: led(False),
    "display_selected.png": lambda: display(True),
    "display_not_selected.png": lambda: display(False),
    "arrow.png": shift_arrow,
    "delArrow.png": backspace_arrow,
    "arrow_up.png": lambda: runtime_arrow(True),
    "arrow_down.png": lambda: runtime_arrow(False),
    "color_green.png": lambda: colour_sample((40, 200, 60)),
    "color_blue.png": lambda: colour_sample((50, 90, 220)),
    "color_yellow.png": lambda: colour_sample((230, 210, 40)),
    "color_red.png": lambda: colour_sample((210, 40, 40)),
    "color_magenta.png": lambda: colour_sample((200, 50, 200)),
}


def main():
    for name, draw in IMAGES.items():
        width, height, pixels = draw()
        write_png(os.path.join(HERE, name), width, height, pixels)
        print(name, width, "x", height)


if __name__ == "__main__":
    main()

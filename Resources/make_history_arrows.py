#!/usr/bin/env python3
"""Draws the arrows of the history screen: the move buttons of the graph (left, right) and the step
buttons of the table's scroll bar (up, down).

Run from anywhere: python3 Resources/make_history_arrows.py
The PNG files are written beside this script and embedded through history_arrows.qrc.
The PNG writer and the supersampling of make_images.py are used; each arrow is a filled triangle.
"""
import os

from make_images import SUPER, write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def triangle_image(size, corners, colour):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = px + (sx + 0.5) / SUPER
                    y = py + (sy + 0.5) / SUPER
                    if inside_triangle(x, y, *corners):
                        hits += 1
            alpha = round(255 * hits / (SUPER * SUPER))
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


def main():
    size = 32
    lo, mid, hi = 7.0, 16.0, 25.0
    dark = (40, 40, 40)
    shapes = {
        "arrow_left.png": ((hi, lo), (hi, hi), (lo, mid)),
        "arrow_right.png": ((lo, lo), (lo, hi), (hi, mid)),
        "arrow_up_scrollbar.png": ((lo, hi), (hi, hi), (mid, lo)),
        "arrow_down_scrollbar.png": ((lo, lo), (hi, lo), (mid, hi)),
    }
    for name, corners in shapes.items():
        write_png(os.path.join(HERE, name), size, size, triangle_image(size, corners, dark))


if __name__ == "__main__":
    main()

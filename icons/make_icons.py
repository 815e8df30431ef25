#!/usr/bin/env python3
"""Draws the tiles of the demo chooser's system buttons: a unit with its sounding beam above the caption.

Run from anywhere: python3 icons/make_icons.py
The PNG files are written beside this script and embedded through icons.qrc; the drawing helpers are
those of Resources/make_images.py.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Resources"))

from make_images import capsule, circle, polygon, render, rounded_rect, union, write_png  # noqa: E402

WIDTH, HEIGHT = 150, 70


def tile(selected):
    """The caption sits in the lower third (text-align: bottom), so the picture keeps to the upper part."""
    # Light faces, so that the dark caption stays readable on both.
    frame = (82, 255, 96) if selected else (120, 120, 120)
    face = (150, 205, 155) if selected else (175, 175, 175)
    body = (60, 60, 60) if selected else (95, 95, 95)
    screen = (40, 170, 60) if selected else (140, 145, 150)
    beam = (20, 140, 40, 150) if selected else (90, 90, 90, 90)

    def face_colour(x, y):
        f = max(0.0, 1.0 - y / HEIGHT) * 0.25
        return tuple(min(255, int(c + (255 - c) * f)) for c in face)

    display = rounded_rect(48, 6, 84, 32, 3)
    display_screen = rounded_rect(51, 9, 81, 27, 1.5)
    sounder = union(capsule(96, 12, 96, 26, 4), circle(96, 30, 5))
    cone = polygon([(96, 30), (118, 44), (74, 44)])
    layers = [
        (rounded_rect(0, 0, WIDTH, HEIGHT, 9), frame),
        (rounded_rect(3, 3, WIDTH - 3, HEIGHT - 3, 7), face_colour),
        (cone, beam),
        (display, body),
        (display_screen, screen),
        (sounder, body),
    ]
    return render(WIDTH, HEIGHT, layers)


IMAGES = {
    "VP1 SYS 2_selected_Paired.png": lambda: tile(False),
    "VP1 SYS 2_selected_Repeater.png": lambda: tile(True),
}


def main():
    for name, draw in IMAGES.items():
        write_png(os.path.join(HERE, name), WIDTH, HEIGHT, draw())
        print(name, WIDTH, "x", HEIGHT)


if __name__ == "__main__":
    main()

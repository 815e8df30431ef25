#!/usr/bin/env python3
"""Draws the images of the main window's header and of the system setup page: the maker's logo and the
check-box marks (unchecked, and checked in yellow, blue and grey).

Run from anywhere: python3 Resources/make_mainwindow_images.py
The PNG files are written beside this script and embedded through mainwindow.qrc.
The drawing helpers are those of make_images.py.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from make_images import capsule, circle, polyline, render, rounded_rect, union, write_png  # noqa: E402


def logo():
    """A wave over a beam fanning down from a hull: white on a dark blue disc, 70 x 60."""
    width, height = 70, 60
    layers = [
        (rounded_rect(2, 2, 68, 58, 10), (20, 50, 110)),
        (polyline([(10, 22), (20, 16), (30, 22), (40, 16), (50, 22), (60, 16)], 2.5), (240, 240, 240)),
        (capsule(35, 28, 22, 50, 2.0), (240, 240, 240)),
        (capsule(35, 28, 48, 50, 2.0), (240, 240, 240)),
        (circle(35, 28, 4), (240, 240, 240)),
    ]
    return width, height, render(width, height, layers)


def box(checked_colour):
    """A 50 x 50 rounded box, empty or with a tick in the given colour."""
    size = 50
    layers = [
        (rounded_rect(3, 3, 47, 47, 6), (90, 90, 90)),
        (rounded_rect(7, 7, 43, 43, 4), (30, 30, 30)),
    ]
    if checked_colour:
        tick = union(capsule(13, 26, 21, 35, 3.5), capsule(21, 35, 38, 14, 3.5))
        layers.append((tick, checked_colour))
    return size, size, render(size, size, layers)


IMAGES = {
    "trelvik_2.png": logo,
    "checkbox_unchecked.png": lambda: box(None),
    "checked-yellow.png": lambda: box((230, 238, 65)),
    "checked-blue.png": lambda: box((124, 159, 255)),
    "checked-grey.png": lambda: box((170, 170, 170)),
}


if __name__ == "__main__":
    for image_name, drawing in IMAGES.items():
        write_png(os.path.join(HERE, image_name), *drawing())

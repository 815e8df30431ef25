#!/usr/bin/env python3
"""Draws the images of the alert panel: one image per alert state for alarms and for warnings, the
simulator and the muted-sensor indicators.

Run from anywhere: python3 Resources/make_alert_images.py
The PNG files are written beside this script and embedded through alerts.qrc (the file names are those
the panel loads, spelling included). The drawing helpers are those of make_images.py.

Every image is a rounded square in a colour of its own, with its symbol kept to the middle band
(x from 30 % to 70 % of the width), so that the colour at a quarter of the width tells which image was
drawn. State and warning images are 109 x 109, the simulator and mute images 106 x 106.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from make_images import capsule, circle, polyline, render, rounded_rect, triangle, union, write_png  # noqa: E402

LIGHT = (250, 250, 250)
DARK = (30, 30, 30)


def exclamation(c):
    """An exclamation mark centred on c."""
    return union(capsule(c, c - 22, c, c + 6, 5.0), circle(c, c + 19, 5.5))


def symbol(kind, c):
    if kind == "unacknowledged":
        return exclamation(c)
    if kind == "silenced":
        return union(exclamation(c), capsule(c - 18, c - 18, c + 18, c + 18, 3.0))
    if kind == "acknowledged":
        return union(capsule(c - 18, c + 2, c - 5, c + 15, 5.0), capsule(c - 5, c + 15, c + 19, c - 15, 5.0))
    if kind == "transferred":
        return union(capsule(c - 19, c, c + 8, c, 5.0), triangle([(c + 4, c - 14), (c + 21, c), (c + 4, c + 14)], 1.0))
    if kind == "rectified":
        ring = lambda x, y: abs(circle(c, c, 18)(x, y)) - 3.5  # noqa: E731
        return union(ring, circle(c, c, 6.0))
    if kind == "simulator":
        return polyline([(c - 20, c + 6), (c - 10, c - 12), (c, c + 6), (c + 10, c - 12), (c + 20, c + 6)], 3.5)
    if kind == "mute":
        body = rounded_rect(c - 20, c - 8, c - 10, c + 8, 1.5)
        cone = triangle([(c - 10, c - 8), (c + 4, c - 20), (c + 4, c + 20)], 1.0)
        cone_low = triangle([(c - 10, c - 8), (c + 4, c + 20), (c - 10, c + 8)], 1.0)
        slash = capsule(c - 20, c - 20, c + 20, c + 20, 3.0)
        return union(body, cone, cone_low, slash)
    raise ValueError(kind)


def tile(size, background, kind, ink):
    c = size / 2
    layers = [
        (rounded_rect(1, 1, size - 1, size - 1, 14), background),
        (symbol(kind, c), ink),
    ]
    return size, size, render(size, size, layers)


STATES = [
    ("ActiveUnacknowledged", "unacknowledged"),
    ("ActiveSilenced", "silenced"),
    ("ActiveAcknowedged", "acknowledged"),
    ("ActiveResponsibilityTransfered", "transferred"),
    ("RectifiedUnacknowledged", "rectified"),
]

ALARM_COLOURS = [(230, 0, 0), (230, 100, 0), (130, 0, 0), (160, 0, 160), (255, 120, 120)]
WARNING_COLOURS = [(255, 200, 0), (200, 230, 0), (150, 120, 0), (0, 160, 160), (255, 240, 150)]


def images():
    result = {}
    for (name, kind), alarm, warning in zip(STATES, ALARM_COLOURS, WARNING_COLOURS):
        result[name + ".png"] = lambda kind=kind, colour=alarm: tile(109, colour, kind, LIGHT)
        result["W_" + name + ".png"] = lambda kind=kind, colour=warning: tile(109, colour, kind, DARK)
    result["SimulatorIcon.png"] = lambda: tile(106, (0, 90, 255), "simulator", LIGHT)
    result["MuteIcon.png"] = lambda: tile(106, (0, 200, 80), "mute", LIGHT)
    return result


if __name__ == "__main__":
    for image_name, drawing in images().items():
        write_png(os.path.join(HERE, image_name), *drawing())

#!/usr/bin/env python3
"""Draws the placeholder vessel pictures that the installation may replace with pictures of the real vessel:
for each vessel choice a side view and a plan view for the general setup page (411 x 171) and a plan view, bow
up, under the transducer places of the transducer setup page (431 x 421).

Run from anywhere: python3 Resources/make_vessel_pictures.py
The PNG files are written into vessel_pictures/ beside this script; the build copies them into "images/"
beside the program. The renderer and the PNG writer of make_images.py are used; the shapes are filled polygons.
"""
import os

from make_images import render as supersampled
from make_images import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "vessel_pictures")
HULL = (235, 235, 235, 255)
DECK = (150, 160, 175, 255)
HOUSE = (90, 120, 160, 255)
WATER = (60, 110, 170, 255)

# name: (relative start of the deck house along the hull, relative house length, number of decks,
#        bow sharpness 0..1, platform)
VESSELS = {
    "Cruise": (0.15, 0.70, 4, 0.6, False),
    "Tanker": (0.05, 0.18, 3, 0.3, False),
    "Offshore": (0.62, 0.25, 3, 0.5, False),
    "Platform": (0.30, 0.40, 2, 0.0, True),
    "File+": (0.40, 0.20, 1, 0.5, False),
}


def inside(polygon, x, y):
    hit = False
    n = len(polygon)
    for i in range(n):
        ax, ay = polygon[i]
        bx, by = polygon[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def filled(polygon):
    """A shape for the renderer of make_images.py: negative inside the polygon, positive outside."""
    x0, y0 = min(p[0] for p in polygon), min(p[1] for p in polygon)
    x1, y1 = max(p[0] for p in polygon), max(p[1] for p in polygon)
    return lambda x, y: -1 if x0 <= x <= x1 and y0 <= y <= y1 and inside(polygon, x, y) else 1


def render(width, height, layers):
    """layers: list of (polygon, colour) painted bottom to top on a transparent ground."""
    return supersampled(width, height, [(filled(polygon), colour) for polygon, colour in layers])


def side_view(spec, width=411, height=171):
    start, length, decks, sharp, platform = spec
    x0, x1, deck_y, keel_y = 20, width - 20, 105, 140
    layers = [(rect(0, keel_y - 12, width, height), WATER)]
    if platform:
        for leg in (0.15, 0.45, 0.75):
            lx = x0 + leg * (x1 - x0)
            layers.append((rect(lx, deck_y, lx + 18, height), HULL))
        layers.append((rect(x0, deck_y - 12, x1, deck_y + 8), HULL))
    else:
        bow = x1 - sharp * 60
        layers.append(([(x0, deck_y), (x1, deck_y - 10), (bow, keel_y), (x0 + 15, keel_y)], HULL))
    hx0 = x0 + start * (x1 - x0)
    hx1 = hx0 + length * (x1 - x0)
    for deck in range(decks):
        top = deck_y - 16 * (deck + 1)
        inset = 6 * deck
        layers.append((rect(hx0 + inset, top, hx1 - inset, top + 16), HOUSE if deck % 2 else DECK))
    return width, height, render(width, height, layers)


def plan_view(spec, width, height, bow_up):
    start, length, _decks, sharp, platform = spec
    # Drawn bow to the right along x, then turned when the bow points up.
    along, across = (height, width) if bow_up else (width, height)
    margin = 20 if not bow_up else 25
    x0, x1 = margin, along - margin
    beam = across * (0.45 if not bow_up else 0.36)
    cy = across / 2
    if platform:
        hull = rect(x0 + 40, cy - beam / 2 - 20, x1 - 40, cy + beam / 2 + 20)
    else:
        bow_start = x1 - (0.15 + 0.25 * sharp) * (x1 - x0)
        hull = [(x0, cy - beam / 2), (bow_start, cy - beam / 2), (x1, cy), (bow_start, cy + beam / 2),
                (x0, cy + beam / 2)]
    hx0 = x0 + start * (x1 - x0)
    hx1 = hx0 + length * (x1 - x0)
    house = rect(hx0, cy - beam / 3, hx1, cy + beam / 3)
    deck = rect(x0 + 8, cy - beam / 2 + 8, x0 + 8 + 0.9 * (x1 - x0) * 0.75, cy + beam / 2 - 8)
    layers = [(hull, HULL), (deck if not platform else hull, DECK), (house, HOUSE)]
    if bow_up:
        # x along the hull becomes the height from the bottom; y across becomes x.
        layers = [([(py, along - px) for px, py in poly], colour) for poly, colour in layers]
    return width, height, render(width, height, layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, spec in VESSELS.items():
        pictures = {
            "_side.png": side_view(spec),
            "_plan.png": plan_view(spec, 411, 171, False),
            "_plan_transducersetup.png": plan_view(spec, 431, 421, True),
        }
        for suffix, (width, height, pixels) in pictures.items():
            write_png(os.path.join(OUT, "vessel_" + name + suffix), width, height, pixels)


if __name__ == "__main__":
    main()

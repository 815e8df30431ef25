#!/usr/bin/env python3
"""Draws the image of the runtime pages' transducer selector: a white vessel seen from the side, with its
transducer below the hull.

Run from anywhere: python3 Resources/make_runtime_page_images.py
The PNG file is written beside this script and embedded through runtime_pages.qrc.
The shapes, the supersampling and the PNG writer of make_images.py are used.
"""
import os

from make_images import circle, polygon, render, union, write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def vessel_side():
    width, height = 100, 40
    hull = polygon([(4, 18), (96, 18), (86, 32), (12, 32)])
    house = polygon([(22, 8), (50, 8), (54, 18), (22, 18)])
    mast = polygon([(32, 2), (35, 2), (35, 8), (32, 8)])
    transducer = circle(30, 35, 3)
    white = (255, 255, 255, 255)
    return width, height, render(width, height, [(union(hull, house, mast, transducer), white)])


def main():
    width, height, pixels = vessel_side()
    write_png(os.path.join(HERE, "vessel_side_white2.png"), width, height, pixels)


if __name__ == "__main__":
    main()

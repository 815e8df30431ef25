#!/usr/bin/env python3
"""Draws the images of the system tiles: for each of the eight systems of the installation one image per
look, "_selected_Paired", "_selected_Repeater", "_selected_Disconnected" and "_not_selected_Disconnected".

Run from anywhere: python3 Resources/make_system_tiles.py
The PNG files are written beside this script and embedded through system_tiles.qrc.
Each image is one solid colour of its own, so that a single pixel of a drawn tile tells which image it shows.
"""
import os

from make_images import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 135, 96

SYSTEMS = ["ES SYS 1", "VP1 SYS 2", "VP2 SYS 3", "ES SYS 4", "ES SYS 5", "VP2 SYS 6", "VP1 SYS 7", "VP2 SYS 8"]
LOOKS = ["_selected_Paired", "_selected_Repeater", "_selected_Disconnected", "_not_selected_Disconnected"]


def colour(system, look):
    """Dark enough for the white caption; red and blue tell the system, green tells the look."""
    return (10 + 12 * system, 30 + 40 * look, 120 - 12 * system)


def main():
    files = []
    for s, name in enumerate(SYSTEMS):
        for k, look in enumerate(LOOKS):
            file_name = name + look + ".png"
            pixel = colour(s, k) + (255,)
            write_png(os.path.join(HERE, file_name), WIDTH, HEIGHT, [[pixel] * WIDTH for _ in range(HEIGHT)])
            files.append(file_name)
    with open(os.path.join(HERE, "system_tiles.qrc"), "w", encoding="utf-8") as f:
        f.write("<RCC>\n    <qresource prefix=\"/Resources\">\n")
        for file_name in files:
            f.write("        <file>%s</file>\n" % file_name)
        f.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()

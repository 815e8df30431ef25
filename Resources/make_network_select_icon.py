#!/usr/bin/env python3
"""Draws the window icon of the network-interface chooser: a transducer on white sending three echo arcs
down to a sea-bed line, in the product blue.

Run from anywhere: python3 Resources/make_network_select_icon.py
The JPEG file is written beside this script and embedded through network_select.qrc.
Only the standard library is used: a baseline JPEG writer (YCbCr without subsampling, the standard
quantisation tables at quality 90 and the standard Huffman tables).
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 64
SUPER = 4
BLUE = (20, 70, 150)
WHITE = (255, 255, 255)

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
    21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
    60, 61, 54, 47, 55, 62, 63]

LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
          14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
            47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435"
    "363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798"
    "999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4"
    "f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a26272829"
    "2a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495"
    "969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3"
    "f4f5f6f7f8f9fa"))


def scaled(table, quality):
    factor = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * factor + 50) // 100)) for q in table]


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.data.append(self.acc)
                if self.acc == 0xFF:
                    self.data.append(0)
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count:
            self.write(1, 1)


def magnitude(value):
    length = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << length) - 1
    return length, bits


def dct(block):
    out = []
    for v in range(8):
        for u in range(8):
            s = 0.0
            for y in range(8):
                for x in range(8):
                    s += block[y * 8 + x] * math.cos((2 * x + 1) * u * math.pi / 16) * \
                        math.cos((2 * y + 1) * v * math.pi / 16)
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out.append(0.25 * cu * cv * s)
    return out


def encode_block(bits, block, quant, dc_codes, ac_codes, previous_dc):
    coefficients = dct([p - 128 for p in block])
    q = [int(round(coefficients[ZIGZAG[i]] / quant[i])) for i in range(64)]
    length, value = magnitude(q[0] - previous_dc)
    code, code_length = dc_codes[length]
    bits.write(code, code_length)
    bits.write(value, length)
    run = 0
    for i in range(1, 64):
        if q[i] == 0:
            run += 1
            continue
        while run > 15:
            bits.write(*ac_codes[0xF0])
            run -= 16
        length, value = magnitude(q[i])
        bits.write(*ac_codes[(run << 4) | length])
        bits.write(value, length)
        run = 0
    if run:
        bits.write(*ac_codes[0x00])
    return q[0]


def write_jpeg(path, width, height, pixels, quality=90):
    luma_q, chroma_q = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    planes = [[], [], []]
    for row in pixels:
        for r, g, b in row:
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b)
            planes[1].append(128 - 0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)
    tables = [(luma_q, huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)),
              (chroma_q, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA)),
              (chroma_q, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][(by + y) * width + bx + x] for y in range(8) for x in range(8)]
                quant, dc_codes, ac_codes = tables[c]
                previous[c] = encode_block(bits, block, quant, dc_codes, ac_codes, previous[c])
    bits.flush()

    def segment(marker, body):
        return struct.pack(">HH", marker, len(body) + 2) + body

    def huffman_segment(kind, index, table):
        counts, symbols = table
        return bytes([(kind << 4) | index]) + bytes(counts) + bytes(symbols)

    out = bytearray(b"\xff\xd8")
    out += segment(0xFFE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += segment(0xFFDB, bytes([0]) + bytes(luma_q) + bytes([1]) + bytes(chroma_q))
    out += segment(0xFFC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xFFC4, huffman_segment(0, 0, DC_LUMA) + huffman_segment(1, 0, AC_LUMA)
                   + huffman_segment(0, 1, DC_CHROMA) + huffman_segment(1, 1, AC_CHROMA))
    out += segment(0xFFDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bits.data + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(out)


def coverage(x, y):
    """1 inside the drawing, 0 outside: the transducer, three arcs below it and the sea bed."""
    cx, top = SIZE / 2, 10
    if abs(x - cx) <= 9 and top <= y <= top + 7:
        return 1
    distance = math.hypot(x - cx, y - (top + 7))
    below = y > top + 9 and abs(x - cx) < (y - top) * 0.9
    for radius in (16, 26, 36):
        if below and abs(distance - radius) <= 2.2:
            return 1
    return 1 if 52 <= y <= 56 and 6 <= x <= SIZE - 6 else 0


def icon_pixels():
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = sum(coverage(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER)
                       for sy in range(SUPER) for sx in range(SUPER))
            share = hits / (SUPER * SUPER)
            row.append(tuple(round(w + (b - w) * share) for b, w in zip(BLUE, WHITE)))
        rows.append(row)
    return rows


def main():
    write_jpeg(os.path.join(HERE, "trelvik-no-background.jpg"), SIZE, SIZE, icon_pixels())


if __name__ == "__main__":
    main()

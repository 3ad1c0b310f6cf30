#!/usr/bin/env python3
"""Writes menu_picture.bmp: the 16 x 16, 16-colour picture of the folder menu item (a folder
with a wave across it). Run it again after changing the drawing below."""
import os
import struct

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
COLOURS = {'.': 7, 'K': 8, 'Y': 11, 'B': 4, 'C': 14, 'W': 15}

DRAWING = [
    "................",
    "................",
    ".KKKKK..........",
    "KYYYYYK.........",
    "KYYYYYYKKKKKKKK.",
    "KWWWWWWWWWWWWWK.",
    "KYYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYYK.",
    "KYYBBYYYYBBYYYK.",
    "KYBCCBYYBCCBYYK.",
    "KBCCCCBBCCCCBYK.",
    "KCCCCCCCCCCCCBK.",
    "KCCCCCCCCCCCCCK.",
    "KKKKKKKKKKKKKKK.",
    "................",
    "................",
]


def bitmap_bytes():
    width, height = 16, 16
    row_bytes = width // 2  # two pixels per byte; 8 is already a multiple of 4
    pixels = bytearray()
    for line in reversed(DRAWING):  # a BMP stores its rows bottom-up
        assert len(line) == width
        for left, right in zip(line[0::2], line[1::2]):
            pixels.append((COLOURS[left] << 4) | COLOURS[right])
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, row_bytes * height,
                       2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


if __name__ == '__main__':
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'menu_picture.bmp')
    with open(target, 'wb') as out:
        out.write(bitmap_bytes())

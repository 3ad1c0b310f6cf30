#!/usr/bin/env python3
"""Draws the images of the preference pages' button bars: three 14 x 14 pictures side by side
(new, edit, remove) on magenta, the colour the bars take as transparent. Writes bar_buttons.bmp
(bitmap 104) and bar_buttons_disabled.bmp (bitmap 105, the same in grey) into resources/icons/;
run it again after changing a picture and commit both files."""
import os
import struct
import sys

W, H = 14, 14
MAGENTA = (255, 0, 255)

# One character per pixel: . transparent, k dark outline, w white, g green, y yellow, r red,
# b brown, o orange.
NEW = [
    "..............",
    "..kkkkkkk.....",
    "..kwwwwwkk....",
    "..kwwwwwkwk...",
    "..kwwwwwkkkk..",
    "..kwwwwwwwwk..",
    "..kwwwwwggwk..",
    "..kwwwwwggwk..",
    "..kwwwggggggk.",
    "..kwwwggggggk.",
    "..kwwwwwggwk..",
    "..kwwwwwggwk..",
    "..kkkkkkkkkk..",
    "..............",
]
EDIT = [
    "..............",
    "..........kk..",
    ".........kook.",
    "........kyykk.",
    ".......kyyyk..",
    "......kyyyk...",
    ".....kyyyk....",
    "....kyyyk.....",
    "...kyyyk......",
    "..kbyyk.......",
    "..kbbk........",
    "..kkk.........",
    "..............",
    "..............",
]
REMOVE = [
    "..............",
    "..............",
    "..rr......rr..",
    "..rrr....rrr..",
    "...rrr..rrr...",
    "....rrrrrr....",
    ".....rrrr.....",
    ".....rrrr.....",
    "....rrrrrr....",
    "...rrr..rrr...",
    "..rrr....rrr..",
    "..rr......rr..",
    "..............",
    "..............",
]
COLOURS = {
    "k": (40, 40, 40), "w": (255, 255, 255), "g": (0, 150, 40), "y": (235, 190, 40),
    "r": (200, 30, 30), "b": (120, 80, 40), "o": (230, 120, 60),
}


def grey(colour):
    level = int(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2])
    level = 128 + level // 3  # light, as disabled pictures are
    return (level, level, level)


def write_bmp(path, pictures, disabled):
    width = W * len(pictures)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(H)):
        row = bytearray()
        for picture in pictures:
            for ch in picture[y]:
                colour = MAGENTA if ch == "." else COLOURS[ch]
                if disabled and ch != ".":
                    colour = grey(colour)
                row += bytes((colour[2], colour[1], colour[0]))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    image = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 54))
        out.write(header + image)


def main(out_dir):
    pictures = [NEW, EDIT, REMOVE]
    assert all(len(p) == H and all(len(r) == W for r in p) for p in pictures)
    write_bmp(os.path.join(out_dir, "bar_buttons.bmp"), pictures, False)
    write_bmp(os.path.join(out_dir, "bar_buttons_disabled.bmp"), pictures, True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons"))

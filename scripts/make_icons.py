#!/usr/bin/env python3
"""Draws the program's icons (program icon and the toolbar pairs) and writes them as .ico files.

The pictures are simple shapes rendered with 4x4 supersampling; run it again after changing a
shape and commit the .ico files it writes into resources/icons/."""
import math
import os
import struct
import sys

SS = 4  # supersampling factor per axis


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(self, inside, colour):
        """Paints colour where inside(x, y) holds; coordinates are in 0..1 of the icon."""
        n = self.size
        for y in range(n):
            for x in range(n):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / n, (y + (sy + 0.5) / SS) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (SS * SS))

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a = a / 255 * coverage
        dr, dg, db, da = self.px[y][x]
        da /= 255
        oa = a + da * (1 - a)
        if oa == 0:
            return
        mix = lambda s, d: int(round((s * a + d * da * (1 - a)) / oa))
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), int(round(oa * 255)))

    def ico_image(self):
        n = self.size
        header = struct.pack('<IiiHHIIiiII', 40, n, n * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        rows = []
        for y in reversed(range(n)):
            rows.append(b''.join(struct.pack('BBBB', b, g, r, a) for r, g, b, a in self.px[y]))
        mask_row = b'\x00' * (((n + 31) // 32) * 4)
        return header + b''.join(rows) + mask_row * n


def write_ico(path, canvases):
    entries, images = [], []
    offset = 6 + 16 * len(canvases)
    for c in canvases:
        data = c.ico_image()
        size = c.size if c.size < 256 else 0
        entries.append(struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset))
        images.append(data)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(canvases)) + b''.join(entries) + b''.join(images))


# Shapes -------------------------------------------------------------------------------------
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r1, r2):
    return lambda x, y: r1 * r1 <= (x - cx) ** 2 + (y - cy) ** 2 <= r2 * r2


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def wave(y0, amp, thick):
    return lambda x, y: abs(y - (y0 + amp * math.sin(x * 2 * math.pi * 1.5))) <= thick / 2


def lighten(c, k):
    r, g, b, a = c
    return (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k), a)


# Pictures -----------------------------------------------------------------------------------
SEA = (30, 110, 190, 255)
DEEP = (20, 60, 120, 255)
SAND = (230, 190, 110, 255)
WHITE = (255, 255, 255, 255)
GREY = (90, 90, 100, 255)
RED = (200, 50, 40, 255)
GREEN = (50, 150, 70, 255)


def program_icon(c):
    c.fill(circle(0.5, 0.5, 0.46), DEEP)
    c.fill(lambda x, y: circle(0.5, 0.5, 0.42)(x, y) and y > 0.55, SAND)
    c.fill(lambda x, y: circle(0.5, 0.5, 0.42)(x, y) and y <= 0.55, SEA)
    c.fill(lambda x, y: circle(0.5, 0.5, 0.42)(x, y) and wave(0.5, 0.06, 0.08)(x, y), WHITE)
    c.fill(lambda x, y: circle(0.5, 0.5, 0.42)(x, y) and wave(0.32, 0.05, 0.05)(x, y),
           lighten(SEA, 0.5))


def search_icon(col):
    def draw(c):
        c.fill(ring(0.42, 0.42, 0.2, 0.3), col)
        c.fill(circle(0.42, 0.42, 0.2), lighten(SEA, 0.7))
        c.fill(segment(0.62, 0.62, 0.88, 0.88, 0.13), GREY)
    return draw


def settings_icon(col):
    def draw(c):
        for i, yy in enumerate((0.25, 0.5, 0.75)):
            c.fill(segment(0.12, yy, 0.88, yy, 0.08), GREY)
            kx = (0.35, 0.65, 0.45)[i]
            c.fill(circle(kx, yy, 0.1), col)
    return draw


def bin_icon(col):
    def draw(c):
        body = lambda x, y: 0.3 <= y <= 0.9 and abs(x - 0.5) <= 0.3 - (y - 0.3) * 0.12
        c.fill(body, col)
        for xx in (0.4, 0.5, 0.6):
            c.fill(segment(xx, 0.4, xx, 0.8, 0.04), lighten(col, 0.6))
        c.fill(rect(0.16, 0.2, 0.84, 0.27), GREY)
        c.fill(rect(0.4, 0.12, 0.6, 0.2), GREY)
    return draw


def help_icon(col):
    def draw(c):
        c.fill(circle(0.5, 0.5, 0.42), col)
        q = union(minus(ring(0.5, 0.38, 0.1, 0.19), lambda x, y: x < 0.45 and y > 0.38),
                  segment(0.5, 0.55, 0.5, 0.64, 0.09), circle(0.5, 0.77, 0.055))
        c.fill(q, WHITE)
    return draw


def about_icon(col):
    def draw(c):
        c.fill(circle(0.5, 0.5, 0.42), col)
        c.fill(union(circle(0.5, 0.28, 0.065), segment(0.5, 0.44, 0.5, 0.76, 0.11)), WHITE)
    return draw


def exit_icon(col):
    def draw(c):
        c.fill(minus(rect(0.15, 0.12, 0.6, 0.88), rect(0.22, 0.19, 0.53, 0.81)), GREY)
        c.fill(segment(0.4, 0.5, 0.85, 0.5, 0.1), col)
        c.fill(union(segment(0.85, 0.5, 0.7, 0.35, 0.1), segment(0.85, 0.5, 0.7, 0.65, 0.1)), col)
    return draw


def make(draw, sizes=(16, 32)):
    canvases = []
    for s in sizes:
        c = Canvas(s)
        draw(c)
        canvases.append(c)
    return canvases


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    write_ico(os.path.join(out_dir, 'program.ico'), make(program_icon, (16, 32, 48)))
    toolbar = {'search': (search_icon, SEA), 'settings': (settings_icon, SEA),
               'recycle': (bin_icon, GREEN), 'help': (help_icon, SEA),
               'about': (about_icon, SEA), 'exit': (exit_icon, RED)}
    for name, (maker, col) in toolbar.items():
        write_ico(os.path.join(out_dir, f'{name}.ico'), make(maker(col), (32,)))
        write_ico(os.path.join(out_dir, f'{name}_hot.ico'), make(maker(lighten(col, 0.35)), (32,)))
    write_splash(os.path.join(out_dir, 'splash.bmp'))



def write_splash(path, w=398, h=320):
    """The splash picture: sky, sea with a few waves and a beach, as a 24-bit BMP."""
    rows = []
    for y in reversed(range(h)):
        row = bytearray()
        for x in range(w):
            fx, fy = x / w, y / h
            shore = 0.72 + 0.05 * math.sin(fx * 5)
            if fy > shore:
                col = lighten(SAND, 0.15 * (1 - fy))
            elif fy > 0.38:
                col = lighten(SEA, 0.35 * (shore - fy))
                for k in range(4):
                    yy = 0.45 + k * 0.07 + 0.012 * math.sin(fx * 20 + k * 2)
                    if abs(fy - yy) < 0.006:
                        col = lighten(col, 0.7)
            else:
                col = lighten(DEEP, 0.5 + fy)
            row += bytes((col[2], col[1], col[0]))
        row += b'\x00' * ((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    data = b''.join(rows)
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..',
                                                              'resources', 'icons'))

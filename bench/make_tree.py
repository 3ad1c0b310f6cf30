#!/usr/bin/env python3
"""Writes a reproducible test tree for the benchmarks.

The tree mixes unique files, sets of identical files, files of equal size that differ, files
that agree in their first 8 KB and differ afterwards, a few large files (some identical), and
hard links. The same seed and scale always give the same tree.

usage: make_tree.py DEST [--scale N] [--seed S]
"""
import argparse
import os
import random
import shutil


def chunk(rng, size):
    return rng.randbytes(size)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dest")
    parser.add_argument("--scale", type=int, default=1, help="multiplies the file counts")
    parser.add_argument("--seed", type=int, default=20240601)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if os.path.exists(args.dest):
        shutil.rmtree(args.dest)
    counts = {"unique": 0, "identical": 0, "samesize": 0, "heads": 0, "large": 0, "links": 0}

    def folder(kind, index):
        return os.path.join(args.dest, kind, "d%03d" % (index % 97), "e%02d" % (index % 7))

    for i in range(4000 * args.scale):  # unique files of scattered sizes
        size = int(rng.expovariate(1 / 6000)) + 1
        write(os.path.join(folder("unique", i), "u%06d.raw" % i), chunk(rng, size))
        counts["unique"] += 1
    for s in range(400 * args.scale):  # sets of 2 to 5 identical files
        data = chunk(rng, int(rng.expovariate(1 / 20000)) + 1)
        for c in range(rng.randint(2, 5)):
            write(os.path.join(folder("identical", s * 5 + c), "s%05d_%d.bin" % (s, c)), data)
            counts["identical"] += 1
    for g in range(300 * args.scale):  # equal sizes, different bytes
        size = rng.choice([512, 4096, 10000, 65536])
        for c in range(3):
            write(os.path.join(folder("samesize", g * 3 + c), "z%05d_%d.bin" % (g, c)),
                  chunk(rng, size))
            counts["samesize"] += 1
    for g in range(200 * args.scale):  # equal first 8 KB, different tails
        head = chunk(rng, 8192)
        tail = rng.randint(1, 50000)
        for c in range(3):
            write(os.path.join(folder("heads", g * 3 + c), "h%05d_%d.bin" % (g, c)),
                  head + chunk(rng, tail))
            counts["heads"] += 1
    for g in range(4 * args.scale):  # large files: pairs, one differing late
        data = chunk(rng, 24 << 20)
        write(os.path.join(args.dest, "large", "big%02d_a.bin" % g), data)
        write(os.path.join(args.dest, "large", "big%02d_b.bin" % g), data)
        late = bytearray(data)
        late[-100] ^= 0xFF
        write(os.path.join(args.dest, "large", "big%02d_c.bin" % g), bytes(late))
        counts["large"] += 3
    links = os.path.join(args.dest, "links")
    os.makedirs(links, exist_ok=True)
    for i in range(200 * args.scale):  # hard links of unique files: one file, two names
        source = os.path.join(folder("unique", i), "u%06d.raw" % i)
        os.link(source, os.path.join(links, "l%05d.raw" % i))
        counts["links"] += 1
    print("tree %s: %s" % (args.dest, ", ".join("%s %d" % kv for kv in counts.items())))


if __name__ == "__main__":
    main()

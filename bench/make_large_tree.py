#!/usr/bin/env python3
"""Writes the large-file benchmark tree: groups of files of one size in which two members are
identical and the others differ from them in the first, the middle or the last byte. It shows
what reading a group side by side costs, and how early each tool notices a difference.

usage: make_large_tree.py DEST [--groups N] [--megabytes M] [--seed S]
"""
import argparse
import os
import random
import shutil


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dest")
    parser.add_argument("--groups", type=int, default=8, help="groups of five files")
    parser.add_argument("--megabytes", type=int, default=20, help="about the size of each file")
    parser.add_argument("--seed", type=int, default=20240602)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if os.path.exists(args.dest):
        shutil.rmtree(args.dest)
    os.makedirs(args.dest)
    files = 0
    for g in range(args.groups):
        # Sizes differ by group, and none is a whole number of pages.
        size = (args.megabytes << 20) + g * 40961 + 7
        data = rng.randbytes(size)
        variants = {"a_same": None, "b_same": None, "c_first": 0, "d_middle": size // 2,
                    "e_last": size - 1}
        for name, flip in variants.items():
            content = bytearray(data)
            if flip is not None:
                content[flip] ^= 0xFF
            folder = os.path.join(args.dest, "g%02d" % g)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "%s.bin" % name), "wb") as out:
                out.write(content)
            files += 1
    print("tree %s: %d files in %d groups" % (args.dest, files, args.groups))


if __name__ == "__main__":
    main()

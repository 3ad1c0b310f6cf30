#!/usr/bin/env python3
"""Writes a reproducible folder tree of about a million entries for the disk-usage benchmark.

Four levels of folders (10 x 10 x 10 x 10), each last-level folder holding files of scattered
sizes and names of everyday lengths (Latin and Cyrillic, a few starting with a dot). File contents
are holes (the sizes are set, nothing is written), so the tree takes little room on the disk while
every tool still reads a million entries. The same arguments always give the same tree; a tree
that is already complete is kept.

usage: make_tree.py DEST [--files-per-folder N] [--seed S]
"""
import argparse
import os
import random
import shutil

WORDS = ["report", "IMG", "data", "backup", "notes", "Фото", "invoice", "track", "build",
         "cache", "Документ", "scan", "log", "export", ".config", "page"]
EXTENSIONS = ["txt", "jpg", "dat", "log", "pdf", "tmp", "bin", "docx", "mp3", "json"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dest")
    parser.add_argument("--files-per-folder", type=int, default=99)
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()
    stamp = args.dest.rstrip("/") + ".done"
    wanted = f"{args.files_per_folder} {args.seed}\n"
    if os.path.exists(stamp) and open(stamp).read() == wanted and os.path.isdir(args.dest):
        return
    if os.path.exists(args.dest):
        shutil.rmtree(args.dest)
    if os.path.exists(stamp):
        os.remove(stamp)
    rng = random.Random(args.seed)
    entries = 0
    for a in range(10):
        for b in range(10):
            for c in range(10):
                for d in range(10):
                    folder = os.path.join(args.dest, f"area{a}", f"section_{b:02d}",
                                          f"{rng.choice(WORDS)}-{c}", f"batch {d:03d}")
                    os.makedirs(folder)
                    for i in range(args.files_per_folder):
                        name = f"{rng.choice(WORDS)}_{rng.randrange(10**6):06d}.{rng.choice(EXTENSIONS)}"
                        size = int(rng.expovariate(1 / 40000)) if i % 10 else 0
                        fd = os.open(os.path.join(folder, name), os.O_CREAT | os.O_WRONLY, 0o644)
                        os.ftruncate(fd, size)
                        os.close(fd)
                        entries += 1
    with open(stamp, "w") as out:
        out.write(wanted)


if __name__ == "__main__":
    main()

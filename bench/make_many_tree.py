#!/usr/bin/env python3
"""Writes a tree of many small files for the walk and the mask pass: names and extensions mixed
the way a source tree or a profile folder mixes them, some temporary and backup files among them,
about forty entries per folder. The same seed and count always give the same tree.

usage: make_many_tree.py DEST [--files N] [--seed S]
"""
import argparse
import os
import random
import shutil

EXTENSIONS = [".c", ".h", ".cpp", ".txt", ".html", ".png", ".json", ".py", ".md", ".xml",
              ".TXT", ".Jpg", ".dat", ".log", ".ini", ".so", ".gz", ".js", ".css", ".svg"]
LINT = [".tmp", ".bak", ".old", ".obj", ".chk", ".TMP", ".Bak"]
WORDS = ["alpha", "beta", "gamma", "delta", "report", "image", "notes", "main", "util",
         "config", "index", "readme", "data", "cache", "файл", "отчёт", "Ёлка", "draft"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dest")
    parser.add_argument("--files", type=int, default=1000000)
    parser.add_argument("--seed", type=int, default=20240603)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if os.path.exists(args.dest):
        shutil.rmtree(args.dest)
    per_folder = 40
    written = 0
    folder_index = 0
    while written < args.files:
        # Three levels of folders, so paths have the depth of a real tree.
        folder = os.path.join(args.dest, "p%02d" % (folder_index % 50),
                              "q%03d" % (folder_index // 50 % 500), "r%05d" % folder_index)
        os.makedirs(folder, exist_ok=True)
        for i in range(min(per_folder, args.files - written)):
            roll = rng.random()
            name = "%s_%d" % (rng.choice(WORDS), rng.randint(0, 99999))
            if roll < 0.03:
                name += rng.choice(LINT)
            elif roll < 0.05:
                name = "~" + name + rng.choice(EXTENSIONS)
            elif roll < 0.12:
                pass  # no extension
            else:
                name += rng.choice(EXTENSIONS)
            path = os.path.join(folder, name)
            if os.path.exists(path):
                continue
            with open(path, "wb") as out:
                if roll > 0.5:
                    out.write(b"x" * rng.randint(1, 64))
            written += 1
        folder_index += 1
    print("tree %s: %d files in %d folders" % (args.dest, written, folder_index))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Reads the report of a duplicate finder and prints its sets in one canonical form (paths of a
set sorted, sets sorted, a blank line after each), so that the reports of different tools can be
compared byte for byte.

usage: duplicate_sets.py FORMAT REPORT
FORMAT: tidewrack (tidewrack-scan --format tsv), fdupes (jdupes, fdupes, rmlint -o fdupes),
        duff (duff's default cluster headers), rdfind (rdfind's results file)
"""
import collections
import sys


def tidewrack(lines):
    sets = collections.defaultdict(list)
    for line in lines:
        fields = line.split("\t")
        if fields[0] == "duplicates" and len(fields) >= 5:
            sets[(fields[2], fields[4])].append(fields[1])
    return list(sets.values())


def separated(lines, is_separator):
    sets, current = [], []
    for line in lines:
        if is_separator(line):
            if current:
                sets.append(current)
            current = []
        else:
            current.append(line)
    if current:
        sets.append(current)
    return sets


def rdfind(lines):
    sets = collections.defaultdict(list)
    for line in lines:
        if line.startswith("#") or not line.strip():
            continue
        fields = line.split(" ", 7)
        sets[abs(int(fields[1]))].append(fields[7])
    return list(sets.values())


def main():
    kind, report = sys.argv[1], sys.argv[2]
    with open(report, encoding="utf-8", errors="surrogateescape") as source:
        lines = source.read().splitlines()
    if kind == "tidewrack":
        sets = tidewrack(lines)
    elif kind == "fdupes":
        sets = separated(lines, lambda line: line == "")
    elif kind == "duff":
        sets = separated(lines, lambda line: " files in cluster " in line)
    elif kind == "rdfind":
        sets = rdfind(lines)
    else:
        sys.exit("unknown format " + kind)
    out = sys.stdout
    for paths in sorted(sorted(s) for s in sets if len(s) >= 2):
        out.write("\n".join(paths) + "\n\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The engine's benchmarks, every figure measured side by side in one run so that a busy machine
shifts them alike.

Duplicates: tidewrack-scan --duplicates against jdupes, rdfind, rmlint, fdupes and duff, with
options that ask all of them the same question (identical contents, empty files and second
names of one file left out, links not followed), on three tree shapes:
  gen    the generator's mixed tree (make_tree.py)
  real   a copy of real files (by default /usr/share)
  large  large files in groups of one size differing in the first, middle or last byte
For each: the median wall time of the warm runs and the ratio to each peer, processor time,
bytes read (rchar), peak memory, one cold run each (caches dropped; root only), and a check that
every tool found the same sets.

Passes: the walk (tidewrack-scan, no pass) and the mask pass against find listing the same tree
of many small files, with peak memory per file; and 100,000 identical tiny files against
100,000 different ones.

With --before PATH, an earlier build of tidewrack-scan runs beside the current one in every
table (row "before"), so that a change is measured against the same load as the peers.

usage: run_bench.py --scan PATH [--before PATH] [--work DIR] [--scale N] [--real DIR] [--many N]
                    [--runs N] [--no-cold] [--only gen,real,large,passes,tiny]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Tidewrack's own settings for the comparison: no safe mode (the peers have none), no folder
# excluded.
SCAN_INI = "[General]\nFirstTime=0\nSafeMode=0\n"


def peers(tree, out):
    """(name, format of the report, command, file the report ends up in)."""
    rd = os.path.join(out, "rdfind.txt")
    rm = os.path.join(out, "rmlint.txt")
    return [
        ("jdupes", "fdupes", ["jdupes", "-r", "-q", tree], None),
        ("rdfind", "rdfind", ["rdfind", "-ignoreempty", "true", "-removeidentinode", "true",
                              "-followsymlinks", "false", "-makeresultsfile", "true",
                              "-dryrun", "true", "-outputname", rd, tree], rd),
        ("rmlint", "fdupes", ["rmlint", "-L", "-T", "df", "--no-progress",
                              "-o", "fdupes:" + rm, tree], rm),
        ("fdupes", "fdupes", ["fdupes", "-r", "-n", "-q", tree], None),
        ("duff", "duff", ["duff", "-r", "-p", "-z", tree], None),
    ]


def measure(command, report, cwd):
    result = subprocess.run([sys.executable, os.path.join(HERE, "measure.py"), report,
                             "--cwd", cwd, "--"] + command,
                            capture_output=True, text=True, check=True)
    return json.loads(result.stdout)


def drop_caches():
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as control:
        control.write("3\n")


def canonical_sets(kind, report):
    return subprocess.run([sys.executable, os.path.join(HERE, "duplicate_sets.py"), kind, report],
                          capture_output=True, check=True).stdout


def make_trees(args):
    trees = {}
    work = args.work
    os.makedirs(work, exist_ok=True)
    wanted = args.only
    if "gen" in wanted:
        trees["gen"] = os.path.join(work, "gen-%d" % args.scale)
        if not os.path.isdir(trees["gen"]):
            subprocess.run([sys.executable, os.path.join(HERE, "make_tree.py"), trees["gen"],
                            "--scale", str(args.scale)], check=True)
    if "real" in wanted:
        trees["real"] = os.path.join(work, "real")
        if not os.path.isdir(trees["real"]):
            subprocess.run(["cp", "-a", args.real, trees["real"]], check=True)
    if "large" in wanted:
        trees["large"] = os.path.join(work, "large")
        if not os.path.isdir(trees["large"]):
            subprocess.run([sys.executable, os.path.join(HERE, "make_large_tree.py"),
                            trees["large"]], check=True)
    return trees


def tree_size(tree):
    """Files and bytes of plain files below `tree`, links not followed."""
    files = size = 0
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                files += 1
                size += os.path.getsize(path)
    return files, size


def bench_duplicates(args, trees, out):
    ini = os.path.join(out, "bench.ini")
    with open(ini, "w") as settings:
        settings.write(SCAN_INI)
    cold = args.cold
    rows = []
    for shape, tree in trees.items():
        tools = [("tidewrack", "tidewrack",
                  [args.scan, "--duplicates", "--ini", ini, tree], None)]
        if args.before:
            tools.append(("before", "tidewrack",
                          [args.before, "--duplicates", "--ini", ini, tree], None))
        tools += peers(tree, out)
        runs = {name: [] for name, _, _, _ in tools}
        sets = {}
        # The first round warms the cache and gives the reports whose sets are compared.
        for name, kind, command, report in tools:
            stdout = os.path.join(out, name + ".out")
            measure(command, stdout, out)
            sets[name] = canonical_sets(kind, report or stdout)
        for _ in range(args.runs):
            for name, _, command, _ in tools:
                runs[name].append(measure(command, os.path.join(out, name + ".out"), out))
        colds = {}
        if cold:
            for name, _, command, _ in tools:
                drop_caches()
                colds[name] = measure(command, os.path.join(out, name + ".out"), out)
        size = tree_size(tree)
        for name, _, _, _ in tools:
            rows.append({
                "tree": shape, "tool": name, "size": size,
                "wall": statistics.median(r["wall"] for r in runs[name]),
                "cpu": statistics.median(r["cpu"] for r in runs[name]),
                "read": runs[name][-1]["read"],
                "peak_kb": max(r["peak_kb"] for r in runs[name]),
                "cold": colds[name]["wall"] if name in colds else None,
                "sets": sets[name].count(b"\n\n"),
                "same": sets[name] == sets["tidewrack"],
            })
    return rows


def print_duplicates(rows):
    print("\nDuplicates (warm: median of the runs; ratio = tidewrack / tool, below 1 is faster)")
    header = "%-6s %-10s %8s %6s %8s %9s %8s %8s %6s %6s %s"
    print(header % ("tree", "tool", "warm s", "ratio", "cpu s", "read MB", "peak MB",
                    "cold s", "ratio", "sets", "same"))
    for shape in dict.fromkeys(r["tree"] for r in rows):
        files, size = next(r["size"] for r in rows if r["tree"] == shape)
        print("%-6s %d files, %.1f MB" % (shape, files, size / 1e6))
        ours = next(r for r in rows if r["tree"] == shape and r["tool"] == "tidewrack")
        for r in (r for r in rows if r["tree"] == shape):
            cold = "%8.2f" % r["cold"] if r["cold"] is not None else "%8s" % "-"
            cold_ratio = ("%6.2f" % (ours["cold"] / r["cold"])
                          if r["cold"] and ours["cold"] is not None else "%6s" % "-")
            print("%-6s %-10s %8.3f %6.2f %8.3f %9.1f %8.1f %s %s %6d %s" % (
                shape, r["tool"], r["wall"], ours["wall"] / r["wall"], r["cpu"],
                r["read"] / 1e6, r["peak_kb"] / 1024, cold, cold_ratio, r["sets"],
                "yes" if r["same"] else "NO"))
        others = [r for r in rows
                  if r["tree"] == shape and r["tool"] not in ("tidewrack", "before")]
        fastest = min(others, key=lambda r: r["wall"])
        least = min(others, key=lambda r: r["read"])
        line = "%-6s against the fastest peer (%s): %.2f warm" % (
            shape, fastest["tool"], ours["wall"] / fastest["wall"])
        if ours["cold"] is not None:
            fastest_cold = min(others, key=lambda r: r["cold"])
            line += ", %.2f cold (%s)" % (ours["cold"] / fastest_cold["cold"],
                                          fastest_cold["tool"])
        line += "; bytes read %.2f of the least (%s)" % (ours["read"] / max(least["read"], 1),
                                                        least["tool"])
        print(line)


def bench_passes(args, out):
    tree = os.path.join(args.work, "many-%d" % args.many)
    if not os.path.isdir(tree):
        subprocess.run([sys.executable, os.path.join(HERE, "make_many_tree.py"), tree,
                        "--files", str(args.many)], check=True)
    tools = [("find", ["find", tree, "-printf", "%s %T@ %p\n"]),
             ("walk", [args.scan, tree]),
             ("mask", [args.scan, "--mask", tree])]
    if args.before:
        tools += [("walk before", [args.before, tree]),
                  ("mask before", [args.before, "--mask", tree])]
    runs = {name: [] for name, _ in tools}
    for name, command in tools:
        measure(command, os.path.join(out, name + ".out"), out)
    for _ in range(args.runs):
        for name, command in tools:
            runs[name].append(measure(command, os.path.join(out, name + ".out"), out))
    with open(os.path.join(out, "walk.out")) as report:
        files = int(report.read().split("total\t")[-1])
    find = statistics.median(r["wall"] for r in runs["find"])
    print("\nPasses on %d files (%s)" % (files, tree))
    print("%-22s %8s %8s %8s %10s" % ("", "wall s", "/ find", "cpu s", "B / file"))
    for name, _ in tools:
        wall = statistics.median(r["wall"] for r in runs[name])
        cpu = statistics.median(r["cpu"] for r in runs[name])
        peak = max(r["peak_kb"] for r in runs[name]) * 1024
        print("%-22s %8.3f %8.2f %8.3f %10.1f" % (
            {"find": "find -printf", "walk": "tidewrack-scan walk",
             "mask": "tidewrack-scan --mask", "walk before": "before: walk",
             "mask before": "before: --mask"}[name], wall, wall / find, cpu, peak / files))


def bench_tiny(args, out):
    print("\n100,000 tiny files, --duplicates (median of the runs)")
    for kind in ("identical", "different"):
        tree = os.path.join(args.work, "tiny-" + kind)
        if not os.path.isdir(tree):
            for folder in range(100):
                os.makedirs(os.path.join(tree, "d%02d" % folder))
                for index in range(1000):
                    content = b"x" if kind == "identical" else b"%06d" % (folder * 1000 + index)
                    with open(os.path.join(tree, "d%02d" % folder, "f%04d" % index), "wb") as f:
                        f.write(content)
        builds = [("", args.scan)] + ([(" before", args.before)] if args.before else [])
        for label, scan in builds:
            command = [scan, "--duplicates", tree]
            measure(command, os.path.join(out, "tiny.out"), out)
            runs = [measure(command, os.path.join(out, "tiny.out"), out)
                    for _ in range(args.runs)]
            print("%-17s %8.3f s wall %8.3f s cpu" % (
                kind + label, statistics.median(r["wall"] for r in runs),
                statistics.median(r["cpu"] for r in runs)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scan", required=True)
    parser.add_argument("--before", help="an earlier tidewrack-scan to run beside it")
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "tidewrack-bench"))
    parser.add_argument("--scale", type=int, default=10)
    parser.add_argument("--real", default="/usr/share")
    parser.add_argument("--many", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--no-cold", dest="cold", action="store_false")
    parser.add_argument("--only", default="gen,real,large,passes,tiny")
    args = parser.parse_args()
    args.only = args.only.split(",")
    args.scan = os.path.abspath(args.scan)
    if args.before:
        args.before = os.path.abspath(args.before)
    if args.cold and os.geteuid() != 0:
        print("not root: no cold runs (the caches can only be dropped as root)")
        args.cold = False
    out = tempfile.mkdtemp()
    try:
        trees = make_trees(args)
        if trees:
            print_duplicates(bench_duplicates(args, trees, out))
        if "passes" in args.only:
            bench_passes(args, out)
        if "tiny" in args.only:
            bench_tiny(args, out)
    finally:
        shutil.rmtree(out)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs one command and prints what it cost, as one JSON object: wall seconds, processor seconds
(user and system), bytes read through read calls (rchar of /proc/PID/io), peak resident memory.
A waited-for child's counters are added to its parent's, so they are read here around the run.
The peak memory comes from GNU time, whose small process is the one that forks the command: a
fork of this interpreter would count the interpreter's own pages as the command's.

usage: measure.py OUTPUT_FILE [--cwd DIR] -- COMMAND...
"""
import json
import os
import resource
import subprocess
import sys
import tempfile
import time


def rchar():
    with open("/proc/self/io") as io:
        for line in io:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    return 0


def main():
    args = sys.argv[1:]
    output = args.pop(0)
    cwd = None
    if args and args[0] == "--cwd":
        cwd = args[1]
        args = args[2:]
    if args and args[0] == "--":
        args = args[1:]
    peak = tempfile.NamedTemporaryFile(mode="r", suffix=".peak")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    read_before = rchar()
    with open(output, "wb") as sink:
        start = time.monotonic()
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + args,
                                stdout=sink, stderr=subprocess.DEVNULL, cwd=cwd).returncode
        wall = time.monotonic() - start
    read_after = rchar()
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    peak_kb = int(peak.read().split()[-1])
    print(json.dumps({
        "status": status,
        "wall": wall,
        "cpu": (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime),
        "read": read_after - read_before,
        "peak_kb": peak_kb,
    }))


if __name__ == "__main__":
    main()

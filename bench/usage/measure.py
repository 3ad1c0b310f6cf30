#!/usr/bin/env python3
"""Runs each of several commands in turn, round after round, with their output thrown away, so
that a busy machine slows them all alike. Prints per command one line:
"LABEL BEST_SECONDS BEST_CPU_SECONDS PEAK_BYTES" (wall time, user + system time, peak resident
memory). GNU time starts each command: a child forked from this Python process would count
Python's own memory as its peak.

usage: measure.py ROUNDS LABEL=COMMAND [LABEL=COMMAND...]   (each COMMAND a shell-quoted line)
"""
import shlex
import subprocess
import sys
import tempfile


def run_once(command):
    with tempfile.NamedTemporaryFile("r") as figures:
        code = subprocess.call(["/usr/bin/time", "-f", "%e %U %S %M", "-o", figures.name] +
                               command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if code != 0:
            sys.exit(f"{command[0]} exited with {code}")
        wall, user, system, peak_kb = figures.read().split()[-4:]
    return float(wall), float(user) + float(system), int(peak_kb) * 1024


def main():
    rounds = int(sys.argv[1])
    commands = []
    for spec in sys.argv[2:]:
        label, _, line = spec.partition("=")
        commands.append((label, shlex.split(line)))
    best = {label: [float("inf"), float("inf"), 0] for label, _ in commands}
    for _ in range(rounds):
        for label, command in commands:
            wall, cpu, peak = run_once(command)
            figures = best[label]
            figures[0] = min(figures[0], wall)
            figures[1] = min(figures[1], cpu)
            figures[2] = max(figures[2], peak)
    for label, _ in commands:
        wall, cpu, peak = best[label]
        print(f"{label} {wall:.4f} {cpu:.4f} {peak}")


if __name__ == "__main__":
    main()

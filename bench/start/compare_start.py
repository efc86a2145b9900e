#!/usr/bin/env python3
"""Cold-start figures side by side: runs each command in turn, round after round (so a busy
machine weighs on all of them alike), and prints the median wall time of each.

  bench/start/compare_start.py [--rounds N] NAME=COMMAND ...

A command's {fresh} becomes a new empty folder for each run (made before the clock starts,
removed after it stops), so a first run on a fresh data folder is timed like any other;
{fresh:PARENT} makes it inside PARENT (the disk under test rather than TMPDIR).

Example (from a Release build folder):
  compare_start.py bare=bench/start/bare_sdl_start \\
      game="./hubline --headless --frames 1 --screenshot 0:/tmp/f.png --data-dir /tmp/hubline-bench" \\
      first="./hubline --headless --frames 1 --screenshot 0:/tmp/f.png --data-dir {fresh:.}"
"""
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRESH = re.compile(r"\{fresh(?::([^}]*))?\}")


def prepare(cmd):
    """The command's arguments with each {fresh} made into a new folder, and those folders."""
    made = []

    def folder(match):
        made.append(tempfile.mkdtemp(prefix="start-fresh-", dir=match.group(1) or None))
        return made[-1]

    return [FRESH.sub(folder, arg) for arg in shlex.split(cmd)], made


def run(cmd, check):
    args, made = prepare(cmd)
    try:
        begin = time.perf_counter()
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=check)
        return time.perf_counter() - begin
    finally:
        for folder in made:
            shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    rounds = 30
    if len(argv) > 2 and argv[1] == "--rounds":
        rounds = int(argv[2])
        argv = argv[2:]
    commands = [a.split("=", 1) for a in argv[1:]]
    if not commands or any(len(c) != 2 for c in commands):
        print(__doc__)
        return 2
    times = {name: [] for name, _ in commands}
    for name, cmd in commands:  # one warm-up each: the page cache, not the disk
        run(cmd, check=False)
    for _ in range(rounds):
        for name, cmd in commands:
            times[name].append(run(cmd, check=True))
    first = statistics.median(times[commands[0][0]])
    for name, _ in commands:
        m = statistics.median(times[name])
        low, high = min(times[name]), max(times[name])
        print(f"{name:24s} median {m * 1000:7.1f} ms  ({m / first:4.1f} x {commands[0][0]})"
              f"  range {low * 1000:.1f}-{high * 1000:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

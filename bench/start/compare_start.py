#!/usr/bin/env python3
"""Cold-start figures side by side: runs each command in turn, round after round (so a busy
machine weighs on all of them alike), and prints the median wall time of each.

  bench/start/compare_start.py [--rounds N] NAME=COMMAND ...

Example (from a Release build folder):
  compare_start.py bare=bench/start/bare_sdl_start \\
      game="./hubline --headless --frames 1 --screenshot 0:/tmp/f.png --data-dir /tmp/hubline-bench"
"""
import shlex
import statistics
import subprocess
import sys
import time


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
        subprocess.run(shlex.split(cmd), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(rounds):
        for name, cmd in commands:
            begin = time.perf_counter()
            subprocess.run(shlex.split(cmd), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=True)
            times[name].append(time.perf_counter() - begin)
    first = statistics.median(times[commands[0][0]])
    for name, _ in commands:
        m = statistics.median(times[name])
        print(f"{name:24s} median {m * 1000:7.1f} ms  ({m / first:4.1f} x {commands[0][0]})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

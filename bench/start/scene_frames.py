#!/usr/bin/env python3
"""The first frame of a run that ends in a given scene, found from the run's --report, so the
start can be timed up to that scene with compare_start.py.

  bench/start/scene_frames.py HUBLINE SCENE [EXTRA OPTIONS...]

Prints the smallest N for which `HUBLINE --frames N --report R EXTRA...` exits in the scene of
build index SCENE (1 the loading scene, 2 the menu). Example (from a Release build folder):

  n=$(scene_frames.py ./hubline 2 --headless --data-dir /tmp/hubline-bench)
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy compare_start.py bare=bench/start/bare_sdl_start \\
      loading="./hubline --frames 1 --data-dir /tmp/hubline-bench" \\
      menu="./hubline --headless --frames $n --data-dir /tmp/hubline-bench"
"""
import json
import os
import subprocess
import sys
import tempfile


def scene_after(hubline, frames, extra):
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        subprocess.run([hubline, "--frames", str(frames), "--report", report, *extra],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(report) as f:
            return json.load(f)["scene"]


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    hubline, scene, extra = argv[1], int(argv[2]), argv[3:]
    low, high = 1, 1
    while scene_after(hubline, high, extra) < scene:  # the scenes come in build order
        low, high = high + 1, high * 2
        if high > 100000:
            print(f"scene {scene} never reached", file=sys.stderr)
            return 1
    while low < high:
        mid = (low + high) // 2
        if scene_after(hubline, mid, extra) >= scene:
            high = mid
        else:
            low = mid + 1
    print(low)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

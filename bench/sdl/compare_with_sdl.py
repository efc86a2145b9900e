#!/usr/bin/env python3
"""Runs our software drawing and SDL's software renderer side by side and prints ours/SDL's.

Each round runs, one after the other: sdl_sprites_bench (one recorded fight frame and one menu
frame, replayed onto our canvas and onto SDL's renderer: drawing only), battle_bench's
BM_FightFrameSoftwareDraw/200 and menu_frame_bench (whole frames as the game steps them,
simulation included). Rounds alternate so that load from other work falls on both sides alike;
the medians over the rounds are printed with the ratios, and the machine load of each round.
Usage: compare_with_sdl.py [--build BUILD_DIR] [--rounds N] [--cpus LIST] [--draw-threads N]
A Release build (BUILD_TYPE=Release) measures what a player gets. Our canvas shares its pixel work
among a few threads unless HUBLINE_DRAW_THREADS (or --draw-threads) is 1; SDL's draws on one.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run(command, cpus):
    """Medians in ms by benchmark name (aggregates where the bench makes them)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        full = (["taskset", "-c", cpus] if cpus else []) + command + [
            f"--benchmark_out={out.name}",
            "--benchmark_out_format=json",
        ]
        subprocess.run(full, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = json.load(open(out.name))
    times = {}
    for b in report["benchmarks"]:
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        times[b["run_name"]] = b["real_time"] * UNIT_MS[b["time_unit"]]
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "../../build"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--cpus", default="", help="taskset CPU list, e.g. 2 or 2-3")
    parser.add_argument("--draw-threads", default="",
                        help="our canvas's drawing threads (HUBLINE_DRAW_THREADS); 1 for one")
    args = parser.parse_args()
    if args.draw_threads:
        os.environ["HUBLINE_DRAW_THREADS"] = args.draw_threads
    threads = os.environ.get("HUBLINE_DRAW_THREADS", "default: up to 4")
    print(f"our drawing threads: {threads}", file=sys.stderr)
    bench = os.path.join(args.build, "bench")
    commands = [
        [os.path.join(bench, "sdl", "sdl_sprites_bench")],
        [os.path.join(bench, "battle", "battle_bench"),
         "--benchmark_filter=BM_FightFrameSoftwareDraw/200"],
        [os.path.join(bench, "menu", "menu_frame_bench")],
    ]
    samples = {}
    for r in range(args.rounds):
        load = os.getloadavg()[0]
        for command in commands:
            for name, ms in run(command, args.cpus).items():
                samples.setdefault(name, []).append(ms)
        print(f"round {r + 1}/{args.rounds} done, load {load:.1f}", file=sys.stderr)

    def median(prefix):
        found = [v for k, v in samples.items() if k.startswith(prefix)]
        return statistics.median(found[0]) if found else float("nan")

    fight_ours, fight_sdl = median("BM_FightSprites_Ours"), median("BM_FightSprites_Sdl")
    menu_ours, menu_sdl = median("BM_MenuSprites_Ours"), median("BM_MenuSprites_Sdl")
    fight_frame = median("BM_FightFrameSoftwareDraw/200")
    menu_frame = median("BM_MenuFrameSoftware1080x1920/drawn:1")
    menu_idle = median("BM_MenuFrameSoftware1080x1920/drawn:0")
    print(f"{'1080x1920, ms (median of ' + str(args.rounds) + ')':44} {'ours':>8} {'SDL':>8} {'ours/SDL':>9}")
    rows = [
        ("fight sprites, drawing only", fight_ours, fight_sdl),
        ("fight frame (BM_FightFrameSoftwareDraw/200)", fight_frame, fight_sdl),
        ("menu sprites, drawing only", menu_ours, menu_sdl),
        ("menu frame, drawn (menu_frame_bench)", menu_frame, menu_sdl),
        ("menu frame, drawn less not drawn", menu_frame - menu_idle, menu_sdl),
    ]
    for label, ours, sdl in rows:
        print(f"{label:44} {ours:8.3f} {sdl:8.3f} {ours / sdl:9.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

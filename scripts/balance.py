#!/usr/bin/env python3
"""Balance table: plays the six worlds through the game's own options and prints what happened.

Two parts, both driven by the autoplayer (--autoplay SEED), which plays as a person would:

  progression  the whole game from a fresh save folder (--autoplay S --headless --frames N) for
               every seed: battles and wins per world, read from the analytics lines that the game
               writes to reports.log in its save folder. While a run goes on, the save folder is
               copied when the player first starts a battle of each world: that is what a
               progressing player holds on arriving there.
  worlds       one battle of each world per seed (--battle W --until-level-end --report FILE),
               once from a fresh save folder (level-1 troops, nothing bought) and once from the
               progressed save of the same seed: win rate, game time, kills, fence left and the
               share of time the manned outposts had essence to shoot ("armed").

At most --jobs games run at once (default 6: the machine is shared). Every run gets its own
folder under one temporary folder, removed at the end unless --keep is given.

  scripts/balance.py --build build --seeds 10
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORLDS = 6
SAVE_FILES_SKIPPED = {"reports.log", "services.log"}


def wave_counts(content):
    with open(os.path.join(content, "battle", "waves.json")) as f:
        worlds = json.load(f)["worlds"]
    return [len(w["waves"]) for w in worlds]


def read_reports(path):
    """The analytics lines of a save folder's reports.log (a line cut short by a running game is
    skipped)."""
    lines = []
    try:
        with open(path) as f:
            for line in f:
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                if entry.get("service") == "analytics":
                    lines.append(entry)
    except OSError:
        pass
    return lines


def battles_by_world(entries, waves):
    """Per world index: battles started, battles won, and the index of the battle (counted over
    the whole run) in which the world was first won."""
    started = [0] * WORLDS
    won = [0] * WORLDS
    passed_at = [None] * WORLDS
    battle = 0
    for e in entries:
        w = int(e.get("world", 0)) - 1
        n = int(e.get("wave", 0))
        if not 0 <= w < WORLDS:
            continue
        if e["event"] == "progression_start" and n == 1:
            started[w] += 1
            battle += 1
        elif e["event"] == "progression_complete" and n == waves[w % len(waves)]:
            won[w] += 1
            if passed_at[w] is None:
                passed_at[w] = battle
    return started, won, passed_at


def copy_saves(src, dst):
    os.makedirs(dst, exist_ok=True)
    for name in os.listdir(src):
        if name in SAVE_FILES_SKIPPED or name.endswith(".tmp"):
            continue
        try:
            shutil.copy2(os.path.join(src, name), os.path.join(dst, name))
        except OSError:
            pass  # replaced while copying; the next poll copies nothing for this world again


def run_progression(game, seed, frames, work):
    """The whole game from a fresh folder; returns the analytics lines, the wall-clock share of
    the run at which each world was first won, and the folder of the save snapshots."""
    data = os.path.join(work, f"progress-{seed}")
    snaps = os.path.join(work, f"snap-{seed}")
    os.makedirs(data)
    log = open(os.path.join(work, f"progress-{seed}.log"), "w")
    start = time.monotonic()
    proc = subprocess.Popen(
        [game, "--headless", "--autoplay", str(seed), "--seed", str(seed), "--frames", str(frames),
         "--data-dir", data], stdout=log, stderr=subprocess.STDOUT)
    reports = os.path.join(data, "reports.log")
    snapped = set()
    seen_at = {}  # world index -> seconds into the run when its first battle started
    while True:
        done = proc.poll() is not None
        for e in read_reports(reports):
            if e["event"] != "progression_start" or e.get("wave") != "1":
                continue
            w = int(e["world"]) - 1
            if w in snapped:
                continue
            # The saves change at a battle's end and in the menu; during the battle that has
            # just started they hold what the player brought to it.
            copy_saves(data, os.path.join(snaps, str(w)))
            snapped.add(w)
            seen_at[w] = time.monotonic() - start
        if done:
            break
        time.sleep(0.02)
    total = time.monotonic() - start
    log.close()
    return read_reports(reports), {w: t / total for w, t in seen_at.items()}, snaps


def run_battle(game, world, seed, saves, frames, work, kind):
    data = os.path.join(work, f"{kind}-w{world}-s{seed}")
    if saves:
        copy_saves(saves, data)
    else:
        os.makedirs(data)
    report = data + ".json"
    with open(data + ".log", "w") as log:
        subprocess.run(
            [game, "--headless", "--battle", str(world), "--autoplay", str(seed), "--seed",
             str(seed), "--until-level-end", "--frames", str(frames), "--report", report,
             "--data-dir", data], stdout=log, stderr=subprocess.STDOUT)
    try:
        with open(report) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def mean(values):
    return statistics.mean(values) if values else float("nan")


def ease(reports):
    """How far fresh troops get: the share of waves cleared plus the share of fence left."""
    done = [r for r in reports if r and r["waves"] > 0 and r["fence_max"] > 0]
    cleared = [(r["waves"] if r["result"] == "won" else r["wave"] - 1) / r["waves"] for r in done]
    return mean(cleared) + mean([r["fence"] / r["fence_max"] for r in done])


def world_row(world, kind, reports):
    done = [r for r in reports if r]
    wins = sum(1 for r in done if r["result"] == "won")
    fence = [100.0 * r["fence"] / r["fence_max"] for r in done if r["fence_max"] > 0]
    cells = [
        f"{world:>5}", f"{kind:<10}", f"{wins:>3}/{len(reports):<3}",
        f"{mean([r['wave'] for r in done]):6.1f}/{done[0]['waves'] if done else 0:<2}",
        f"{mean([r['game_time'] for r in done]):7.0f}", f"{mean([r['kills'] for r in done]):6.0f}",
        f"{mean(fence):6.0f}%", f"{100 * mean([r.get('armed', 0) for r in done]):6.0f}%",
        f"{mean([r['shop_coins'] for r in done]):5.0f}"]
    return "  ".join(cells)


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder")
    ap.add_argument("--seeds", type=int, default=10, help="seeds 1..N")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6, help="games at once (at most 6)")
    ap.add_argument("--frames", type=int, default=400000, help="frame budget of a whole game")
    ap.add_argument("--battle-frames", type=int, default=60 * 60 * 40,
                    help="frame budget of one battle")
    ap.add_argument("--max-battles", type=int, default=8,
                    help="most battles a world may take in the progression")
    ap.add_argument("--skip-worlds", action="store_true", help="only the progression")
    ap.add_argument("--keep", action="store_true", help="keep the run folders")
    args = ap.parse_args()
    jobs = max(1, min(args.jobs, 6))
    game = os.path.join(args.build, "hubline")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first")
    waves = wave_counts(os.path.join(ROOT, "content"))
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))
    work = tempfile.mkdtemp(prefix="hubline-balance-")
    try:
        t0 = time.monotonic()
        with ThreadPoolExecutor(jobs) as pool:
            progress = dict(zip(seeds, pool.map(
                lambda s: run_progression(game, s, args.frames, work), seeds)))

        print(f"Progression: --autoplay S from a fresh folder, {args.frames} frames, seeds "
              f"{seeds[0]}-{seeds[-1]}")
        print("battles per world (wins in brackets); ~frames: about when world 5 was passed, "
              "from the run's wall clock")
        print("seed  " + "  ".join(f"   w{w}  " for w in range(WORLDS)) + "  passed  ~frames")
        failures = []
        per_world = [[] for _ in range(WORLDS)]
        for s in seeds:
            entries, seen, _ = progress[s]
            started, won, passed_at = battles_by_world(entries, waves)
            passed = sum(1 for w in range(WORLDS) if won[w] > 0)
            cells = []
            for w in range(WORLDS):
                cells.append(f"{started[w]:>3} ({won[w]})" if started[w] else "   -   ")
                if won[w]:
                    per_world[w].append(started[w])
                if won[w] == 0 or started[w] > args.max_battles:
                    failures.append((s, w))
            # The last world was passed before the run's end: the share of wall time at the
            # start of the battle after it (or the end) gives a rough frame count.
            approx = ""
            if won[WORLDS - 1]:
                share = seen.get(WORLDS, None)
                approx = f"~{int(share * args.frames)}" if share else "<end"
            print(f"{s:>4}  " + "  ".join(cells) + f"  {passed:>6}  {approx:>7}")
        print("mean  " + "  ".join(f"{mean(b):>5.1f}  " if b else "   -   " for b in per_world))
        print("most  " + "  ".join(f"{max(b):>5}  " if b else "   -   " for b in per_world))
        print(f"worlds not passed or taking more than {args.max_battles} battles: "
              f"{len(set(failures))} seed-world pairs")
        print()

        if not args.skip_worlds:
            tasks = []
            for w in range(WORLDS):
                for s in seeds:
                    tasks.append((w, "fresh", s, None))
                    snap = os.path.join(progress[s][2], str(w))
                    if os.path.isdir(snap):
                        tasks.append((w, "progressed", s, snap))
            with ThreadPoolExecutor(jobs) as pool:
                results = list(pool.map(
                    lambda t: (t, run_battle(game, t[0], t[2], t[3], args.battle_frames, work,
                                             t[1])), tasks))
            print("Worlds: one battle per seed, --battle W --autoplay S --until-level-end; "
                  "progressed = the saves of seed S on first reaching world W")
            print("world  kind        wins     wave     time   kills   fence   armed  shop")
            for w in range(WORLDS):
                for kind in ("fresh", "progressed"):
                    rows = [r for (t, r) in results if t[0] == w and t[1] == kind]
                    if rows:
                        print(world_row(w, kind, rows))
            print("time: game seconds; fence: health left at the end (0 on a loss); armed: share "
                  "of playing time that manned outposts had essence; shop: shop coins left")
            scores = [ease([r for (t, r) in results if t[0] == w and t[1] == "fresh"])
                      for w in range(WORLDS)]
            order = all(a > b for a, b in zip(scores, scores[1:]))
            print("fresh ease (waves cleared share + fence share): " +
                  ", ".join(f"w{w} {v:.2f}" for w, v in enumerate(scores)) +
                  ("; each world harder than the one before" if order else
                   "; NOT each world harder than the one before"))
        print(f"({len(seeds)} seeds, {time.monotonic() - t0:.0f} s wall, {jobs} at once)")
    finally:
        if args.keep:
            print(f"run folders kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

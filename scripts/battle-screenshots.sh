#!/usr/bin/env bash
# Pictures of the battle of worlds 0 to 5 at phone (540x960) and tablet (768x1024) sizes, taken
# headless into build/screens/: a few seconds in (the first cart at the hub) and later, once the
# cart carries boxes to the outposts; then the fight at phone (540x960) and tablet (1536x2048)
# sizes: waves in full swing in worlds 0 and 1 and world 0's boss with its health bar.
# BUILD_DIR picks the build (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir "$root/scripts/build.sh" --target hubline >/dev/null
out=$root/build/screens
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for world in 0 1 2 3 4 5; do
  for size in 540x960 768x1024; do
    # Nobody presses Fight here, so --until-level-end has the shops close by themselves; 500
    # frames at 1/60 s reach 5 s of game time (the level waits paused for its first wave).
    "$build_dir/hubline" --battle "$world" --headless --until-level-end --frames 500 \
      --size "$size" --seed 1 \
      --screenshot "5:$out/battle_w${world}_${size}_5s.png" --data-dir "$data/$world-$size-a"
    "$build_dir/hubline" --battle "$world" --headless --until-level-end --frames 1400 \
      --size "$size" --seed 1 \
      --screenshot "19:$out/battle_w${world}_${size}_19s.png" --data-dir "$data/$world-$size-b"
  done
done
for size in 540x960 1536x2048; do
  # With seed 7, world 0's sixth wave is at the fence about 110 s of game time in and its boss
  # walks in at about 120 s; world 1's fourth wave is at the fence about 66 s in.
  "$build_dir/hubline" --battle 0 --headless --until-level-end --frames 60000 --size "$size" \
    --seed 7 --screenshot "110:$out/fight_wave_w0_${size}.png" \
    --screenshot "120:$out/fight_boss_w0_${size}.png" --data-dir "$data/fight-$size-a"
  "$build_dir/hubline" --battle 1 --headless --until-level-end --frames 60000 --size "$size" \
    --seed 7 --screenshot "66:$out/fight_wave_w1_${size}.png" --data-dir "$data/fight-$size-b"
done
echo "Pictures in $out"

#!/usr/bin/env bash
# A fixed set of headless pictures for comparing two builds' drawing: the battle of worlds 0
# and 1 (the cart early on, waves at the fence, world 0's boss), the menu as the autoplayer
# opens it and the first battle it plays, at 540x960, 1080x1920 and 1536x2048. Usage: take_pictures.sh BUILD_DIR OUT_DIR
# Run it with the build before a change and the build after, then compare_pictures.py.
set -euo pipefail
build_dir=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 540x960 1080x1920 1536x2048; do
  "$build_dir/hubline" --battle 0 --headless --until-level-end --frames 60000 --size "$size" \
    --seed 7 --screenshot "5:$out/battle_w0_5s_$size.png" \
    --screenshot "110:$out/fight_wave_w0_$size.png" \
    --screenshot "120:$out/fight_boss_w0_$size.png" --data-dir "$work/w0-$size" >/dev/null 2>&1
  "$build_dir/hubline" --battle 1 --headless --until-level-end --frames 60000 --size "$size" \
    --seed 7 --screenshot "19:$out/battle_w1_19s_$size.png" \
    --screenshot "66:$out/fight_wave_w1_$size.png" --data-dir "$work/w1-$size" >/dev/null 2>&1
  # The menu, then the battle the autoplayer starts: the same seeds give the same taps.
  "$build_dir/hubline" --headless --autoplay 11 --seed 7 --size "$size" --frames 6000 \
    --screenshot "1:$out/menu_1s_$size.png" --screenshot "20:$out/menu_20s_$size.png" \
    --screenshot "45:$out/menu_45s_$size.png" \
    --data-dir "$work/menu-$size" >/dev/null 2>&1
done
ls "$out"

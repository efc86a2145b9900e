#!/usr/bin/env bash
# Each authored world's battle runs headless until it is won or lost, and the same seed gives the
# same outcome twice. With no input by default; options after the world count go to the game as
# well (e.g. --autoplay 11, to play each level through taps and drags).
set -euo pipefail
game=$1
dir=$2
worlds=${3:-6}
shift $(($# < 3 ? $# : 3))
rm -rf "$dir"
mkdir -p "$dir"
for ((w = 0; w < worlds; ++w)); do
  for run in a b; do
    "$game" --headless --battle "$w" --seed 7 --until-level-end --frames 60000 "$@" \
      --data-dir "$dir/data-$w-$run" --report "$dir/report-$w-$run.json" >/dev/null 2>&1
  done
  a=$(cat "$dir/report-$w-a.json")
  b=$(cat "$dir/report-$w-b.json")
  echo "world $w: $a"
  case "$a" in
    *'"result":"won"'* | *'"result":"lost"'*) ;;
    *) echo "world $w did not end"; exit 1 ;;
  esac
  [ "$a" = "$b" ] || { echo "world $w: a second run with the same seed differs: $b"; exit 1; }
  grep -q '"event":"progression_start"' "$dir/data-$w-a/reports.log" ||
    { echo "world $w: no progression report in reports.log"; exit 1; }
done

#!/usr/bin/env bash
# Each world's whole level, played by --autoplay through taps and drags, runs to its end, and
# the same seeds give the same report twice.
set -euo pipefail
game=$1
dir=$2
worlds=${3:-6}
rm -rf "$dir"
mkdir -p "$dir"
for ((w = 0; w < worlds; ++w)); do
  for run in a b; do
    "$game" --headless --battle "$w" --seed 7 --autoplay 11 --until-level-end --frames 60000 \
      --data-dir "$dir/data-$w-$run" --report "$dir/report-$w-$run.json" >/dev/null 2>&1
  done
  a=$(cat "$dir/report-$w-a.json")
  b=$(cat "$dir/report-$w-b.json")
  echo "world $w: $a"
  case "$a" in
    *'"result":"won"'* | *'"result":"lost"'*) ;;
    *) echo "world $w did not end"; exit 1 ;;
  esac
  [ "$a" = "$b" ] || { echo "world $w: a second run with the same seeds differs: $b"; exit 1; }
done

#!/usr/bin/env bash
# From a fresh data folder --autoplay goes through the loading screens to the menu, taps Play on
# the carousel, plays the first world's battle to its end, continues back to the menu and, after
# the win, starts a battle of the next world from the carousel. The same seeds repeat the run.
set -euo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
for run in a b; do
  "$game" --headless --autoplay 11 --seed 7 --frames 30000 --data-dir "$dir/data-$run" \
    --report "$dir/report-$run.json" >/dev/null 2>&1
done
report=$(cat "$dir/report-a.json")
echo "$report"
starts=$(grep -o '"event":"progression_start","world":"[0-9]*","wave":"1"' "$dir/data-a/reports.log" |
  grep -o '"world":"[0-9]*"' | tr '\n' ' ')
echo "battles started: $starts"
case "$starts" in
  '"world":"1" "world":"2"'*) ;;
  *) echo "expected a battle of the first world, then one of the second"; exit 1 ;;
esac
case "$report" in
  *'"battles":'[2-9]* | *'"battles":'[1-9][0-9]*) ;;
  *) echo "expected at least two battles ended"; exit 1 ;;
esac
[ "$report" = "$(cat "$dir/report-b.json")" ] || { echo "a second run with the same seeds differs"; exit 1; }

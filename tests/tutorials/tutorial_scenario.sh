#!/usr/bin/env bash
# A new player from a fresh data folder plays the first battle through --autoplay, which follows
# the tutorials' hand: every battle tutorial starts and ends once, in order, the gameplay
# tutorial is saved, and a second start of the game with the same folder shows none of them.
set -euo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
"$game" --headless --battle 0 --seed 7 --autoplay 11 --until-level-end --frames 60000 \
  --data-dir "$dir/data" --report "$dir/first.json" 2>"$dir/first.log" >/dev/null
cat "$dir/first.json"; echo
grep -q '"result":"won"\|"result":"lost"' "$dir/first.json" || { echo "the level did not end"; exit 1; }
expected=$'Tutorial 2 started\nTutorial 2 ended\nTutorial 3 started\nTutorial 3 ended
Tutorial 4 started\nTutorial 4 ended\nTutorial 5 started\nTutorial 5 ended
Tutorial 6 started\nTutorial 6 ended\nTutorial 7 started\nTutorial 7 ended
The gameplay tutorial is finished'
seen=$(grep -E '^Tutorial [0-9]+ (started|ended)$|^The gameplay tutorial is finished$' "$dir/first.log" || true)
if [ "$seen" != "$expected" ]; then
  echo "the tutorials ran otherwise than once each in order:"
  echo "$seen"
  exit 1
fi
# Played again from the same folder: nothing is shown a second time.
"$game" --headless --battle 0 --seed 7 --autoplay 11 --until-level-end --frames 60000 \
  --data-dir "$dir/data" --report "$dir/second.json" 2>"$dir/second.log" >/dev/null
if grep -q 'Tutorial [0-9]* started' "$dir/second.log"; then
  echo "a second start showed a tutorial again"
  exit 1
fi
grep -q '"result":"won"\|"result":"lost"' "$dir/second.json" || { echo "the second level did not end"; exit 1; }
echo "every battle tutorial ran once, in order; none on the second start"

#!/usr/bin/env bash
# A new player from a fresh data folder plays the first battle through --autoplay, which follows
# the tutorials' hand: every battle tutorial starts, points at each of its steps and ends once,
# in order, the gameplay tutorial is saved, and a second start of the game with the same folder
# shows none of them. Then the whole game the same way: the battle tutorials, and back in the
# menu the deck and skill tutorials, each once, step by step and in order, and none on a second
# start.
set -euo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
"$game" --headless --battle 0 --seed 7 --autoplay 11 --until-level-end --frames 60000 \
  --data-dir "$dir/data" --report "$dir/first.json" 2>"$dir/first.log" >/dev/null
cat "$dir/first.json"; echo
grep -q '"result":"won"\|"result":"lost"' "$dir/first.json" || { echo "the level did not end"; exit 1; }
# Each tutorial with the steps it points at: the troop card to drag, the cart, its direction
# switch and the popup's close, the other cards, Fight.
expected=$'Tutorial 2 started\nTutorial 2 step card\nTutorial 2 ended
Tutorial 3 started\nTutorial 3 step cart\nTutorial 3 step toggle\nTutorial 3 step close
Tutorial 3 ended
Tutorial 4 started\nTutorial 4 step card\nTutorial 4 ended
Tutorial 5 started\nTutorial 5 step card\nTutorial 5 ended
Tutorial 6 started\nTutorial 6 step fight\nTutorial 6 ended
Tutorial 7 started\nTutorial 7 step card\nTutorial 7 ended
The gameplay tutorial is finished'
lines='^Tutorial [0-9]+ (started|ended|step [A-Za-z]+)$|^The gameplay tutorial is finished$'
seen=$(grep -E "$lines" "$dir/first.log" || true)
if [ "$seen" != "$expected" ]; then
  echo "the tutorials ran otherwise than once each in order, step by step:"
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

# The whole game from a fresh folder: loading, the menu, the first battle with its tutorials,
# back to the menu, where the deck and skill pages have unlocked and are taught, then on.
"$game" --headless --seed 7 --autoplay 11 --frames 24000 --data-dir "$dir/game" \
  --report "$dir/game-first.json" 2>"$dir/game-first.log" >/dev/null
# The deck tutorial: the DECK tab, the free draw and its claim (no deck card can be upgraded
# after it, so it ends there); the skill tutorial: the SKILL tab and Upgrade.
expected_game="$expected"$'\nTutorial 0 started\nTutorial 0 step deckTab\nTutorial 0 step freeDraw
Tutorial 0 step claim\nTutorial 0 ended
Tutorial 1 started\nTutorial 1 step skillTab\nTutorial 1 step upgrade\nTutorial 1 ended'
seen=$(grep -E "$lines" "$dir/game-first.log" || true)
if [ "$seen" != "$expected_game" ]; then
  echo "the battle and menu tutorials ran otherwise than once each in order, step by step:"
  echo "$seen"
  exit 1
fi
grep -q '"battles":[2-9]' "$dir/game-first.json" ||
  { echo "the game did not go on to a second battle after the menu tutorials"; cat "$dir/game-first.json"; exit 1; }
"$game" --headless --seed 7 --autoplay 11 --frames 6000 --data-dir "$dir/game" \
  --report "$dir/game-second.json" 2>"$dir/game-second.log" >/dev/null
if grep -q 'Tutorial [0-9]* started' "$dir/game-second.log"; then
  echo "a second start of the game showed a tutorial again"
  exit 1
fi
echo "every battle and menu tutorial ran once, in order; none on the second start"

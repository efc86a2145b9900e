#!/usr/bin/env bash
# The menu's progression played by --autoplay from a fresh data folder through many battles
# (later worlds are hard: won or lost, the progression is what counts). The autoplayer logs what
# the menu shows as it arrives and as it taps Play; from those lines the run must show coins
# earned in battles, troops drawn, a troop upgraded, skill nodes bought and a troop equipped.
# Then the game restarts on the same folder: the menu shows what was saved, no showcase comes
# again, and a battle started from those saves has the fence health the bought nodes give.
set -euo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
data=$dir/data
fail() {
  echo "FAIL: $*"
  exit 1
}

# The run must end in a battle, after a "leave" line: what the menu does after its last logged
# state is not logged, so a run that ends in the menu cannot be compared with its saves. The
# frame count depends on the content's balance (how fast the autoplayer goes through worlds).
"$game" --headless --autoplay 11 --seed 7 --frames 200000 --data-dir "$data" \
  --report "$dir/report-a.json" >"$dir/log-a.txt" 2>&1 || fail "the first run failed"
echo "first run: $(cat "$dir/report-a.json")"
grep 'autoplay: menu' "$dir/log-a.txt" >"$dir/states-a.txt" || fail "no menu visit logged"
cat "$dir/states-a.txt"
taps() { grep -c "autoplay: $1 at" "$dir/log-a.txt" || true; }
echo "taps: draws $(taps 'draw [0-9]*') free $(taps 'free draw') claims $(taps 'claim the draw')" \
  "troop upgrades $(taps 'troop Upgrade') skill $(taps 'skill Upgrade')" \
  "equips $(taps 'deck card to replace') showcases $(taps 'showcase OK')"

python3 - "$dir/states-a.txt" <<'EOF' || fail "the progression is not what the taps should give"
import re, sys
def parse(line):
    f = dict(re.findall(r"(\w+)=(\S*)", line))
    levels = {int(i): (int(l), int(fr)) for i, l, fr in re.findall(r"(\d+):(\d+)/(\d+)", f["levels"])}
    deck = [int(x) for x in f["deck"].split(",") if x]
    return dict(when=line.split()[2], world=int(f["world"]), coins=int(f["coins"]),
                tokens=int(f["tokens"]), skill=int(f["skill"]), deck=deck, levels=levels)
s = [parse(l) for l in open(sys.argv[1])]
arrive = [x for x in s if x["when"] == "arrive"]
leave = [x for x in s if x["when"] == "leave"]
assert len(arrive) >= 6, f"only {len(arrive)} menu visits"
# Coins come from battles: a visit arrives with more than the last one left with.
earned = [b["coins"] - a["coins"] for a, b in zip(leave, arrive[1:])]
assert any(e > 0 for e in earned), f"no coins earned between visits: {earned}"
# Draws: coins spent in a visit and fragments credited.
spent = [a["coins"] - l["coins"] for a, l in zip(arrive, leave)]
assert any(x > 0 for x in spent), "no coins spent on draws"
assert sum(fr for _, fr in s[-1]["levels"].values()) > 0 or any(
    l > 1 for l, _ in s[-1]["levels"].values()), "no fragment drawn"
# Skill nodes: the progress rises and the tokens pay for it.
assert s[-1]["skill"] > s[0]["skill"], f"no skill node bought ({s[0]['skill']} -> {s[-1]['skill']})"
# A troop upgraded, and a later-unlocked troop put into the deck.
assert any(l >= 2 for l, _ in s[-1]["levels"].values()), "no troop above level 1"
# The five slots are full from the second world on; a troop unlocked later (id 5 and up) gets
# in only by Equip and a tap on a deck card.
assert any(i >= 5 for x in s for i in x["deck"]), "no later troop equipped into the deck"
assert s[-1]["world"] >= 2, f"world {s[-1]['world']}: not past the second world"
print(f"{len(arrive)} visits, world {s[-1]['world']}, skill progress {s[-1]['skill']}, "
      f"deck {s[-1]['deck']}")
EOF
[ "$(taps 'showcase OK')" -ge 1 ] || fail "no unlock showcase was answered"
grep -q '"alreadyShowed ' "$data/prefs.json" || fail "no shown troop marked in the preferences"
grep -q '"alreadyShowedFeature ' "$data/prefs.json" || fail "no shown feature marked"

# A restart on the same folder: the menu shows the saved progress and presents nothing again.
tail -n1 "$dir/states-a.txt" | grep -q 'menu leave' ||
  fail "the first run ended in the menu, not in a battle: pick another frame count"
last=$(tail -n1 "$dir/states-a.txt" | sed 's/.*menu [a-z]* //')
"$game" --headless --autoplay 11 --seed 8 --frames 600 --data-dir "$data" >"$dir/log-b.txt" 2>&1 ||
  fail "the restart failed"
again=$(grep -m1 'autoplay: menu arrive' "$dir/log-b.txt" | sed 's/.*menu [a-z]* //') ||
  fail "the restart never reached the menu"
echo "after the restart: $again"
[ "$again" = "$last" ] || fail "the restart shows other progress than was saved: $last"
! grep -q 'autoplay: showcase OK' "$dir/log-b.txt" || fail "a showcase came again after the restart"

# The next battle reads the bought nodes: world 0's fence has more health than a new player's.
"$game" --headless --battle 0 --frames 3 --data-dir "$dir/fresh" --report "$dir/fresh.json" \
  >/dev/null 2>&1
"$game" --headless --battle 0 --frames 3 --data-dir "$data" --report "$dir/next.json" >/dev/null 2>&1
fresh=$(grep -o '"fence_max":[0-9.]*' "$dir/fresh.json" | cut -d: -f2)
next=$(grep -o '"fence_max":[0-9.]*' "$dir/next.json" | cut -d: -f2)
echo "fence health: new player $fresh, after the run $next"
python3 -c "import sys; sys.exit(0 if float('$next') > float('$fresh') else 1)" ||
  fail "the bought health nodes do not reach the battle"
echo "PASS"

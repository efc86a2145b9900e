#!/usr/bin/env bash
# Pictures of the menu at phone (1080x1920) and tablet (1536x2048) sizes, taken headless into
# build/screens/menu/. --autoplay plays from a fresh data folder and logs each menu tap with its
# game time; a second run with the same seeds repeats it exactly and takes the pictures at those
# times: the battle page, the showcases with their flying icons, the skill tree, the deck page,
# the reveal of a draw, the free-draw countdown, the troop popup and the deck in equip mode.
# (The autoplayer spends its coins on single draws, so the reveal of ten is not among them.)
# BUILD_DIR picks the build (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir "$root/scripts/build.sh" --target hubline >/dev/null
out=$build_dir/screens/menu
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=120000
for size in 1080x1920 1536x2048; do
  "$build_dir/hubline" --headless --autoplay 11 --seed 7 --size "$size" --frames "$frames" \
    --data-dir "$work/look-$size" >"$work/log-$size.txt" 2>&1
  # The game time of the n-th tap of that kind plus a delay: "name:kind:n:delay".
  shots=()
  while IFS= read -r shot; do shots+=(--screenshot "$shot"); done < <(
    python3 - "$work/log-$size.txt" "$out" "$size" <<'EOF'
import re, sys
taps = {}
for line in open(sys.argv[1]):
    m = re.match(r"autoplay: (.*) at ([0-9.]+) s", line)
    if m:
        taps.setdefault(m.group(1), []).append(float(m.group(2)))
wanted = [
    ("battle_page", "Play", 0, -0.5),
    ("showcase_fly", "showcase OK", 0, 0.25),
    ("showcase_reveal", "showcase OK", 1, -0.3),
    ("skill_page", "SKILL tab", 0, 1.0),
    ("skill_bought", "skill Upgrade", 0, 0.8),
    ("deck_page", "DECK tab", 0, 1.0),
    ("draw_reveal", "free draw", 0, 1.2),
    ("free_draw_countdown", "draw 1", 0, -0.3),
    ("troop_popup", "troop card to equip", 0, 0.8),
    ("deck_equip_mode", "Equip", 0, 0.8),
    ("troop_popup_upgrade", "troop card to upgrade", 0, 0.8),
]
for name, kind, n, delay in wanted:
    times = taps.get(kind, [])
    if len(times) > n:
        print(f"{max(0.0, times[n] + delay):.3f}:{sys.argv[2]}/{name}_{sys.argv[3]}.png")
    else:
        print(f"no {kind} tap for {name}", file=sys.stderr)
EOF
  )
  "$build_dir/hubline" --headless --autoplay 11 --seed 7 --size "$size" --frames "$frames" \
    --data-dir "$work/shots-$size" "${shots[@]}" >/dev/null 2>&1
done
echo "Pictures in $out"

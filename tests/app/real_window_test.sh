#!/usr/bin/env bash
# The game in a real window, as a player starts it: hubline (not headless) on a virtual X
# display with SDL's X11 driver; real mouse clicks on the carousel's Play, then on the first shop's
# Fight and on "Fight anyway" of the warning that follows (no troop bought yet), and pictures of
# the window taken from the X server after each step. The run ends with SIGTERM (a closed
# window) and its report must show the battle scene with its first wave started by Fight.
# Usage: real_window_test.sh HUBLINE OUT_DIR. Exits 77 (skipped) only when no X server can start.
set -euo pipefail
game=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
xwd_tool="python3 $here/real_window_xwd.py"
skip=77

# ---- where to click, in one place ----
# The window is 540x960; the interface's reference canvas is 1080x1920, matched by height, so
# one reference unit is half a pixel. The points lie on each button beside its label, and each is
# checked for its button's colour before the click (R G B, give or take `tolerance`), so a
# layout change fails with a clear message instead of a click into nothing.
size=540x960
play_at=(165 735)    # menu: the carousel's Play, 520x180 units under the world picture; yellow
play_rgb=(255 193 7)
fight_at=(305 892)   # shop: the button 400x130 at the screen's bottom centre + (230, 169); red
fight_rgb=(239 83 80)
anyway_at=(290 590)  # warning popup: the button 360x110 at centre + (190, -180); red
anyway_rgb=(239 83 80)
tolerance=60
timeout_s=${REAL_WINDOW_TIMEOUT:-90}  # per step: a loaded CI machine may be slow

for tool in Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $skip
  fi
done
for tool in xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"

# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.2
done
if [ ! -s "$work/display" ]; then
  echo "SKIPPED: Xvfb could not start:"
  cat "$work/xvfb.log"
  exit $skip
fi
export DISPLAY=":$(head -n1 "$work/display")"
echo "X display $DISPLAY"

# A player past the first world's guided battle: a headless --autoplay run plays it, goes back to
# the menu (its showcases answered) and is stopped in the second world's battle, so the window
# opens on a menu with nothing over Play and a battle without a tutorial over Fight.
"$game" --headless --autoplay 11 --seed 7 --frames 16000 --data-dir "$work/data" \
  --report "$work/prepare.json" >"$work/prepare.log" 2>&1 || { cat "$work/prepare.log"; exit 1; }
python3 - "$work/prepare.json" <<'EOF' || { echo "FAIL: the prepared run: $(cat "$work/prepare.json")"; exit 1; }
import json, sys
r = json.load(open(sys.argv[1]))
assert r["scene"] == 3 and r["world"] >= 1 and r["battles"] >= 1
EOF

# The X11 and D-Bus libraries behind SDL's X11 driver keep allocations until the process ends,
# which a leak-checking build would report as the game's; our own leaks are checked by every
# other test, so the leak check is off for this run only.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --size "$size" --seed 1 \
    --data-dir "$work/data" --report "$work/report.json" >"$work/game.log" 2>&1 &
game_pid=$!

fail() {
  echo "FAIL: $*"
  echo "--- game log"
  cat "$work/game.log"
  exit 1
}

# Waits for the game's window.
win=""
for _ in $(seq 1 $((timeout_s * 2))); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited before showing its window"
  win=$(xdotool search --name '^Hubline$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ] || fail "no window named Hubline after ${timeout_s}s"

capture() { xwd -silent -id "$win" >"$work/shot.xwd"; }
near() {  # near R G B ER EG EB
  local d
  for i in 0 1 2; do
    d=$(($1 - $4))
    [ ${d#-} -le $tolerance ] || return 1
    shift
  done
}
# Polls the window until the pixel at (x, y) has the colour, or fails naming `what`.
wait_for_colour() {  # what x y r g b
  local what=$1 x=$2 y=$3 rgb
  for _ in $(seq 1 $((timeout_s * 2))); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for $what"
    if capture && rgb=$($xwd_tool pixel "$work/shot.xwd" "$x" "$y"); then
      # shellcheck disable=SC2086
      near $rgb "$4" "$5" "$6" && return 0
    fi
    sleep 0.5
  done
  $xwd_tool png "$work/shot.xwd" "$out/real_window_timeout.png" || true
  fail "$what did not show at ($x, $y) within ${timeout_s}s (last colour: ${rgb:-none}; picture real_window_timeout.png)"
}
# Polls until the pixel no longer has the colour (the button went away).
wait_until_gone() {  # what x y r g b
  local what=$1 x=$2 y=$3 rgb
  for _ in $(seq 1 $((timeout_s * 2))); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for $what to close"
    if capture && rgb=$($xwd_tool pixel "$work/shot.xwd" "$x" "$y"); then
      # shellcheck disable=SC2086
      near $rgb "$4" "$5" "$6" || return 0
    fi
    sleep 0.5
  done
  fail "$what still shows at ($x, $y) after ${timeout_s}s"
}
click() {  # x y
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.2
  xdotool click 1
}
picture() {  # name
  capture
  $xwd_tool png "$work/shot.xwd" "$out/$1.png"
  echo "screenshot: $out/$1.png"
}

wait_for_colour "the menu's Play button" "${play_at[@]}" "${play_rgb[@]}"
sleep 1  # the cover of the change into the menu lifts
picture real_window_menu
click "${play_at[@]}"

wait_for_colour "the shop's Fight button" "${fight_at[@]}" "${fight_rgb[@]}"
sleep 1  # the cards finish popping in
picture real_window_shop
click "${fight_at[@]}"

wait_for_colour "the missing-troop warning's Fight anyway" "${anyway_at[@]}" "${anyway_rgb[@]}"
picture real_window_warning
click "${anyway_at[@]}"
wait_until_gone "the shop" "${fight_at[@]}" "${fight_rgb[@]}"
sleep 2  # the wave walks in
picture real_window_fight

# A closed window (SIGTERM becomes the window's quit) writes the report.
kill -TERM "$game_pid"
for _ in $(seq 1 $((timeout_s * 2))); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.5
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
[ -s "$work/report.json" ] || fail "no report written"
report=$(cat "$work/report.json")
echo "report: $report"
python3 - "$work/report.json" <<'EOF' || fail "the report does not show a running battle"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["scene"] == 3, f"scene {r['scene']}, not the battle (3)"
assert r["wave"] >= 1, f"wave {r['wave']}: Fight never started the first wave"
EOF
echo "PASS: Play and Fight were clicked in a real window"

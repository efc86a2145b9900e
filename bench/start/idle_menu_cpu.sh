#!/usr/bin/env bash
# CPU of the idle main menu in a 540x960 window on an X server (Xvfb), in % of one core:
# each run settles for 8 s, then counts utime+stime over SECONDS; prints each run and the median.
#   bench/start/idle_menu_cpu.sh [HUBLINE] [RUNS] [SECONDS]     (from a Release build folder)
set -euo pipefail
hubline=${1:-./hubline}
runs=${2:-3}
seconds=${3:-20}
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
results=()
for run in $(seq 1 "$runs"); do
  data="$work/data-$run"
  mkdir -p "$data"
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$hubline" --data-dir "$data" \
    >"$work/log-$run.txt" 2>&1 &
  game=$!
  sleep 8
  t0=$(cpu_ticks "$game")
  sleep "$seconds"
  t1=$(cpu_ticks "$game")
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
  pct=$(awk -v a="$t0" -v b="$t1" -v t="$ticks" -v s="$seconds" 'BEGIN{printf "%.1f", (b-a)*100/t/s}')
  results+=("$pct")
  echo "run $run: $pct %"
done
printf '%s\n' "${results[@]}" | sort -n | awk '{v[NR]=$1} END{print "median: " v[int((NR+1)/2)] " % of one core"}'
uptime

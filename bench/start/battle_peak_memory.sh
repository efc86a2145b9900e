#!/usr/bin/env bash
# Peak resident memory of a battle in a 1080x1920 window on SDL's dummy video driver.
#   bench/start/battle_peak_memory.sh [HUBLINE] [FRAMES]     (from a Release build folder)
set -euo pipefail
hubline=${1:-./hubline}
frames=${2:-300}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=dummy /usr/bin/time -f "peak %M kB, %e s" "$hubline" --battle 0 --frames "$frames" \
  --size 1080x1920 --data-dir "$data" >/dev/null 2>"$data/time.txt" || true
tail -1 "$data/time.txt"

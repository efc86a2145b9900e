#!/usr/bin/env bash
# Installs what is missing, builds build/hubline and starts the game. Extra arguments go to the
# game, e.g. scripts/play.sh --headless --frames 600 --screenshot 5:shot.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
BUILD_DIR="$root/build" "$root/scripts/build.sh" --target hubline
exec "$root/build/hubline" "$@"

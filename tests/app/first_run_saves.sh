#!/usr/bin/env bash
# A first headless run in an empty data folder writes the six save files; a second run reads
# them back and leaves every byte as it was.
set -euo pipefail
game=$1
dir=$2
rm -rf "$dir"
"$game" --headless --frames 3 --data-dir "$dir"
files=(preference.dat economy.dat playerData.dat gameStartTime.dat skillTree.dat ammoStationSavedData.dat)
for f in "${files[@]}"; do
  [ -s "$dir/$f" ] || { echo "missing or empty: $f"; exit 1; }
done
before=$(cd "$dir" && md5sum "${files[@]}")
"$game" --headless --frames 3 --data-dir "$dir"
after=$(cd "$dir" && md5sum "${files[@]}")
[ "$before" = "$after" ] || { echo "a second run changed the saves"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "six saves written and read back unchanged"

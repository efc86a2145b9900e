#!/usr/bin/env bash
# A run whose saves, report or screenshot could not be written ends with a message and a
# non-zero status; a run that could never end is refused; and pipes or links in the data folder
# neither hang the game nor lead its writes outside the folder. Every run has a time limit, so a
# hang that comes back fails here instead of stalling the suite.
set -uo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fails=0
# expect STATUS MESSAGE-PIECE ARGS...: the run's exit status and a piece of its output.
expect() {
  local want=$1 piece=$2
  shift 2
  local out status
  out=$(timeout 120 "$@" 2>&1)
  status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL ($*): status $status, expected $want"; echo "$out" | tail -20; fails=1
  elif [ -n "$piece" ] && ! grep -q -- "$piece" <<<"$out"; then
    echo "FAIL ($*): expected '$piece'"; echo "$out" | tail -20; fails=1
  fi
}

# Writes that cannot be made.
expect 1 "PNG: cannot write /dev/full" \
  "$game" --headless --data-dir "$dir/png" --frames 20 --screenshot 0.1:/dev/full
expect 1 "Cannot write the report $dir/missing/r.json" \
  "$game" --headless --data-dir "$dir/report" --frames 5 --report "$dir/missing/r.json"
expect 1 "Cannot write the report /dev/full" \
  "$game" --headless --data-dir "$dir/report" --frames 5 --report /dev/full
expect 0 "" "$game" --headless --data-dir "$dir/report" --frames 5 --report "$dir/r.json"
[ -s "$dir/r.json" ] || { echo "FAIL: the report was not written"; fails=1; }
# A full disk, as a file size limit: no save can be written, and the run says so.
expect 1 "Progress could not be saved" \
  bash -c 'trap "" XFSZ; ulimit -f 0; exec "$0" --headless --frames 5 --data-dir "$1"' \
  "$game" "$dir/full"

# Nothing would ever end this run.
expect 2 "--until-level-end needs" "$game" --headless --until-level-end --data-dir "$dir/never"

# Pipes at the files of the data folder: a run reads past them and ends.
mkdir -p "$dir/pipes"
for f in playerData.dat prefs.json reminders.json reports.log services.log; do
  mkfifo "$dir/pipes/$f"
done
expect 0 "" "$game" --headless --frames 120 --battle 0 --data-dir "$dir/pipes"

# Links at the two logs: nothing is appended to what they point at.
mkdir -p "$dir/links"
echo "not ours" >"$dir/outside.txt"
ln -s "$dir/outside.txt" "$dir/links/reports.log"
ln -s "$dir/outside.txt" "$dir/links/services.log"
expect 0 "Cannot write the report log" \
  "$game" --headless --frames 120 --battle 0 --data-dir "$dir/links"
[ "$(cat "$dir/outside.txt")" = "not ours" ] || { echo "FAIL: a log followed its link"; fails=1; }

[ "$fails" = 0 ] && echo "failures are reported and hostile files are passed by"
exit "$fails"

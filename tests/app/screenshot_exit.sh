#!/usr/bin/env bash
# A screenshot that cannot be written or whose time never comes fails the run with one line;
# one that is written leaves it clean.
set -uo pipefail
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir/shots" "$dir/a-folder.png"
fails=0
# expect STATUS MESSAGE-PIECE ARGS...: the run's exit status and a piece of its one error line.
expect() {
  local want=$1 piece=$2
  shift 2
  local out status
  out=$("$game" --headless --data-dir "$dir/data" "$@" 2>&1)
  status=$?
  local errors
  errors=$(grep -c -i -e "screenshot" -e "PNG:" <<<"$(grep '^error' <<<"$out")")
  if [ "$status" != "$want" ]; then
    echo "FAIL ($*): status $status, expected $want"; echo "$out"; fails=1
  elif [ -n "$piece" ] && { ! grep -q -- "$piece" <<<"$out" || { [ "$want" = 1 ] && [ "$errors" != 1 ]; }; }; then
    echo "FAIL ($*): expected one line with '$piece'"; echo "$out"; fails=1
  fi
}
expect 0 "" --frames 20 --screenshot 0.2:"$dir/shots/ok.png"
[ -s "$dir/shots/ok.png" ] || { echo "FAIL: ok.png not written"; fails=1; }
expect 1 "does not exist" --frames 20 --screenshot 0.1:"$dir/missing/x.png"
expect 1 "PNG: cannot write" --frames 20 --screenshot 0.1:"$dir/a-folder.png"
expect 1 "ended before game time reached" --frames 20 --screenshot 5:"$dir/shots/late.png"
for bad in nan inf -inf -1 1e999; do
  expect 2 "--screenshot needs" --frames 1 --screenshot "$bad:$dir/shots/bad.png"
done
[ "$fails" = 0 ] && echo "screenshot exit rules hold"
exit "$fails"

#!/bin/sh
# SIGTERM during a long frame (the generator scrambling a very high level) still ends the run at
# once, as a normal quit that saves the level.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --data-dir "$dir" --level 1000000 --frames 100000000 &
pid=$!
sleep 1
kill -TERM "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 50 ]; do sleep 0.1; waited=$((waited + 1)); done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "SIGTERM did not end the run within 5 s"
  exit 1
fi
wait "$pid" || { echo "exit status $? after SIGTERM"; exit 1; }
sqlite3 "$dir/prefs.sqlite3" "select value from prefs where key='tintrove'" | grep -q '<CurrentLevel>1000000</CurrentLevel>' ||
  { echo "the quit save did not keep the level"; exit 1; }

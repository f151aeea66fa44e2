#!/bin/sh
# One game per data directory: while a game holds a directory, a second game and --list-notifications
# on it are refused with one line and their own exit status, and write nothing there; a game on
# another directory runs beside it; a killed game leaves the directory free.
set -u
game=$1
in_use=75
dir=$(mktemp -d)
first=
cleanup() {
  [ -n "$first" ] && kill -KILL "$first" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/script"

# The first game takes the lock and opens its store, then waits on the FIFO for its script: once
# its main thread sits in read(0, ...), it holds the directory and writes nothing more.
start_first() {
  "$game" --headless --consent personalised --usage-data no --data-dir "$dir/one" --script - < "$dir/script" > "$dir/first.out" 2>&1 &
  first=$!
  exec 3> "$dir/script"
  tries=0
  until read -r call fd rest < "/proc/$first/syscall" && [ "$call" = 0 ] && [ "$fd" = 0x0 ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "the first game did not come to wait for its script"; cat "$dir/first.out"; exit 1; }
    sleep 0.05
  done
}

refused() { # name, then the options of the second run
  name=$1
  shift
  status=0
  "$game" --data-dir "$dir/one" "$@" > "$dir/$name.out" 2> "$dir/$name.err" || status=$?
  [ "$status" -eq "$in_use" ] || { echo "$name: exit status $status, not $in_use"; cat "$dir/$name.err"; exit 1; }
  [ "$(wc -l < "$dir/$name.err")" -eq 1 ] && grep -q 'another game uses the data directory' "$dir/$name.err" ||
    { echo "$name: not the one line"; cat "$dir/$name.err"; exit 1; }
  [ ! -s "$dir/$name.out" ] || { echo "$name: it ran"; cat "$dir/$name.out"; exit 1; }
  [ "$(snapshot)" = "$before" ] || { echo "$name: the data directory changed"; exit 1; }
}
snapshot() { ls -l "$dir/one" && cksum "$dir/one"/*; }

start_first
before=$(snapshot)
refused autoplay --headless --autoplay 5
refused list --list-notifications
"$game" --headless --consent personalised --usage-data no --data-dir "$dir/two" --autoplay 1 > "$dir/two.out" 2>&1 ||
  { echo "a game on another directory did not run beside the first"; cat "$dir/two.out"; exit 1; }

# The first game goes on untouched and saves its own progress.
printf 'quit\n' >&3
exec 3>&-
wait "$first" || { echo "the first game ended with status $?"; cat "$dir/first.out"; exit 1; }
first=
sqlite3 "$dir/one/prefs.sqlite3" "select value from prefs where key='tintrove'" | grep -q '<CurrentLevel>0</CurrentLevel>' ||
  { echo "the first game did not save"; exit 1; }

# A kill drops the lock with the process.
start_first
kill -KILL "$first"
wait "$first" 2>/dev/null
first=
exec 3>&-
"$game" --headless --data-dir "$dir/one" --frames 1 || { echo "the directory stayed locked after a kill"; exit 1; }
echo "one game per data directory ok"

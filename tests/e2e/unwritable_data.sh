#!/bin/sh
# A data directory the game cannot write into still ends the run cleanly: exit status 0, and what a
# script printed reaches the output. Each case runs a short script that ends in a dump.
set -eu
game=$1
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT

run() { # name data-dir
  status=0
  printf 'frames 60\ndump\n' | "$game" --headless --data-dir "$2" --script - > "$dir/$1.out" 2> "$dir/$1.err" || status=$?
  [ "$status" -eq 0 ] || { echo "$1: exit status $status"; cat "$dir/$1.err"; exit 1; }
  grep -q '^GameController ' "$dir/$1.out" || { echo "$1: the dump output is missing"; exit 1; }
}

mkdir -p "$dir/log-is-dir/analytics.jsonl"
run log-is-dir "$dir/log-is-dir"

touch "$dir/data-is-file"
run data-is-file "$dir/data-is-file"

mkdir "$dir/read-only"
chmod a-w "$dir/read-only"
run read-only "$dir/read-only/new"
echo "unwritable data ok"

#!/bin/sh
# --export-progress writes the progress document; --import-progress on another data directory
# applies it whole, so exporting there gives the same document; a bad file changes nothing.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --data-dir "$dir/a" --consent personalised --usage-data no --level 5 --frames 60 > /dev/null
"$game" --data-dir "$dir/a" --export-progress "$dir/a.json"
grep -q '<CurrentLevel>5</CurrentLevel>' "$dir/a.json" || { echo "the level is not exported:"; cat "$dir/a.json"; exit 1; }
"$game" --data-dir "$dir/b" --import-progress "$dir/a.json"
"$game" --data-dir "$dir/b" --export-progress "$dir/b.json"
cmp -s "$dir/a.json" "$dir/b.json" || { echo "the imported progress differs:"; diff "$dir/a.json" "$dir/b.json"; exit 1; }
sed 's/"version": 1/"version": 9/' "$dir/a.json" > "$dir/bad.json"
status=0
"$game" --data-dir "$dir/c" --import-progress "$dir/bad.json" 2> "$dir/err.txt" || status=$?
[ "$status" -eq 1 ] || { echo "a bad document gave exit status $status, not 1"; exit 1; }
[ "$(wc -l < "$dir/err.txt")" -eq 1 ] && grep -q 'of version 1' "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
"$game" --data-dir "$dir/c" --export-progress "$dir/c.json"
grep -q '<CurrentLevel>0</CurrentLevel>' "$dir/c.json" || { echo "a refused import changed the progress"; exit 1; }
echo "progress transfer ok"

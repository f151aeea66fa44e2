#!/bin/sh
# A new player's automatic run wins levels 1 to 30 through the real game and leaves level 30 saved.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --consent personalised --usage-data yes --data-dir "$dir" --seed 7 --autoplay 30 > "$dir/out.txt"
tail -1 "$dir/out.txt"
grep -q '^autoplay: won 30 of 30 levels' "$dir/out.txt"
sqlite3 "$dir/prefs.sqlite3" "select value from prefs where key='tintrove'" | grep -q '<CurrentLevel>30</CurrentLevel>'
# Both event services heard the start.
grep -q '"service":"firebase","name":"login"' "$dir/analytics.jsonl"
grep -q '"service":"facebook","name":"activate_app"' "$dir/analytics.jsonl"

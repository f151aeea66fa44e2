#!/bin/sh
# The automatic player that presses the hint before every pour and follows it wins levels 1 to 20,
# and level 51 of seed 9.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --consent personalised --usage-data yes --data-dir "$dir" --seed 11 --autoplay 20 --use-hints > "$dir/out.txt"
tail -1 "$dir/out.txt"
grep -q '^autoplay: won 20 of 20 levels' "$dir/out.txt"
grep -q '"service":"firebase","name":"use_hint"' "$dir/analytics.jsonl"
# Without the automatic player the flag means nothing and is refused.
if "$game" --headless --consent personalised --usage-data yes --data-dir "$dir" --use-hints --frames 1 2> "$dir/err.txt"; then exit 1; fi
grep -q 'use-hints' "$dir/err.txt"
# A board that the hints once led into a dead end, from a way planned through the extra tube.
"$game" --headless --consent personalised --usage-data yes --data-dir "$dir/later" --seed 9 --level 50 --autoplay 1 --use-hints > "$dir/later.txt"
grep -q '^autoplay: won 1 of 1 levels' "$dir/later.txt"

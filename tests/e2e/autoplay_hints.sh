#!/bin/sh
# The automatic player that presses the hint before every pour and follows it wins levels 1 to 20.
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

#!/bin/sh
# A less skilled automatic player: random pours cost pours but never change the boards dealt; a lost
# board is undone through the undo button; a player who quits after a loss leaves its progress saved.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
play() { # name, then the options after the common ones
    name=$1
    shift
    "$game" --headless --consent personalised --usage-data yes --data-dir "$dir/$name" "$@" > "$dir/$name.txt"
}
pours() { sed -n 's/^level [0-9]*: won, \([0-9]*\) pours.*/\1/p' "$1" | awk '{ sum += $1 } END { print sum }'; }
boards() { sed -n 's/.*, board \([0-9a-f]*\).*/\1/p' "$1"; }

play perfect --seed 7 --autoplay 3 --autoplay-skill 0
play random --seed 7 --autoplay 3 --autoplay-skill 0.5
tail -1 "$dir/random.txt"
grep -q '^autoplay: won 3 of 3 levels' "$dir/perfect.txt"
grep -q '^autoplay: won 3 of 3 levels' "$dir/random.txt"
[ "$(pours "$dir/random.txt")" -gt "$(pours "$dir/perfect.txt")" ]
[ "$(boards "$dir/random.txt" | wc -l)" -eq 3 ]
[ "$(boards "$dir/random.txt")" = "$(boards "$dir/perfect.txt")" ]

# Only random pours: level 6 of seed 13 is lost after two pours.
play undoes --seed 13 --autoplay 6 --autoplay-skill 1
grep -q '^level 6: won, [0-9]* pours, 1 undos' "$dir/undoes.txt"
grep -q '"service":"firebase","name":"undo"' "$dir/undoes/analytics.jsonl"
play quits --seed 13 --autoplay 6 --autoplay-skill 1 --autoplay-quit 1
grep -q '^level 6: the player quit after losing the board' "$dir/quits.txt"
grep -q '^autoplay: won 5 of 6 levels .*; the player quit the game$' "$dir/quits.txt"
sqlite3 "$dir/quits/prefs.sqlite3" "select value from prefs where key='tintrove'" | grep -q '<CurrentLevel>5</CurrentLevel>'
grep -q '"service":"firebase","name":"start_game_6"' "$dir/quits/analytics.jsonl"
if grep -q '"name":"win_game_6"' "$dir/quits/analytics.jsonl"; then exit 1; fi

# A chance is a number from 0 to 1, and only the automatic player has one.
for bad in "--autoplay 1 --autoplay-skill 1.5" "--autoplay 1 --autoplay-quit nan" "--autoplay-skill 0.5"; do
    # shellcheck disable=SC2086
    if "$game" --headless --data-dir "$dir/bad" --frames 1 $bad 2> "$dir/err.txt"; then exit 1; fi
    grep -q 'autoplay' "$dir/err.txt"
done

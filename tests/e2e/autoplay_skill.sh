#!/bin/sh
# A less skilled automatic player: random pours cost pours but never change the boards dealt; a lost
# board is undone through the undo button, as a random pour may be at once; a player who quits after
# a loss or an undo leaves its progress saved.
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

# Second thoughts: every random pour taken back at once, and the boards are still the same.
play regrets --seed 7 --autoplay 3 --autoplay-skill 0.5 --autoplay-undo 1
grep -q '^autoplay: won 3 of 3 levels' "$dir/regrets.txt"
[ "$(sed -n 's/^level [0-9]*: won, [0-9]* pours, \([0-9]*\) undos.*/\1/p' "$dir/regrets.txt" | awk '{ sum += $1 } END { print sum }')" -gt 0 ]
[ "$(boards "$dir/regrets.txt")" = "$(boards "$dir/perfect.txt")" ]
# ... and a player may quit after an undo: level 2's first pour is random, taken back, and the end.
play regrets_quits --seed 7 --autoplay 2 --autoplay-skill 1 --autoplay-undo 1 --autoplay-quit 1
grep -q '^level 2: the player quit after a lost board or an undo' "$dir/regrets_quits.txt"
grep -q '"service":"firebase","name":"undo"' "$dir/regrets_quits/analytics.jsonl"

# Only random pours: level 6 of seed 13 is lost after two pours.
play undoes --seed 13 --autoplay 6 --autoplay-skill 1
grep -q '^level 6: won, [0-9]* pours, 1 undos' "$dir/undoes.txt"
grep -q '"service":"firebase","name":"undo"' "$dir/undoes/analytics.jsonl"
play quits --seed 13 --autoplay 6 --autoplay-skill 1 --autoplay-quit 1
grep -q '^level 6: the player quit after a lost board or an undo' "$dir/quits.txt"
grep -q '^autoplay: won 5 of 6 levels .*; the player quit the game$' "$dir/quits.txt"
sqlite3 "$dir/quits/prefs.sqlite3" "select value from prefs where key='tintrove'" | grep -q '<CurrentLevel>5</CurrentLevel>'
grep -q '"service":"firebase","name":"start_game_6"' "$dir/quits/analytics.jsonl"
if grep -q '"name":"win_game_6"' "$dir/quits/analytics.jsonl"; then exit 1; fi

# A chance is a number from 0 to 1, and only the automatic player has one.
for bad in "--autoplay 1 --autoplay-skill 1.5" "--autoplay 1 --autoplay-quit nan" "--autoplay 1 --autoplay-undo -0.1" "--autoplay-skill 0.5"; do
    # shellcheck disable=SC2086
    if "$game" --headless --data-dir "$dir/bad" --frames 1 $bad 2> "$dir/err.txt"; then exit 1; fi
    grep -q 'autoplay' "$dir/err.txt"
done

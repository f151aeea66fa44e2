#!/bin/sh
# The benchmark modes run and report: the start-up one ends after the first frame; the level-change
# one wins the level before, taps Next, and sees a high level's board come over several frames; the
# events one delivers to its collector and compares pour frames with events and without; the interface
# one tours the first win and the dialogs and reports every step.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --consent personalised --usage-data no --data-dir "$dir/start" --bench-start > "$dir/start.txt"
grep -q '^bench-start: first frame done [0-9.]* ms after the session began$' "$dir/start.txt"
"$game" --headless --consent personalised --usage-data no --data-dir "$dir/next" --seed 3 --screen 270x480 --bench-next-level 2000 > "$dir/next.txt"
cat "$dir/next.txt"
frames=$(sed -n 's/^bench-next-level: level 2000, \([0-9]*\) frames from the Next tap to its board$/\1/p' "$dir/next.txt")
[ -n "$frames" ] && [ "$frames" -gt 1 ]
grep -q '^median [0-9.]* ms, longest [0-9.]* ms (frame [0-9]*), longest/median [0-9.]*$' "$dir/next.txt"
python3 "$(dirname "$0")/../../scripts/bench-events" "$(dirname "$(dirname "$game")")" 40 > "$dir/events.txt"
cat "$dir/events.txt"
grep -q '^frame  ratio: median [0-9.]*, mean [0-9.]*$' "$dir/events.txt"
grep -q '^update ratio: median [0-9.]*, mean [0-9.]*$' "$dir/events.txt"
grep -q '^collector: [1-9][0-9]* events received$' "$dir/events.txt"
"$game" --headless --consent personalised --usage-data no --data-dir "$dir/ui" --screen 270x480 --bench-ui > "$dir/ui.txt"
cat "$dir/ui.txt"
for step in start win next options settings shop; do
  grep -q "^$step  *[0-9]* frames, median [0-9.]* ms, longest [0-9.]* ms (frame [0-9]*), longest/median [0-9.]*, over 16.7 ms [0-9]*$" "$dir/ui.txt"
done

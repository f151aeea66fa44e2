#!/bin/sh
# The level-change bench wins the level before, taps Next, and reports the frames until the new
# board: a high level's board comes over several frames.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --data-dir "$dir" --seed 3 --screen 270x480 --bench-next-level 2000 > "$dir/out.txt"
cat "$dir/out.txt"
frames=$(sed -n 's/^bench-next-level: level 2000, \([0-9]*\) frames from the Next tap to its board$/\1/p' "$dir/out.txt")
[ -n "$frames" ] && [ "$frames" -gt 1 ]
grep -q '^median [0-9.]* ms, longest [0-9.]* ms (frame [0-9]*), longest/median [0-9.]*$' "$dir/out.txt"

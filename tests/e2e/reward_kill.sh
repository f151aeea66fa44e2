#!/bin/sh
# A kill right after a reward, then a start: the reward is there. The undo refill of a watched
# video lands after the save of the ad's close, so it saves by itself (the shop's coins are checked
# in the shop's tests; the extra tube and the hint change no saved progress).
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
undo=PlayStage/Hud/BottomBar/ButtonUndo
{
  echo "wait 1.2"
  for i in 1 2 3 4 5; do
    printf 'tap PlayStage/Board/Rows/Row0/Bottle[0]\nwait 0.5\ntap PlayStage/Board/Rows/Row0/Bottle[2]\nwait 2\ntap %s\nwait 1\n' "$undo"
  done
  echo "expect $undo/UndoCount/TextUndo text 0"
  echo "wait 1.5"
  echo "tap $undo"
  echo "ad-complete"
  echo "wait 0.1"
  echo "expect $undo/UndoCount/TextUndo text 5"
  echo "kill"
} > "$dir/watch.script"
"$game" --headless --consent personalised --usage-data no --seed 1 --level 1 --data-dir "$dir/data" --script "$dir/watch.script" || { echo "the video did not pay"; exit 1; }
printf 'wait 1.2\nexpect %s/UndoCount/TextUndo text 5\n' "$undo" |
  "$game" --headless --consent personalised --usage-data no --seed 1 --data-dir "$dir/data" --script - || { echo "the refill was lost with the kill"; exit 1; }
echo ok

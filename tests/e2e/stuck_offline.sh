#!/bin/sh
# Offline no video can be had, so a board only the extra tube could win is dead for this player:
# the notice says so and offers no tube; the colour symbols' tip in its lane gives way to it.
# Level 5 of seed 1, after four pours.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
notice=PlayStage/Hud/BottomBar/CoachNotice
tip=PlayStage/Hud/BottomBar/SymbolsTip
"$game" --headless --consent personalised --usage-data yes --data-dir "$dir" --seed 1 --level 4 --offline --script - <<SCRIPT
wait 2
expect $notice active false
expect $tip active true
tap PlayStage/Board/Rows/Row0/Bottle[4]
wait 0.3
tap PlayStage/Board/Rows/Row1/Bottle[0]
wait 2
tap PlayStage/Board/Rows/Row0/Bottle[2]
wait 0.3
tap PlayStage/Board/Rows/Row0/Bottle[4]
wait 2
tap PlayStage/Board/Rows/Row0/Bottle[2]
wait 0.3
tap PlayStage/Board/Rows/Row1/Bottle[1]
wait 2
tap PlayStage/Board/Rows/Row0/Bottle[4]
wait 0.3
tap PlayStage/Board/Rows/Row0/Bottle[2]
wait 3
expect PlayStage/Hud/BottomBar/ButtonMoreBotte active true
expect PlayStage/Hud/BottomBar/ButtonMoreBotte interactable false
expect $notice active true
expect $notice/Title text No way forward from here
expect $notice/Ways text Undo, or replay
expect $tip active false
SCRIPT

#!/bin/sh
# The coins cheat: a build with cheats sets the balance the shop shows; one without refuses the
# script that asks for it. Arguments: the game, and whether this build has cheats (ON or OFF).
set -eu
game=$1
cheats=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

shop=GameController/DialogManager/Dialogs/DialogShop
printf 'coins 700\nwait 1.2\ntap PlayStage/Hud/TopBar/ButtonMenu\nwait 0.5\ntap GameController/DialogManager/Dialogs/DialogOption/Group/ButtonShop\nwait 0.5\nexpect %s/Group/Balance/TextCoin text 700\n' "$shop" > "$dir/coins.script"
status=0
"$game" --headless --seed 1 --consent personalised --usage-data no --data-dir "$dir/data" --script "$dir/coins.script" > /dev/null 2> "$dir/err" || status=$?
if [ "$cheats" = ON ]; then
  [ "$status" = 0 ] || { echo "the cheat did not set the balance (status $status):"; cat "$dir/err"; exit 1; }
else
  [ "$status" = 2 ] || { echo "a build without cheats ran the coins cheat (status $status)"; exit 1; }
  grep -q "unknown command 'coins'" "$dir/err" || { echo "no clear line:"; cat "$dir/err"; exit 1; }
fi
echo ok

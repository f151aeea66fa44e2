#!/bin/sh
# A reset from Settings keeps the old record; --restore-progress lists what it keeps, newest first,
# restores the newest or the one named, and refuses a name it does not keep with status 1.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
row=GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonResetProgress
"$game" --headless --data-dir "$dir/data" --consent limited --usage-data no --level 7 --script - > /dev/null <<SCRIPT
wait 1.2
tap PlayStage/Hud/TopBar/ButtonMenu
wait 0.5
tap GameController/DialogManager/Dialogs/DialogOption/Group/ButtonSetting
wait 0.5
drag 0 -200 0 400 0.5
wait 0.5
tap $row
tap $row
wait 1.5
expect GameController/DialogManager/Dialogs/DialogSetting active false
SCRIPT
"$game" --data-dir "$dir/data" --export-progress "$dir/reset.json"
grep -q '<CurrentLevel>0</CurrentLevel>' "$dir/reset.json" || { echo "the reset did not start a new player"; exit 1; }
"$game" --data-dir "$dir/data" --restore-progress > "$dir/out.txt"
[ "$(grep -c '^tintrove\.reset\.' "$dir/out.txt")" -eq 1 ] || { echo "expected one kept record:"; cat "$dir/out.txt"; exit 1; }
grep -q '^restored tintrove\.reset\.' "$dir/out.txt" || { cat "$dir/out.txt"; exit 1; }
"$game" --data-dir "$dir/data" --export-progress "$dir/restored.json"
grep -q '<CurrentLevel>7</CurrentLevel>' "$dir/restored.json" || { echo "the level before the reset did not come back"; exit 1; }
"$game" --data-dir "$dir/data" --restore-progress > "$dir/again.txt"
[ "$(grep -c '^tintrove\.reset\.' "$dir/again.txt")" -eq 2 ] || { echo "the replaced record is kept too:"; cat "$dir/again.txt"; exit 1; }
status=0
"$game" --data-dir "$dir/data" --restore-progress tintrove.reset.none > /dev/null 2> "$dir/err.txt" || status=$?
[ "$status" -eq 1 ] || { echo "an unknown name gave exit status $status, not 1"; exit 1; }
grep -q 'no reset progress is kept under "tintrove.reset.none"' "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
echo "restore progress ok"

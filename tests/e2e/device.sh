#!/bin/sh
# Scripts change the device while the game runs: the screen size (the canvas follows), the safe
# area and the wall clock, which the dump's device line reports. Bad arguments stop the script
# before it runs.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --data-dir "$dir/data" --script - > "$dir/out.txt" <<'SCRIPT'
frames 2
expect GameController size 1080 1920
dump GameController/ScreenManager
screen 1536x2048
safe-area 0 96 1536 1856
advance-clock 25h
frames 1
expect GameController size 1440 1920
dump GameController/ScreenManager
SCRIPT
grep '^device:' "$dir/out.txt" > "$dir/device.txt"
[ "$(wc -l < "$dir/device.txt")" -eq 2 ] || { echo "expected two device lines"; cat "$dir/out.txt"; exit 1; }
first=$(sed -n 1p "$dir/device.txt")
second=$(sed -n 2p "$dir/device.txt")
echo "$first" | grep -q '^device: screen 1080x1920 safe-area 0 0 1080 1920 mobile ' || { echo "start: $first"; exit 1; }
echo "$second" | grep -q '^device: screen 1536x2048 safe-area 0 96 1536 1856 mobile ' || { echo "after: $second"; exit 1; }
seconds() { date -u -d "$(echo "$1" | sed 's/.* wall-clock //')" +%s; }
moved=$(( $(seconds "$second") - $(seconds "$first") ))
[ "$moved" -ge 90000 ] && [ "$moved" -le 90060 ] || { echo "the clock moved $moved s, not 25 h"; exit 1; }

for bad in 'screen 0x100' 'screen 1080' 'safe-area 0 0 100' 'advance-clock 25' 'advance-clock 1.5h' 'advance-clock -2h'; do
  status=0
  echo "$bad" | "$game" --headless --data-dir "$dir/data" --script - > /dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || { echo "'$bad' gave exit status $status, not 2"; exit 1; }
done
echo "device ok"

#!/bin/sh
# A remote ads set-up with a Unity Ads unit that has no id: the unit is not loaded, and
# no unit logs a failure for it; the unit with an id loads as before.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ads='{\"data\": [{\"network\": \"unity\", \"active\": 1, \"maxReward\": 5, \"appId\": \"g\",'
ads="$ads"' \"interstitial\": [{\"name\": \"Ads_Replay_Event\", \"id\": \"Interstitial_Android\"}],'
ads="$ads"' \"reward\": [{\"name\": \"Ads_Undo_Reward\", \"id\": \"Rewarded_Android\"}, {\"name\": \"Ads_Game_Reward\"}]}]}'
printf '{"Ads": "%s"}\n' "$ads" >"$dir/doc.json"
{
  echo "wait 1.2"
  for event in replay_full__failed undo_Reward__fail buy_tube_Reward__fail; do echo "expect-count firebase $event 0"; done
  echo "expect-count ad-load rewarded 1"
} >"$dir/check.script"
"$game" --headless --consent personalised --usage-data yes --data-dir "$dir/data" --remote-config "file://$dir/doc.json" --script "$dir/check.script" 2>"$dir/err" ||
  { cat "$dir/err"; exit 1; }
echo ok

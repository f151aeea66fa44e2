#!/bin/sh
# The extra tube's video on each network alone, its reward told some seconds after the close, as
# real SDKs may: one second after it pays, once; three seconds after it pays nothing, except on
# Unity Ads, whose SDK tells a finished video's outcome with the close itself.
# (The player shares usage data here, so the reward events can be counted.)
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
button=PlayStage/Hud/BottomBar/ButtonMoreBotte
for network in google ironsource unity; do
  for late in 1 3; do
    paid=false
    [ "$late" = 1 ] || [ "$network" = unity ] && paid=true
    others=$(printf 'google\nironsource\nunity\n' | grep -vx "$network")
    {
      for other in $others; do echo "ad-fill $other never"; done
      echo "ad-reward-after-close $late"
      echo "wait 2.2"
      echo "tap $button"
      echo "expect-count ad-show-by $network:rewarded 1"
      echo "ad-complete"
      echo "wait 0.5"
      [ "$network" = unity ] || echo "expect $button active true"
      echo "wait 3"
      if $paid; then echo "expect $button active false"; else echo "expect $button active true"; fi
      echo "expect-count firebase watchads_morebottle $($paid && echo 1 || echo 0)"
    } > "$dir/$network-$late.script"
    rm -rf "$dir/data"
    "$game" --headless --consent personalised --usage-data yes --seed 1 --data-dir "$dir/data" --script "$dir/$network-$late.script" ||
      { echo "$network, reward $late s after the close"; exit 1; }
  done
done
echo ok

#!/bin/sh
# Progress reaches the store on the first start, on pause and resume reports and on quit, and only then.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
saved() { sqlite3 "$dir/prefs.sqlite3" "select value from prefs where key='tintrove'"; }

"$game" --headless --consent personalised --usage-data no --data-dir "$dir" --frames 120
saved | grep -q '<CurrentLevel>0</CurrentLevel>' || { echo "no first-start document"; exit 1; }
saved | head -1 | grep -q '^<?xml version="1.0" encoding="utf-16"?>$' || { echo "bad declaration"; exit 1; }

# Win level 1 and kill the process: the next button saved the new level at once; a theme chosen
# after it was never reported, so it is not in the store (no ad filled: a full-screen ad's pause
# would save it).
printf 'ad-fill * never\nplay-level\ntheme 2\nkill\n' | "$game" --headless --consent personalised --usage-data no --data-dir "$dir" --script -
saved | grep -q '<CurrentLevel>1</CurrentLevel>' || { echo "next did not save"; exit 1; }
saved | grep -q '<DefaultTheme>0</DefaultTheme>' || { echo "kill wrote the record"; exit 1; }

# The same with a pause before the kill: the pause saved it.
printf 'theme 2\npause\nkill\n' | "$game" --headless --consent personalised --usage-data no --data-dir "$dir" --script -
saved | grep -q '<DefaultTheme>2</DefaultTheme>' || { echo "pause did not save"; exit 1; }

# A full-screen ad reports a pause too: the interstitial of a replay saved the theme before the kill
# (on the level shown 3, the first the packaged ads set-up shows interstitials at).
printf 'wait 1.2\ntheme 4\ntap PlayStage/Hud/TopBar/ButtonReplay\nwait 0.2\nkill\n' |
  "$game" --headless --consent personalised --usage-data no --data-dir "$dir" --level 2 --script -
saved | grep -q '<DefaultTheme>4</DefaultTheme>' || { echo "the ad's pause did not save"; exit 1; }

# A normal quit saves.
printf 'theme 3\nquit\n' | "$game" --headless --consent personalised --usage-data no --data-dir "$dir" --script -
saved | grep -q '<DefaultTheme>3</DefaultTheme>' || { echo "quit did not save"; exit 1; }


# SIGTERM is a normal quit too: the level set in memory reaches the store.
"$game" --headless --consent personalised --usage-data no --data-dir "$dir" --level 7 --script - <<'SCRIPT' &
wait 100000
SCRIPT
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
saved | grep -q '<CurrentLevel>7</CurrentLevel>' || { echo "SIGTERM did not quit normally"; exit 1; }
echo "signal ok"

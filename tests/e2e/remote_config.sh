#!/bin/sh
# The remote configuration from a file: offline nothing is read and nothing stored; online the
# document's values are activated and stored for the next run, and its pushes are scheduled
# beside the three reminders of the quit.
set -u
game=$1
dir=$(mktemp -d)
writer=
trap '[ -z "$writer" ] || kill "$writer" 2>/dev/null; rm -rf "$dir"' EXIT
failed=0
printf '%s\n' '{"Ads": "{\"minLevel\": 4, \"data\": []}",' \
  ' "push_day": "{\"Version\": 1, \"pushData\": [{\"id\": 5, \"title\": \"Remote push\", \"body\": \"B\", \"deliveryHour\": 48}]}"}' >"$dir/doc.json"
stored() { sqlite3 "$dir/data/prefs.sqlite3" "select value from prefs where key = 'remote_config_active'"; }

printf 'wait 1\nexpect-count remote-config-fetch error 1\nexpect-count remote-config-fetch 1\n' >"$dir/offline.script"
"$game" --headless --offline --data-dir "$dir/data" --remote-config "file://$dir/doc.json" --script "$dir/offline.script" ||
  { echo "offline: the fetch did not fail at once"; failed=1; }
[ -z "$(stored)" ] || { echo "offline: values were stored: $(stored)"; failed=1; }

# The document comes through a pipe a second late, as over a slow network. Work on the workers
# takes no virtual time, so the frames of a one-second wait see it land all the same.
mkfifo "$dir/slow.json"
(sleep 1; exec cat "$dir/doc.json" >"$dir/slow.json") </dev/null >/dev/null 2>&1 &
writer=$!
printf 'wait 1\nexpect-count remote-config-fetch success 1\n' >"$dir/online.script"
"$game" --headless --data-dir "$dir/data" --remote-config "file://$dir/slow.json" --script "$dir/online.script" ||
  { echo "online: the fetch did not succeed"; failed=1; }
stored | grep -qF '"push_day":' || { echo "online: push_day was not stored: $(stored)"; failed=1; }
"$game" --headless --data-dir "$dir/data" --list-notifications >"$dir/list"
grep -q '"Remote push"' "$dir/list" || { echo "the push was not scheduled:"; cat "$dir/list"; failed=1; }
[ "$(grep -c scheduled "$dir/list")" -eq 4 ] || { echo "expected the push and three reminders:"; cat "$dir/list"; failed=1; }

# The period is counted on the wall clock: past it one more fetch goes out, in play or on coming
# back from the background, and none is throttled.
printf '%s\n' 'wait 1' 'advance-clock 29m' 'wait 1' 'expect-count remote-config-fetch 1' \
  'advance-clock 2m' 'wait 1' 'expect-count remote-config-fetch 2' \
  'pause' 'advance-clock 5h' 'resume' 'wait 1' 'expect-count remote-config-fetch 3' \
  'expect-count remote-config-fetch throttled 0' >"$dir/clock.script"
"$game" --headless --data-dir "$dir/data" --remote-config "file://$dir/doc.json" --script "$dir/clock.script" ||
  { echo "the wall clock did not bring the fetches"; failed=1; }
exit $failed

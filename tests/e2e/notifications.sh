#!/bin/sh
# A push schedule handed over by script is kept on the device across runs, listed with its fire
# times, and delivered once the wall clock passes them; quitting leaves the three reminders. A push
# that falls in the quiet hours fires up to 10 h 15 min late, so the clock moves 35 h for the one
# at 24 h (and the one at 48 h stays ahead).
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/push.json" <<'JSON'
{"Version":0,"pushData":[{"id":1,"title":"Bonus tubes","body":"New levels","deliveryHour":24},
 {"id":2,"title":"Come back","body":"Your tubes","deliveryHour":48}]}
JSON

"$game" --headless --data-dir "$dir/data" --script - > "$dir/out.txt" <<SCRIPT
frames 90
push-day $dir/push.json
push-day $dir/push.json
expect-count notification-scheduled 2
advance-clock 35h
frames 2
expect-count notification-delivered game_channel0sssss:1 1
expect GameController active true
expect-count notification-delivered 1
SCRIPT
"$game" --list-notifications --data-dir "$dir/data" > "$dir/list.txt"
[ "$(wc -l < "$dir/list.txt")" -eq 5 ] || { echo "expected five notifications"; cat "$dir/list.txt"; exit 1; }
grep -q '^game_channel0sssss 1 .*[+-][0-9][0-9]:[0-9][0-9] shown "Bonus tubes" "New levels"$' "$dir/list.txt" || { cat "$dir/list.txt"; exit 1; }
grep -q '^game_channel0sssss 2 .*[+-][0-9][0-9]:[0-9][0-9] scheduled "Come back" "Your tubes"$' "$dir/list.txt" || { cat "$dir/list.txt"; exit 1; }
[ "$(grep -c '^tintrove_notification_channel [123] .* scheduled ' "$dir/list.txt")" -eq 3 ] || { cat "$dir/list.txt"; exit 1; }

# The same version in a later run schedules nothing more.
"$game" --headless --data-dir "$dir/data" --script - > /dev/null <<SCRIPT
frames 2
push-day $dir/push.json
expect-count notification-scheduled 0
SCRIPT

echo '{"Version":' > "$dir/bad.json"
for case in "push-day $dir/missing.json" "push-day $dir/bad.json" "login accept"; do
  status=0
  printf 'frames 2\n%s\n' "$case" | "$game" --headless --data-dir "$dir/data" --script - > /dev/null 2>&1 || status=$?
  [ "$status" -eq 1 ] || { echo "'$case' gave exit status $status, not 1"; exit 1; }
done
for bad in 'push-day' 'login maybe' 'login' 'friend-info now'; do
  status=0
  echo "$bad" | "$game" --headless --data-dir "$dir/data" --script - > /dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || { echo "'$bad' gave exit status $status, not 2"; exit 1; }
done
echo "notifications ok"

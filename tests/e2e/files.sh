#!/bin/sh
# The data directory is the player's own: created 0700 and its files 0600 whatever the umask, and
# the event log is never written through a symlink.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
mode() { stat -c %a "$1"; }

(umask 000 && "$game" --headless --data-dir "$dir/data" --frames 30 2>"$dir/err")
[ "$(mode "$dir/data")" = 700 ] || { echo "data dir has mode $(mode "$dir/data")"; failed=1; }
for file in "$dir"/data/*; do
  [ "$(mode "$file")" = 600 ] || { echo "$file has mode $(mode "$file")"; failed=1; }
done
[ -f "$dir/data/prefs.sqlite3" ] && [ -f "$dir/data/analytics.jsonl" ] || { echo "files missing"; ls -l "$dir/data"; failed=1; }

# A relative one-part name, made in the working directory, holds the store too.
(cd "$dir" && "$game" --headless --data-dir relative --frames 30 2>"$dir/err")
[ -f "$dir/relative/prefs.sqlite3" ] || { echo "no store under a relative data dir:"; cat "$dir/err"; failed=1; }

# A symlink in place of the event log: the game says so and leaves the target alone.
mkdir "$dir/linked"
printf 'elsewhere\n' >"$dir/target"
ln -s "$dir/target" "$dir/linked/analytics.jsonl"
"$game" --headless --data-dir "$dir/linked" --frames 30 2>"$dir/err"
[ "$(cat "$dir/target")" = elsewhere ] || { echo "the event log was written through a symlink"; failed=1; }
grep -q "analytics.jsonl" "$dir/err" || { echo "no line about the event log:"; cat "$dir/err"; failed=1; }
exit $failed

#!/bin/sh
# The default data directory is made the player's own when others may use it; a directory named
# with --data-dir that others can write gets one warning and keeps its mode; a private one gets no line.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mode() { stat -c %a "$1"; }

mkdir -p "$dir/xdg/tintrove"
chmod 0755 "$dir/xdg/tintrove"
XDG_DATA_HOME="$dir/xdg" "$game" --headless --frames 1 2> "$dir/default.err" ||
  { echo "the default directory: the run failed"; cat "$dir/default.err"; exit 1; }
[ "$(mode "$dir/xdg/tintrove")" = 700 ] || { echo "the default directory stayed $(mode "$dir/xdg/tintrove")"; exit 1; }
[ -e "$dir/xdg/tintrove/prefs.sqlite3" ] || { echo "the default directory was not used"; exit 1; }
[ "$(wc -l < "$dir/default.err")" -eq 1 ] && grep -q 'was mode 0755; it is now 0700' "$dir/default.err" ||
  { echo "the default directory: not the one line"; cat "$dir/default.err"; exit 1; }

mkdir "$dir/shared"
chmod 0777 "$dir/shared"
"$game" --headless --data-dir "$dir/shared" --frames 1 2> "$dir/shared.err" ||
  { echo "the shared directory: the run failed"; cat "$dir/shared.err"; exit 1; }
[ "$(wc -l < "$dir/shared.err")" -eq 1 ] && grep -q 'warning: the data directory .* can be written by other users' "$dir/shared.err" ||
  { echo "the shared directory: not the one warning"; cat "$dir/shared.err"; exit 1; }
[ "$(mode "$dir/shared")" = 777 ] || { echo "the shared directory was changed to $(mode "$dir/shared")"; exit 1; }

"$game" --headless --data-dir "$dir/private" --frames 1 2> "$dir/private.err" ||
  { echo "the private directory: the run failed"; cat "$dir/private.err"; exit 1; }
[ ! -s "$dir/private.err" ] || { echo "the private directory: lines written"; cat "$dir/private.err"; exit 1; }
echo "data directory modes ok"

#!/bin/sh
# --ads-settings: a file that cannot be meant stops the run with one line; a good one is applied.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '{"fill": {"*": "sometimes"}}' > "$dir/bad.json"
status=0
"$game" --headless --consent personalised --usage-data no --data-dir "$dir/data" --frames 1 --ads-settings "$dir/bad.json" 2> "$dir/err" || status=$?
[ "$status" = 2 ] || { echo "bad settings ran (status $status)"; exit 1; }
grep -q 'ads-settings.*fill of "\*"' "$dir/err" || { echo "no clear line:"; cat "$dir/err"; exit 1; }

# A rule without the unit it is for.
printf '{"fill": "never"}' > "$dir/bare.json"
status=0
"$game" --headless --data-dir "$dir/data" --frames 1 --ads-settings "$dir/bare.json" 2> "$dir/err" || status=$?
[ "$status" = 2 ] || { echo "a bare fill ran (status $status)"; exit 1; }
[ "$(grep -c 'ads-settings.*fill' "$dir/err")" = 1 ] || { echo "not one clear line:"; cat "$dir/err"; exit 1; }

printf '{"fill": {"*": "never"}, "loadSeconds": 0.2}' > "$dir/never.json"
# The IronSource and the AdMob banner both fail.
printf 'wait 0.5\nexpect-count ad-fail banner 2\nexpect-count ad-show banner 0\n' |
  "$game" --headless --consent personalised --usage-data no --data-dir "$dir/data" --ads-settings "$dir/never.json" --script - > /dev/null ||
  { echo "the settings were not applied"; exit 1; }
echo ok

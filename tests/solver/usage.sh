#!/bin/sh
# The solver tool's usage errors exit 2 with one short line naming the option and its range.
set -u
solve=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
usage() {
  expected=$1; shift
  timeout 20 "$solve" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  # CLI11 adds a second line pointing at --help.
  if [ "$status" -ne 2 ] || ! grep -qF -- "$expected" "$dir/err" || [ "$(wc -c <"$dir/err")" -gt 200 ]; then
    echo "tintrove-solve $*: exit $status, expected 2 and a short message with '$expected'; got:"
    cat "$dir/err"
    failed=1
  fi
}
usage "--level: Value -3 not in range 0 to 1000000" --level -3
usage "--level: Value 1e400 not in range 0 to 1000000" --level 1e400
usage "--count: Value 0 not in range 1 to 1000000" --level 1 --count 0
usage "--shuffled: Value 0 not in range 1 to 1000000" --shuffled 0
usage "--time-limit: Value 0 not in range" --level 1 --time-limit 0
usage "--memory-limit: Value 1e9 not in range" --level 1 --memory-limit 1e9
usage "--compare-level requires --shuffled" --level 3 --compare-level 5
usage "--board: File does not exist" --board "$dir/missing"
"$solve" --level 1 --count 2 >/dev/null || { echo "a valid run failed"; failed=1; }
"$solve" --shuffled 2 --compare-level 5 | grep -q "; worst at level 5 .*ratio" || { echo "a comparing run printed no ratio"; failed=1; }
exit $failed

#!/bin/sh
# Every usage error ends with exit status 2 and one short line naming the option and what it takes.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# usage EXPECTED-TEXT ARGS...: the run must exit 2 and print EXPECTED-TEXT on standard error.
usage() {
  expected=$1; shift
  timeout 20 "$game" --headless --data-dir "$dir/data" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF -- "$expected" "$dir/err" || [ "$(wc -l <"$dir/err")" -ne 1 ] ||
     [ "$(wc -c <"$dir/err")" -gt 200 ]; then
    echo "tintrove $*: exit $status, expected 2 and one short line with '$expected'; got:"
    cat "$dir/err"
    failed=1
  fi
}
usage "--frames takes a whole number from 0 to 2147483647" --frames 3000000000
usage "--frames takes a whole number from 0 to 2147483647" --frames -1
usage "--frames takes a whole number from 0 to 2147483647" --frames 1e3
usage "--seed takes a whole number from 0 to 18446744073709551615" --seed -1
usage "--seed takes a whole number from 0 to 18446744073709551615" --seed 18446744073709551616
usage "--bench-frames takes a whole number from 1 to" --bench-frames 0
usage "--bench-next-level takes a whole number from 1 to" --bench-next-level 0
usage "--bench-events takes a whole number from 1 to" --bench-events 0
usage "--autoplay takes a whole number from 1 to" --autoplay 99999999999
usage "--level takes a whole number from 0 to" --level -5
usage "--script takes a file" --script "$dir"
usage "--script takes a file" --script "$dir/missing.script"
usage "--screenshot" --frames 1 --screenshot "$dir/no/such/dir/shot.png"
usage "--remote-config: plain http:// is only allowed to this machine" --remote-config http://example.com/config.json
usage "--remote-config: the address must start with https://" --remote-config ftp://example.com/config.json
usage "--screen takes WxH from 16x16 to 16384x16384" --screen 99999999999x10
usage "--window takes WxH from 16x16 to 16384x16384" --window 8x8
# An empty value is no value: not read as the option left out (a headless run with --script ""
# would run for ever).
usage "--script takes a value, not ''" --script ""
usage "--autoplay takes a value, not ''" --autoplay "" --use-hints
usage "--seed takes a value, not ''" --seed ""
usage "--screen takes a value, not ''" --screen ""
usage "--nonsense" --nonsense
usage "--frames" --frames
# Help and version are not errors.
"$game" --help >/dev/null || { echo "--help failed"; failed=1; }
"$game" --version >/dev/null || { echo "--version failed"; failed=1; }
exit $failed

#!/bin/sh
# A path the game is handed that is no regular file (a device, a pipe nobody writes, a directory,
# a symlink), or one too large or missing, is refused with one line: it never hangs the run.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
mkfifo "$dir/pipe"
mkdir "$dir/folder"
printf '{"Version": 1, "pushData": []}' >"$dir/day.json"
ln -s "$dir/day.json" "$dir/link.json"
head -c 1100000 /dev/zero >"$dir/large.json"

# refused EXPECTED-STATUS EXPECTED-TEXT ARGS...: the run ends (within the time limit) with that
# status and one line holding that text.
refused() {
  expected_status=$1 expected=$2; shift 2
  timeout -k 5 60 "$game" --headless --data-dir "$dir/data" "$@" >/dev/null 2>"$dir/err"
  status=$?
  if [ "$status" -ne "$expected_status" ] || ! grep -qF -- "$expected" "$dir/err" || [ "$(wc -l <"$dir/err")" -ne 1 ]; then
    echo "tintrove $*: exit $status, expected $expected_status and one line with '$expected'; got:"
    cat "$dir/err"
    failed=1
  fi
}
# A script command that fails ends the run with status 1 and the script's line; the game has
# started by then.
command() {
  printf 'wait 1\n%s\n' "$1" >"$dir/run.script"
  refused 1 "line 2: $2" --script "$dir/run.script"
}

command "push-day /dev/zero" "push-day: /dev/zero is a device, not a regular file"
command "push-day $dir/pipe" "push-day: $dir/pipe is a pipe, not a regular file"
command "push-day $dir/folder" "push-day: $dir/folder is a directory, not a regular file"
command "push-day $dir/link.json" "push-day: $dir/link.json is a symbolic link, which is not followed"
command "push-day $dir/large.json" "push-day: $dir/large.json is larger than the 1048576 bytes allowed"
command "push-day $dir/missing.json" "push-day: $dir/missing.json does not exist"
command "screenshot $dir/pipe" "screenshot: $dir/pipe is a pipe, not a regular file"
command "screenshot $dir/folder" "screenshot: $dir/folder is a directory, not a regular file"
[ -p "$dir/pipe" ] || { echo "the pipe was replaced"; failed=1; }
refused 2 "--script takes a file of commands or -, and $dir/pipe is a pipe, not a regular file" --script "$dir/pipe"
refused 2 "--ads-settings takes a JSON file, and /dev/zero is a device, not a regular file" --ads-settings /dev/zero
refused 0 "remote config: file:///dev/zero: /dev/zero is a device, not a regular file" --frames 30 --remote-config file:///dev/zero
refused 0 "--screenshot: $dir/pipe is a pipe, not a regular file" --frames 1 --screenshot "$dir/pipe"

# A pipe in place of the event log: the game says so and plays on.
mkdir -m 700 "$dir/piped"
mkfifo "$dir/piped/analytics.jsonl"
timeout -k 5 60 "$game" --headless --data-dir "$dir/piped" --frames 30 2>"$dir/err"
status=$?
if [ "$status" -ne 0 ] || ! grep -qF "analytics log $dir/piped/analytics.jsonl: cannot open" "$dir/err"; then
  echo "a pipe as the event log: exit $status; got:"; cat "$dir/err"; failed=1
fi

# A good screenshot replaces the file before it in one rename, and leaves nothing else behind.
printf 'old' >"$dir/shot.png"
printf 'push-day %s\nscreenshot %s\n' "$dir/day.json" "$dir/shot.png" >"$dir/good.script"
timeout -k 5 60 "$game" --headless --data-dir "$dir/data" --script "$dir/good.script" >/dev/null 2>"$dir/err" ||
  { echo "a good push-day and screenshot failed:"; cat "$dir/err"; failed=1; }
head -c 4 "$dir/shot.png" | grep -q PNG || { echo "the screenshot is no PNG"; failed=1; }
[ -z "$(find "$dir" -maxdepth 1 -name '.shot.png.*')" ] || { echo "a temporary file was left"; failed=1; }
exit $failed

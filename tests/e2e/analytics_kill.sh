#!/bin/sh
# Events queued for a collector that refuses them outlive a kill -9: the next start, with a
# collector that takes them, delivers every event logged more than the persist interval (5 s of
# game time) before the kill, each exactly once. The first run is the game installed beside
# settings whose batches are never due, so only the queue's own writes can keep the events; the
# packaged settings would send (and so write) a batch before the kill, as the game races ahead
# on its virtual clock.
set -eu
game=$1
here=$(dirname "$0")
dir=$(mktemp -d)
pids=
trap 'for pid in $pids; do kill "$pid" 2>/dev/null || true; done; rm -rf "$dir"' EXIT
persist_seconds=5

# poll WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds, for at most 60 s.
poll() {
  what=$1; shift
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "timed out waiting for $what"; exit 1; }
    sleep 0.1
  done
}

# collector NAME STATUS: a collector answering STATUS to every batch; sets $url.
collector() {
  python3 "$here/../../tools/collector/collector.py" --port-file "$dir/$1.port" --out "$dir/$1.ndjson" --status "$2" &
  pids="$pids $!"
  poll "the $1 collector" test -s "$dir/$1.port"
  url="http://127.0.0.1:$(cat "$dir/$1.port")/events"
}

# The game as installed (it reads the resources beside bin/), with its settings changed.
mkdir -p "$dir/install/bin" "$dir/install/share/tintrove"
ln "$game" "$dir/install/bin/tintrove" 2>/dev/null || cp "$game" "$dir/install/bin/tintrove"
cp -R "$here/../../resources" "$dir/install/share/tintrove/resources"
python3 - "$dir/install/share/tintrove/resources/GameSettings.json" "$persist_seconds" <<'EOF'
import json, sys
settings = json.load(open(sys.argv[1]))
settings.update(AnalyticsBatchEvents=10000, AnalyticsBatchSeconds=86400, AnalyticsPersistEvents=10,
                AnalyticsPersistSeconds=float(sys.argv[2]))
json.dump(settings, open(sys.argv[1], "w"))
EOF

# marked: the first run has logged its fourth undo (and is still running).
marked() {
  kill -0 "$game_pid" 2>/dev/null || { echo "the first run ended before the kill:"; cat "$dir/first.out"; exit 1; }
  [ "$(cat "$dir/data/analytics.jsonl" 2>/dev/null | grep -c '"service":"firebase","name":"undo"')" -ge 4 ]
}

# Pours and undos, then a pause past the persist interval, then one more undo (the mark the test
# waits for) and play that goes on until the kill.
undo=PlayStage/Hud/BottomBar/ButtonUndo
{
  echo "wait 1.2"
  for i in 1 2 3 4; do
    [ "$i" -eq 4 ] && echo "wait $((persist_seconds + 2))"
    printf 'tap PlayStage/Board/Rows/Row0/Bottle[0]\nwait 0.5\ntap PlayStage/Board/Rows/Row0/Bottle[2]\nwait 2\ntap %s\nwait 1\n' "$undo"
  done
  echo "wait 100000"
} >"$dir/play.script"

collector refusing 503
"$dir/install/bin/tintrove" --headless --seed 1 --level 1 --consent personalised --usage-data yes --data-dir "$dir/data" \
  --analytics-endpoint "$url" --script "$dir/play.script" >"$dir/first.out" 2>&1 &
game_pid=$!
pids="$pids $game_pid"
poll "the fourth undo" marked
kill -9 "$game_pid"
status=0
wait "$game_pid" 2>/dev/null || status=$?
[ "$status" -eq 137 ] || { echo "the game was not killed (exit $status):"; cat "$dir/first.out"; exit 1; }
cp "$dir/data/analytics.jsonl" "$dir/before-kill.jsonl"

# The packaged settings: a batch every 30 s of play and one more at the quit.
collector taking 200
printf 'wait 70\n' >"$dir/deliver.script"
"$game" --headless --seed 1 --data-dir "$dir/data" --analytics-endpoint "$url" --script "$dir/deliver.script" >"$dir/second.out" 2>&1 ||
  { echo "the second run failed:"; cat "$dir/second.out"; exit 1; }

# The k-th event Firebase took in the first run is the install's event k. Those logged more than
# the persist interval before the last undo (so before the kill) must each have come once.
python3 - "$dir/before-kill.jsonl" "$dir/taking.ndjson" "$persist_seconds" <<'EOF'
import collections, json, sys
logged = [json.loads(line) for line in open(sys.argv[1])]
firebase = [event for event in logged if event["service"] == "firebase"]
mark = [event for event in firebase if event["name"] == "undo"][3]["time"]
expected = [(seq, event["name"]) for seq, event in enumerate(firebase, 1) if event["time"] < mark - float(sys.argv[3])]
received = [json.loads(line) for line in open(sys.argv[2])]
installs = {line["install"] for line in received}
counts = collections.Counter((line["seq"], line["event"]) for line in received)
problems = [f"event {seq} ({name}) arrived {counts[(seq, name)]} times" for seq, name in expected if counts[(seq, name)] != 1]
if len(installs) != 1: problems.append(f"the events came from {len(installs)} installs")
if sum(name == "undo" for _, name in expected) != 3: problems.append("the undos before the pause are not all expected")
print("\n".join(problems) or f"{len(expected)} events logged before the kill arrived once each")
sys.exit(1 if problems else 0)
EOF

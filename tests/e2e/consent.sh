#!/bin/sh
# Consent before ads and analytics. A first start asks both questions before any ad loads or any
# usage data leaves; each answer is kept, takes effect at once and is not asked again; the
# command line answers before the start.
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
dialog=GameController/DialogManager/Dialogs/DialogConsent
run() { name=$1; shift; "$game" --headless --seed 1 "$@" --script "$dir/$name.script" 2>"$dir/err" || { echo "$name:"; cat "$dir/err"; exit 1; }; }

cat >"$dir/first.script" <<SCRIPT
wait 1.2
expect $dialog active true
expect $dialog/Group/AdsQuestion active true
expect $dialog/Group/UsageQuestion active true
expect-count ad-request 0
expect-count firebase 0
consent ads limited
expect $dialog/Group/AdsQuestion active false
expect $dialog active true
wait 1
expect-count ad-request-consent personalised 0
expect-count firebase 0
tap $dialog/Group/UsageQuestion/ButtonShare
expect $dialog active false
expect-count firebase consent_usage 1
SCRIPT
run first --data-dir "$dir/data"
sqlite3 "$dir/data/prefs.sqlite3" "select key, value from prefs where key like 'consent_%' order by key" >"$dir/stored"
printf 'consent_ads|limited\nconsent_usage|yes\n' | cmp -s - "$dir/stored" || { echo "the answers were not stored:"; cat "$dir/stored"; exit 1; }

# The next start asks nothing (no consent dialog is made: only the loading screen and the options
# dialog, made hidden ahead of its first use), and its ads are not personalised from the first request.
printf 'wait 1.2\nexpect GameController/DialogManager/Dialogs children 2\nexpect-count ad-show banner 1\nexpect-count ad-request-consent personalised 0\n' >"$dir/again.script"
run again --data-dir "$dir/data"

# Answered on the command line: no question; a later answer (as from the settings) goes with the next requests.
cat >"$dir/flags.script" <<SCRIPT
wait 1.2
expect GameController/DialogManager/Dialogs children 2
expect-count ad-request-consent personalised 0
expect-count firebase 0
consent ads personalised
wait 1
tap PlayStage/Hud/BottomBar/ButtonMoreBotte
ad-complete
wait 1
expect-count ad-request-consent personalised 1
SCRIPT
run flags --data-dir "$dir/fresh" --consent limited --usage-data no
echo ok

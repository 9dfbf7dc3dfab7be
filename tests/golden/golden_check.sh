#!/usr/bin/env bash
# Golden replay: plays round.script headless, then round2.script over the stored round of
# round2.store, and compares their dumps, line by line, with round.expected, so any change to
# the rules, the next values, the flow or the stored record shows up as a diff.
#   Usage: golden_check.sh TUMBLORAX [--update]
# When a change of the game's behaviour is meant, regenerate the expected file on purpose and
# commit it with the change that caused it:
#   tests/golden/golden_check.sh build/app/tumblorax --update
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$1"
expected="$here/round.expected"
actual="$(mktemp)"
trap 'rm -f "$actual"' EXIT
"$game" --headless --seed 5 --script "$here/round.script" >"$actual" 2>/dev/null
# The second replay resumes the stored round of round2.store from a data directory of its own.
data="$(mktemp -d)"
trap 'rm -f "$actual"; rm -rf "$data"' EXIT
while read -r key type value; do
  [[ -z "$key" || "$key" == \#* ]] && continue
  "$game" store --data-dir "$data" set "$key" "$type" "$value" >/dev/null
done <"$here/round2.store"
"$game" --headless --data-dir "$data" --seed 5 --script "$here/round2.script" >>"$actual" 2>/dev/null
if [[ "${2:-}" == "--update" ]]; then
  cp "$actual" "$expected"
  echo "golden: wrote $(wc -l <"$expected") lines to $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "golden: the replay differs from $expected (first differing dump above)." >&2
  echo "golden: if the change is meant: $0 $game --update" >&2
  exit 1
fi
echo "golden: $(wc -l <"$actual") dumps as expected"

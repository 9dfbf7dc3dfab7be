#!/usr/bin/env bash
# `verify` checks recorded rounds on the round session alone: it agrees with the scene replay on
# every round of a 200-round book (both modes), checks a round exported to a file, and refuses
# an exported round with one shot moved to another column or step, or with a changed score.
#   Usage: verify_checks.sh TUMBLORAX
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$dir/data"

for mode in 0 1; do
  "$game" --headless --autoplay --rounds 100 --mode "$mode" --data-dir "$data" --seed "$((mode + 21))" \
    >/dev/null 2>"$dir/err" || { cat "$dir/err"; fail "autoplay of mode $mode failed"; }
done

"$game" verify --data-dir "$data" >"$dir/verdicts" || fail "not every round verified: $(grep -v '"verified":true' "$dir/verdicts")"
rounds=$(wc -l <"$dir/verdicts")
[[ $rounds -ge 20 ]] || fail "only $rounds rounds in the book"
# The scene replay agrees on every one, score included.
while read -r line; do
  id="$(sed 's/^{"id":\([0-9]*\),.*/\1/' <<<"$line")"
  score="$(sed 's/.*"score":\([0-9]*\),.*/\1/' <<<"$line")"
  "$game" replay --data-dir "$data" --id "$id" --headless --dump-state >"$dir/dump" 2>/dev/null ||
    fail "round $id verified but does not replay to its recorded state"
  tail -1 "$dir/dump" | grep -q "\"score\":$score[,}]" || fail "round $id: the replay ends on another score than $score"
done <"$dir/verdicts"

# A round checked off the machine that played it: exported, then verified from the file alone.
id="$(head -1 "$dir/verdicts" | sed 's/^{"id":\([0-9]*\),.*/\1/')"
"$game" ranking --data-dir "$data" --export "$id" >"$dir/round.json"
"$game" verify "$dir/round.json" | grep -q '"verified":true' || fail "the exported round did not verify"

refused() {  # NAME PERL-EDIT REASON
  perl -pe "$2" "$dir/round.json" >"$dir/edited.json"
  cmp -s "$dir/round.json" "$dir/edited.json" && fail "$1: the edit changed nothing"
  rc=0
  "$game" verify "$dir/edited.json" >"$dir/out" || rc=$?
  [[ $rc == 1 ]] || fail "$1: verify exited $rc, not 1: $(cat "$dir/out")"
  grep -q '"verified":false' "$dir/out" || fail "$1 was not refused: $(cat "$dir/out")"
  grep -q "$3" "$dir/out" || fail "$1: unexpected reason: $(cat "$dir/out")"
}
# The first shot into the next column; the second shot one step later; the score raised by 2.
refused "a shot in another column" 's/("e":"\d+s)(\d)/$1.(($2+1)%5)/e' 'inputs\|does not end'
refused "a shot at another step" 's/("e":"[^.]*\.)(\d+)/$1.($2+1)/e' 'inputs\|does not end'
refused "a changed score" 's/"s":(\d+)/"\"s\":".($1+2)/e' 'claimed score'
echo "verify: $rounds rounds verified and replayed alike; the edited exports were refused"

#!/usr/bin/env bash
# A damaged stored record book is kept aside, the game starts and ranks new rounds, the
# ranking and replay commands read the book the rounds left, and rounds of several starts are
# ranked together.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" store --data-dir "$dir" set RECORDS_BOOK string '{"v":1,"rounds":[{broken' >/dev/null
"$game" --headless --autoplay --rounds 3 --data-dir "$dir" --seed 3 >"$dir/out" 2>"$dir/err" ||
  fail "the game did not play on a damaged record book"
grep -q 'RECORDS_BOOK" cannot be read' "$dir/err" || fail "the damaged book was not logged"
kept="$("$game" store --data-dir "$dir" get RECORDS_DAMAGED_RECORDS_BOOK_1)"
[[ "$kept" == *'{"v":1,"rounds":[{broken'* ]] || fail "the damaged book was not kept aside: $kept"

"$game" ranking --data-dir "$dir" >"$dir/ranking"
[[ "$(wc -l <"$dir/ranking")" == 3 ]] || fail "three rounds should be ranked: $(cat "$dir/ranking")"
"$game" ranking --data-dir "$dir" --mode 1 | grep -q . && fail "mode 1 has no rounds"
first="$(head -1 "$dir/ranking")"
[[ "$first" == '{"rank":1,"mode":0,"score":'* ]] || fail "unexpected ranking line: $first"

# The tutorial round cannot be watched; the others replay to their recorded state.
for id in 2 3; do
  "$game" replay --data-dir "$dir" --id "$id" --headless --dump-state >"$dir/dump" 2>/dev/null ||
    fail "round $id did not replay exactly"
  grep -q '"state":"GameOver"' "$dir/dump" || fail "no final dump for round $id"
done
"$game" replay --data-dir "$dir" --id 99 --headless 2>/dev/null && fail "an unknown id replayed"
# Reading commands create nothing: without a save they fail with a message and leave no folder.
for read in "ranking --data-dir $dir/none" "replay --data-dir $dir/none --id 2 --headless"; do
  rc=0
  $game $read >/dev/null 2>"$dir/err" || rc=$?
  [[ $rc == 1 ]] || fail "'$read' without a save should exit 1, not $rc"
  grep -q "cannot read" "$dir/err" || fail "'$read' gave no reason: $(cat "$dir/err")"
  [[ ! -e "$dir/none" ]] || fail "'$read' created the data directory"
done
# A replay writes no file beside the save.
before="$(ls "$dir")"
"$game" replay --data-dir "$dir" --id 2 --headless >/dev/null 2>&1 || fail "round 2 did not replay"
[[ "$(ls "$dir")" == "$before" ]] || fail "the replay wrote files: $(ls "$dir")"
rc=0
"$game" replay --data-dir "$dir" --headless 2>/dev/null || rc=$?
[[ $rc == 2 ]] || fail "no id should be a usage error, not $rc"
# A replay in a window (SDL's offscreen one here) ends when the window is told to close
# (SIGTERM), and says it was left before its end.
SDL_VIDEODRIVER=offscreen "$game" replay --data-dir "$dir" --id 2 >/dev/null 2>"$dir/window" &
window=$!
sleep 2
kill -TERM "$window"
for _ in $(seq 40); do kill -0 "$window" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$window" 2>/dev/null; then
  kill -KILL "$window"
  fail "a replay in a window went on after SIGTERM"
fi
rc=0
wait "$window" || rc=$?
[[ $rc == 1 ]] && grep -q "left before its end" "$dir/window" ||
  fail "a replay closed early should say so and exit 1, not $rc: $(tail -2 "$dir/window")"
# Rounds played over several starts are kept: the ranking holds the ten best of them all, best
# first.
many="$dir/many"
for seed in 11 12 13 14; do
  "$game" --headless --autoplay --rounds 3 --data-dir "$many" --seed "$seed" 2>/dev/null |
    sed -n 's/^round [0-9]* score \([0-9]*\) .*/\1/p' >>"$dir/played"
done
[[ "$(wc -l <"$dir/played")" == 12 ]] || fail "twelve rounds should have been played"
expected="$(sort -rn "$dir/played" | head -10 | tr '\n' ' ')"
ranked="$("$game" ranking --data-dir "$many" | sed 's/.*"score":\([0-9]*\).*/\1/' | tr '\n' ' ')"
[[ "$ranked" == "$expected" ]] || fail "the ranking after four starts is '$ranked', not '$expected'"

# A round left running (saved with its board, as when the app quits) is resumed at the next
# start with no damaged record, and ranked when it ends.
run="$(mktemp -d)"
printf 'wait 3\ntap PlayBtn\nwait 2\nshoot 2\nwait 1\nshoot 2\nwait 1\n' >"$run/script"
"$game" --headless --data-dir "$run" --script "$run/script" >/dev/null 2>&1 || true
"$game" store --data-dir "$run" get RECORDS_RUNNING >/dev/null || fail "the running round was not saved"
"$game" --headless --data-dir "$run" --frames 120 >/dev/null 2>"$run/err"
grep -q "RECORDS_RUNNING\" cannot be read" "$run/err" && fail "the running round's record was refused"
rm -rf "$run"

# A round closed mid-round, resumed at the next start and ended there in each way: the book
# stays readable (the next start sets nothing aside) and ranks it.
code=163N-QK8N-FMW
ends=(
  "home|wait 3|tap HomeBtn|wait 1.5"
  "new-game|wait 3|tap NewBtn|wait 1"
  "continue-then-home|wait 3|tap ContinueBtn|wait 1|shoot 1|wait 1|tap PauseBtn|wait 1|tap HomeBtn|wait 1.5"
  "continue-then-restart|wait 3|tap ContinueBtn|wait 1|shoot 3|wait 1|tap PauseBtn|wait 1|tap RetryBtn|wait 1"
  "continue-then-quit-again|wait 3|tap ContinueBtn|wait 1|shoot 3|wait 1"
  "autoplay"
  "challenge"
)
for end in "${ends[@]}"; do
  name="${end%%|*}"
  run="$(mktemp -d)"
  printf 'wait 3\ntap PlayBtn\nwait 2\nshoot 2\nwait 1\nshoot 2\nwait 1\n' >"$run/first"
  "$game" --headless --data-dir "$run" --script "$run/first" >/dev/null 2>&1 ||
    fail "$name: the first start did not play"
  case "$name" in
    autoplay) "$game" --headless --data-dir "$run" --autoplay --rounds 1 >/dev/null 2>"$run/err" ;;
    challenge)
      "$game" --headless --data-dir "$run" --challenge "$code" --autoplay --rounds 1 \
        >/dev/null 2>"$run/err" ;;
    *)
      tr '|' '\n' <<<"${end#*|}" >"$run/second"
      "$game" --headless --data-dir "$run" --script "$run/second" >/dev/null 2>"$run/err" ;;
  esac || fail "$name: the second start failed: $(tail -3 "$run/err")"
  "$game" --headless --data-dir "$run" --frames 120 >/dev/null 2>"$run/err3"
  grep -q "cannot be read" "$run/err" "$run/err3" && fail "$name: a stored record was refused"
  "$game" ranking --data-dir "$run" >"$run/ranking" || fail "$name: ranking exited $?"
  if [[ "$name" == continue-then-quit-again ]]; then
    [[ ! -s "$run/ranking" ]] || fail "$name: a round still running was ranked"
  else
    grep -q '"shots":[1-9]' "$run/ranking" || fail "$name: the resumed round is not ranked"
  fi
  "$game" store --data-dir "$run" list | grep -q RECORDS_DAMAGED && fail "$name: a record was set aside"
  rm -rf "$run"
done
echo ok

#!/usr/bin/env bash
# The commands that read the save (ranking, replay, verify, store get) leave the data
# directory's listing and the save's bytes as they were: after a game that closed (no log
# beside the save) and after one that was killed mid-round (its log and index left beside it).
set -euo pipefail
game="$1"
work="$(mktemp -d)"
running=""
trap '[[ -n "$running" ]] && kill -9 "$running" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The listing, and the bytes of the save and of the log (the index is the running SQLite's
# shared memory: a reader may take its read locks there).
snapshot() {
  (cd "$1" && ls -A && sha256sum settings.db && if [[ -e settings.db-wal ]]; then sha256sum settings.db-wal; fi)
}

read_all() {
  # Round 1 is the tutorial's, which neither replays nor verifies.
  local data="$1" id=2
  "$game" ranking --data-dir "$data" >"$work/ranking" || fail "$2: ranking failed"
  grep -q "\"id\":$id}" "$work/ranking" || fail "$2: round $id is not ranked"
  "$game" ranking --data-dir "$data" --export "$id" >"$work/round.json" || fail "$2: export failed"
  "$game" verify --data-dir "$data" --id "$id" >/dev/null || fail "$2: round $id did not verify"
  "$game" replay --data-dir "$data" --id "$id" --headless >/dev/null 2>&1 ||
    fail "$2: round $id did not replay"
  "$game" store --data-dir "$data" get NORMALMAXGAMETIMES >/dev/null || fail "$2: store get failed"
}

check() {
  local data="$1" name="$2"
  snapshot "$data" >"$work/before"
  read_all "$data" "$name"
  snapshot "$data" >"$work/after"
  diff "$work/before" "$work/after" >&2 || fail "$name: the read commands changed the data directory"
}

closed="$work/closed"
"$game" --headless --data-dir "$closed" --autoplay --rounds 2 --seed 5 >/dev/null 2>&1
[[ ! -e "$closed/settings.db-wal" ]] || fail "a closed game should leave no log"
check "$closed" "closed game"

killed="$work/killed"
"$game" --headless --data-dir "$killed" --autoplay --rounds 1000 --seed 6 >/dev/null 2>&1 &
running=$!
for _ in $(seq 600); do
  if [[ $("$game" store --data-dir "$killed" get NORMALMAXGAMETIMES 2>/dev/null) -ge 2 ]] 2>/dev/null &&
    [[ $(stat -c %s "$killed/settings.db-wal" 2>/dev/null || echo 0) -gt 4200 ]]; then
    break
  fi
  sleep 0.05
done
kill -9 "$running"
wait "$running" 2>/dev/null || true
running=""
[[ $(stat -c %s "$killed/settings.db-wal") -gt 4200 ]] || fail "the killed game left no log"
check "$killed" "killed game"
# What the log holds is read: the game that starts next finds the same rounds.
"$game" ranking --data-dir "$killed" >"$work/read"
"$game" --headless --data-dir "$killed" --frames 1 >/dev/null 2>&1
"$game" ranking --data-dir "$killed" | diff "$work/read" - >&2 ||
  fail "the reader saw other rounds than the game's next start"
echo "read commands leave the save as it was"

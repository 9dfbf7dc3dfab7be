#!/usr/bin/env bash
# Whole-process checks of what guards a save while a game runs: its lock, a save moved in or
# removed under it, a damaged log, another user's files and a read-only medium.
#   Usage: save_guard_checks.sh TUMBLORAX CHECK
set -euo pipefail
game="$1"
check="$2"
work="$(mktemp -d)"
cleanup() {
  [[ -n "${running:-}" ]] && kill "$running" 2>/dev/null
  mountpoint -q "$work/mounted" 2>/dev/null && umount "$work/mounted"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$check: $*"; exit 1; }
skip() { echo "$check: skipped: $*"; exit 77; }
data="$work/data"

# A round held still on the pause panel for a while (the game steps as fast as it can), then
# played on and saved by an app pause.
slow_round() {
  printf '%s\n' 'wait 3' 'tap PlayBtn' 'wait 1' 'shoot 1' 'wait 0.7' 'tap PauseBtn' 'wait 120000' \
    'tap ResumeBtn' 'wait 1' 'shoot 2' 'wait 0.7' 'app-pause' "$@" 'dump'
}
# Waits until the running game has stored its round (the pause panel's save).
wait_for_stored_round() {
  for _ in $(seq 400); do
    [[ $("$game" store --data-dir "$data" get BRICKCOUNT 2>/dev/null) -gt 0 ]] 2>/dev/null && return
    sleep 0.05
  done
  fail "the game stored no round"
}
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

case "$check" in
  removed-lock)
    # The lock file removed while a game runs and a second game started: the second plays and
    # saves, and the first game's later saves are refused instead of writing over them.
    slow_round >"$work/script"
    "$game" --headless --data-dir "$data" --script "$work/script" >"$work/out" 2>"$work/err" &
    running=$!
    wait_for_stored_round
    rm "$data/settings.lock"
    "$game" --headless --data-dir "$data" --autoplay --rounds 1 >/dev/null 2>"$work/second.err" ||
      fail "the second game did not play: $(cat "$work/second.err")"
    wait "$running"; running=""
    [[ $("$game" store --data-dir "$data" get BRICKCOUNT) == 0 ]] ||
      fail "the first game's round was written over the second game's save"
    [[ $("$game" store --data-dir "$data" get NORMALMAXGAMETIMES) == 1 ]]
    grep -Eq "could not be taken again|another program wrote to .* while this game ran" "$work/err" ||
      fail "no reason given: $(cat "$work/err")"
    ;;
  recreated-directory)
    # The data directory removed while a game runs: the save that recreates it claims it
    # again, so a second game started afterwards is refused.
    slow_round 'wait 120000' >"$work/script"
    "$game" --headless --data-dir "$data" --script "$work/script" >/dev/null 2>"$work/err" &
    running=$!
    wait_for_stored_round
    rm -rf "$data"
    # Its next save comes after the long wait on the pause panel (slow under the sanitizers).
    for _ in $(seq 5600); do
      [[ -e "$data/settings.db" ]] && break
      kill -0 "$running" 2>/dev/null || break
      sleep 0.05
    done
    [[ -e "$data/settings.db" ]] || fail "the game did not recreate its save"
    set +e
    "$game" --headless --data-dir "$data" --autoplay --rounds 1 >/dev/null 2>"$work/second.err"
    second=$?
    set -e
    [[ $second -eq 1 ]] && grep -q "already running on this save" "$work/second.err" ||
      fail "a second game was not refused (exit $second): $(cat "$work/second.err")"
    ;;
  foreign-lock)
    # A lock file left by a run as root (mode 444) still keeps a second game of the player out.
    [[ $(id -u) -eq 0 ]] || skip "needs root to leave a root-owned lock file"
    chmod 0777 "$work"
    mkdir -m 0777 "$data"
    "${as_nobody[@]}" "$game" store --data-dir "$data" set MONEY int 500
    printf '1\n' >"$data/settings.lock" && chmod 0444 "$data/settings.lock"
    slow_round >"$work/script"
    "${as_nobody[@]}" "$game" --headless --data-dir "$data" --script "$work/script" >/dev/null 2>&1 &
    running=$!
    wait_for_stored_round
    set +e
    "${as_nobody[@]}" "$game" --headless --data-dir "$data" --autoplay --rounds 1 >"$work/out" 2>"$work/err"
    second=$?
    set -e
    [[ $second -eq 1 && ! -s "$work/out" ]] && grep -q "already running on this save" "$work/err" ||
      fail "the second game was not refused (exit $second): $(cat "$work/err")"
    ;;
  linked-lock)
    # A lock file that is a link is not followed: the file it names keeps its content, and the
    # game says why it cannot start.
    mkdir "$data"
    printf 'notes\n' >"$work/notes.txt"
    ln -s "$work/notes.txt" "$data/settings.lock"
    set +e
    "$game" --headless --data-dir "$data" --frames 1 >/dev/null 2>"$work/err"
    status=$?
    set -e
    [[ $status -eq 1 ]] && grep -q "symbolic link" "$work/err" || fail "exit $status: $(cat "$work/err")"
    [[ $(cat "$work/notes.txt") == notes ]] || fail "the linked file was overwritten"
    ;;
  replaced-save)
    # A save moved into place while the game runs (a backup put back) is kept aside whole
    # before the game writes its own record.
    slow_round >"$work/script"
    "$game" --headless --data-dir "$data" --script "$work/script" >"$work/out" 2>"$work/err" &
    running=$!
    wait_for_stored_round
    "$game" store --data-dir "$work/backup" set MONEY int 777
    mv "$work/backup/settings.db" "$data/settings.db"
    wait "$running"; running=""
    kept=$(cd "$data" && ls | grep -E '^settings\.db\.replaced-[0-9-]+$' || true)
    [[ -n "$kept" ]] || fail "the save moved in was not kept: $(ls "$data"); $(cat "$work/err")"
    mkdir "$work/look" && cp "$data/$kept" "$work/look/settings.db"
    [[ $("$game" store --data-dir "$work/look" get MONEY) == 777 ]] || fail "the kept save lost its coins"
    score=$(sed -E 's/.*"score":([0-9]+).*/\1/' "$work/out")
    [[ $("$game" store --data-dir "$data" get SCORE) == "$score" ]] || fail "the game's record was not written"
    grep -q "kept as $data/$kept" "$work/err" || fail "the log does not name both files: $(cat "$work/err")"
    ;;
  removed-during-last-commit)
    # The save removed while the last commit of a session is written (the game is held right
    # after it with strace's delay injection): the game writes its record anew.
    command -v strace >/dev/null || skip "strace is not installed"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    printf '%s\n' 'wait 3' 'tap PlayBtn' 'wait 1' 'shoot 1' 'wait 0.7' 'shoot 2' 'wait 0.7' \
      'app-pause' 'dump' >"$work/script"
    play=("$game" --headless --seed 2 --script "$work/script")
    # Which write is the commit trace's last line: the last commit.
    SETTINGS_STORE_COMMIT_TRACE="$work/trace" strace -qq -y -o "$work/calls" -e trace=write \
      "${play[@]}" --data-dir "$work/probe" >/dev/null 2>&1
    last=$(grep -n "^write(" "$work/calls" | grep "<$work/trace>" | tail -1 | cut -d: -f1)
    [[ -n "$last" ]] || fail "no commit was traced"
    commits=$(grep -c '^commit' "$work/trace")
    SETTINGS_STORE_COMMIT_TRACE="$work/commits" strace -qq -o /dev/null -e trace=write \
      -e inject=write:delay_exit=3000000:when="$last" "${play[@]}" --data-dir "$data" \
      >"$work/out" 2>"$work/err" &
    running=$!
    for _ in $(seq 400); do
      [[ $(grep -c '^commit' "$work/commits" 2>/dev/null) -ge $commits ]] && break
      sleep 0.02
    done
    rm -rf "$data"
    wait "$running"; running=""
    score=$(sed -E 's/.*"score":([0-9]+).*/\1/' "$work/out")
    [[ $("$game" store --data-dir "$data" get SCORE 2>/dev/null) == "$score" ]] ||
      fail "the last save was lost with the removed file: $(tail -3 "$work/err")"
    [[ $("$game" store --data-dir "$data" get UNLOCKSKIN) == ":4" ]]
    ;;
  bit-flipped-wal)
    # One bit flipped in the first frame of the log a killed game left: the damage is
    # reported and the files kept aside, and what is lost is at most the round being played
    # (each round's end is copied out of the log).
    "$game" --headless --data-dir "$data" --autoplay --rounds 1000 >/dev/null 2>&1 &
    running=$!
    # Killed once three rounds are stored and the log holds saves of the next one (each
    # round's end empties the log, so a kill just after one would leave nothing to damage).
    for _ in $(seq 600); do
      if [[ $("$game" store --data-dir "$data" get NORMALMAXGAMETIMES 2>/dev/null) -ge 3 ]] 2>/dev/null &&
        [[ $(stat -c %s "$data/settings.db-wal" 2>/dev/null || echo 0) -gt 4200 ]]; then
        break
      fi
      sleep 0.05
    done
    kill -9 "$running"; wait "$running" 2>/dev/null || true; running=""
    rounds=$("$game" store --data-dir "$data" get NORMALMAXGAMETIMES)
    [[ $(stat -c %s "$data/settings.db-wal") -gt 4200 ]] || fail "the killed game left no log"
    byte=$(od -An -tu1 -j 256 -N1 "$data/settings.db-wal" | tr -d ' ')
    printf "\\x$(printf %02x $((byte ^ 16)))" |
      dd of="$data/settings.db-wal" bs=1 seek=256 conv=notrunc status=none
    "$game" --headless --data-dir "$data" --frames 1 >/dev/null 2>"$work/err"
    grep -q "write-ahead log is damaged" "$work/err" || fail "the damage went unnoticed: $(cat "$work/err")"
    ls "$data" | grep -q '^settings\.db\.wal-damaged-.*-wal$' || fail "no copy of the log was kept"
    after=$("$game" store --data-dir "$data" get NORMALMAXGAMETIMES)
    ((after >= rounds - 1)) || fail "$rounds rounds were stored, $after are left"
    echo "$check: $rounds rounds stored, $after left; $(grep -o 'the [0-9]* saves after it' "$work/err")"
    ;;
  foreign-side-files)
    # A log beside the save left by a run as root: the player's progress shows, the log file
    # and its owner are named, and the failure is not logged at every save.
    [[ $(id -u) -eq 0 ]] || skip "needs root to leave a root-owned log"
    chmod 0777 "$work"
    mkdir -m 0777 "$data"
    "${as_nobody[@]}" "$game" store --data-dir "$data" set MONEY int 640
    : >"$data/settings.db-wal" && chmod 0644 "$data/settings.db-wal"
    "${as_nobody[@]}" "$game" --headless --data-dir "$data" --autoplay --rounds 3 >/dev/null 2>"$work/err"
    grep -q "settings.db-wal, belongs to root" "$work/err" || fail "the log is not named: $(head -3 "$work/err")"
    lines=$(grep -c "^\[error\]" "$work/err" || true)
    ((lines <= 3)) || fail "$lines lines logged in 3 rounds: $(head -5 "$work/err")"
    "${as_nobody[@]}" "$game" --headless --data-dir "$data" --frames 1 --dump-state 2>/dev/null |
      grep -q '"money":640' || fail "the progress is not shown"
    ;;
  read-only-medium)
    # A save on a read-only medium: the game shows its progress, and the read commands work.
    "$game" --headless --data-dir "$data" --autoplay --rounds 2 >/dev/null 2>&1
    "$game" store --data-dir "$data" set MONEY int 480
    mkdir "$work/mounted"
    mount --bind "$data" "$work/mounted" 2>/dev/null || skip "bind mounts need CAP_SYS_ADMIN"
    mount -o remount,bind,ro "$work/mounted" || fail "could not make the bind mount read-only"
    "$game" --headless --data-dir "$work/mounted" --frames 1 --dump-state >"$work/out" 2>"$work/err" ||
      fail "the game did not start: $(cat "$work/err")"
    grep -q '"money":480' "$work/out" || fail "the progress is not shown: $(cat "$work/err")"
    grep -q "read-only" "$work/err" || fail "no word of the read-only save: $(cat "$work/err")"
    [[ $("$game" store --data-dir "$work/mounted" get MONEY) == 480 ]] || fail "store get failed"
    "$game" ranking --data-dir "$work/mounted" | grep -q '"rank":1' || fail "ranking failed"
    "$game" replay --data-dir "$work/mounted" --id 2 --headless >/dev/null 2>"$work/replay.err" ||
      fail "replay failed: $(cat "$work/replay.err")"
    ;;
  *)
    fail "unknown check"
    ;;
esac

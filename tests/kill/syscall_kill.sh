#!/usr/bin/env bash
# Syscall kill test: plays a script of shots and app pauses on a data directory holding a stored
# round, and kills the game with SIGKILL (strace's fault injection) at each write and each sync
# of the settings database in turn: at the first pwrite64, the second..., then at each
# fdatasync and fsync, and at each truncation of the log. The session ends its round by going
# home from pause, whose save copies the log into the database (a checkpoint): the kills reach
# into that too. After every kill the store must hold exactly the state of the last commit the
# game completed (the store's commit trace names each), the game must start on it again, and
# nothing may be taken for damage.
#   Usage: syscall_kill.sh TUMBLORAX [SEGMENTS]   (SEGMENTS of shots and a pause; default 3)
set -euo pipefail
game="$1"
segments="${2:-3}"
command -v strace >/dev/null || { echo "syscall_kill: strace is not installed"; exit 1; }
# LeakSanitizer cannot run under ptrace; the other sanitizers can.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The first run leaves a stored round; every killed run resumes it.
printf 'wait 3.5\ntap PlayBtn\nwait 1\nshoot 1\nwait 0.6\nshoot 2\nwait 0.6\napp-pause\n' >"$work/first"
"$game" --headless --data-dir "$work/base" --seed 3 --script "$work/first" >/dev/null 2>"$work/first.err" ||
  { echo "syscall_kill: the first run failed"; cat "$work/first.err"; exit 1; }
{
  printf 'wait 3.5\ntap ContinueBtn\nwait 1\n'
  for ((s = 0; s < segments; s++)); do
    printf 'shoot %d\nwait 0.6\nshoot %d\nwait 0.6\napp-pause\n' $((s % 5)) $(((s * 3 + 1) % 5))
  done
  printf 'tap PauseBtn\nwait 0.5\ntap HomeBtn\nwait 1\n'
} >"$work/script"
play=("$game" --headless --seed 4 --script "$work/script")

# The store's entries as `store list` prints them, sorted bytewise.
entries() { "$game" store --data-dir "$1" list | LC_ALL=C sort; }
entries "$work/base" >"$work/base.list"

# The entries of base.list with every complete commit of the trace applied, sorted bytewise.
expected() {
  awk -F'\t' '
    FNR == NR { value[$1] = $2 "\t" $3; next }
    $1 == "commit" {
      for (i = 1; i <= n; i++) {
        split(op[i], f, "\t")
        if (f[1] == "put") value[f[2]] = f[3] "\t" f[4]
        else if (f[1] == "erase") delete value[f[2]]
        else if (f[1] == "clear") for (k in value) delete value[k]
      }
      n = 0; next
    }
    { op[++n] = $0 }
    END { for (k in value) print k "\t" value[k] }
  ' "$work/base.list" "$1" | LC_ALL=C sort
}

# The round's end checkpoints the log: it is truncated before the game exits.
cp -a "$work/base" "$work/probe"
strace -f -qq -y -o "$work/calls" -e trace=ftruncate "${play[@]}" --data-dir "$work/probe" >/dev/null 2>&1 ||
  { echo "syscall_kill: the unkilled run failed"; exit 1; }
grep -q 'ftruncate([0-9]*<[^>]*settings.db-wal>, 0)' "$work/calls" ||
  { echo "syscall_kill: the session reached no checkpoint"; exit 1; }
rm -rf "$work/probe"

runs=0 failed=0
for call in pwrite64 fdatasync fsync ftruncate; do
  rm -rf "$work/data" && cp -a "$work/base" "$work/data"
  strace -f -qq -o "$work/calls" -e trace="$call" "${play[@]}" --data-dir "$work/data" >/dev/null 2>&1 ||
    { echo "syscall_kill: the unkilled run failed"; exit 1; }
  count=$(grep -c "$call(" "$work/calls" || true)
  for ((n = 1; n <= count; n++)); do
    rm -rf "$work/data" && cp -a "$work/base" "$work/data"
    : >"$work/commits"
    # In a subshell of its own (not replaced by strace), whose report of the kill goes nowhere.
    (SETTINGS_STORE_COMMIT_TRACE="$work/commits" strace -f -qq -o /dev/null -e trace="$call" \
      -e inject="$call":signal=SIGKILL:when="$n" "${play[@]}" --data-dir "$work/data" \
      >/dev/null 2>"$work/game.err" || true) 2>/dev/null
    runs=$((runs + 1))
    problem=""
    if ! entries "$work/data" >"$work/got" 2>"$work/store.err"; then
      problem="the store could not be read: $(cat "$work/store.err")"
    elif ! expected "$work/commits" | diff - "$work/got" >"$work/diff"; then
      problem="the store differs from the last commit ($(grep -c '^commit' "$work/commits") done):
$(head -20 "$work/diff")"
    elif ! "$game" --headless --data-dir "$work/data" --frames 1 >/dev/null 2>"$work/restart.err"; then
      problem="the game did not start again: $(tail -3 "$work/restart.err")"
    elif ls "$work/data" | grep -Eq 'corrupt|damaged'; then
      problem="the store was taken for damaged: $(ls "$work/data")"
    fi
    if [[ -n "$problem" ]]; then
      failed=$((failed + 1))
      echo "syscall_kill: killed at $call #$n: $problem"
    fi
  done
  echo "syscall_kill: $call: $count kill points"
done
echo "syscall_kill: $runs kills, $((runs - failed)) passed, $failed failed"
((runs > 0 && failed == 0))

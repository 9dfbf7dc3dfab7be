#!/usr/bin/env bash
# Checks of the game executable's headless runner. Usage: runner_checks.sh TUMBLORAX CHECK
set -euo pipefail
game="$1"
check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

case "$check" in
  autoplay-deterministic)
    # The two runs are independent, so they run side by side.
    "$game" --headless --autoplay --rounds 100 --seed 1 >"$work/a" &
    first=$!
    "$game" --headless --autoplay --rounds 100 --seed 1 >"$work/b"
    wait "$first"
    [[ $(wc -l <"$work/a") -eq 100 ]] || { echo "expected 100 round lines"; cat "$work/a"; exit 1; }
    cmp "$work/a" "$work/b"
    ;;
  script-deterministic)
    # Past the load screen, the play control of home, then shots.
    printf 'wait 3\ntap PlayBtn\nwait 1\n' >"$work/script"
    for round in 1 2 3; do for column in 0 1 2 3 4; do
      printf 'shoot %d\nwait 0.7\ndump\n' "$column"
    done; done >>"$work/script"
    "$game" --headless --seed 5 --script "$work/script" >"$work/a"
    "$game" --headless --seed 5 --script "$work/script" >"$work/b"
    [[ $(wc -l <"$work/a") -eq 15 ]] || { echo "expected 15 dumps"; cat "$work/a"; exit 1; }
    # The first shot (the tutorial's) lands in the middle column.
    head -1 "$work/a" | grep -q '"columns":\[\[\],\[\],\[2\]' || { head -1 "$work/a"; exit 1; }
    cmp "$work/a" "$work/b"
    ;;
  flow-screens)
    # Start-up, home, play (the tutorial shot), pause, resume, home from pause.
    printf '%s\n' dump 'wait 3' dump 'tap PlayBtn' 'wait 1' dump 'shoot 2' 'wait 1' \
      'tap PauseBtn' 'wait 1' dump 'tap ResumeBtn' 'wait 1' dump 'tap PauseBtn' 'wait 1' \
      'tap HomeBtn' 'wait 1.5' dump >"$work/script"
    "$game" --headless --script "$work/script" >"$work/out"
    expected='startup:[] home:["HomePanel"] playing:[] paused:["PausePanel"] playing:[] home:["HomePanel"]'
    got=$(sed -E 's/.*"screen":"([a-z]+)","panels":(\[[^]]*\]).*/\1:\2/' "$work/out" | tr '\n' ' ')
    [[ "$got" == "$expected " ]] || { echo "screens: $got"; echo "expected: $expected"; exit 1; }
    ;;
  tap-errors)
    # A closed panel's button and a name nothing has are both refused, naming the line.
    for case in 'ResumeBtn:it is not active' 'NoSuchButton:no object of that name'; do
      printf 'wait 3\ntap %s\n' "${case%%:*}" >"$work/script"
      set +e
      "$game" --headless --script "$work/script" >"$work/out" 2>"$work/err"
      status=$?
      set -e
      [[ $status -eq 2 ]] || { echo "exit code $status, expected 2"; exit 1; }
      grep -q "script:2: cannot tap ${case%%:*}: ${case#*:}" "$work/err" || { cat "$work/err"; exit 1; }
    done
    ;;
  malformed-script)
    printf 'frames 2\nshoot 9\n' >"$work/script"
    set +e
    "$game" --headless --script "$work/script" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    [[ $status -eq 2 ]] || { echo "exit code $status, expected 2"; exit 1; }
    grep -q "script:2: column 9 is outside 0-4" "$work/err" || { cat "$work/err"; exit 1; }
    ;;
  store-command)
    "$game" store --data-dir "$work/data" set MONEY int 1234
    [[ $("$game" store --data-dir "$work/data" get MONEY) == 1234 ]]
    # A stored wallet is what the game starts with.
    "$game" --headless --data-dir "$work/data" --frames 1 --dump-state | grep -q '"money":1234'
    "$game" store --data-dir "$work/data" delete MONEY
    set +e
    "$game" store --data-dir "$work/data" get MONEY
    status=$?
    set -e
    [[ $status -eq 1 ]]
    ;;
  *)
    echo "unknown check $check"
    exit 2
    ;;
esac

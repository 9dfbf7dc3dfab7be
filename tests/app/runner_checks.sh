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
  autoplay-fast-equals-scene)
    # Autoplay on the board rules alone prints the rounds the scene plays, line for line, in
    # every mode; the tutorial shot starts the first round.
    for run in "--rounds 6 --seed 1" "--rounds 5 --seed 7 --mode 1" "--rounds 4 --seed 3 --mode 2"; do
      # shellcheck disable=SC2086
      "$game" --headless --autoplay $run >"$work/scene" 2>"$work/log" || { cat "$work/log"; exit 1; }
      # shellcheck disable=SC2086
      "$game" --headless --autoplay --fast $run >"$work/fast" 2>"$work/log" || { cat "$work/log"; exit 1; }
      rounds=$(grep -c '^round ' "$work/scene" || true)
      [[ $rounds -ge 4 ]] || { echo "$run: only $rounds rounds"; cat "$work/scene"; exit 1; }
      cmp "$work/scene" "$work/fast" || { echo "$run: the rounds differ"; diff "$work/scene" "$work/fast"; exit 1; }
    done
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
  one-game-per-directory)
    # A game that waits on the directory holds it: a second game and store writes are refused
    # (before, the second game's coins were overwritten by the first one's next save), reads
    # still work, and once the first game has ended the directory is free again.
    "$game" store --data-dir "$work/data" set MONEY int 500
    printf 'wait 3\nwait 200000\napp-pause\n' >"$work/slow"
    "$game" --headless --data-dir "$work/data" --script "$work/slow" >/dev/null 2>&1 &
    first=$!
    # The lock file names the process that holds it.
    for _ in $(seq 200); do
      [[ $(cat "$work/data/settings.lock" 2>/dev/null) == "$first" ]] && break
      sleep 0.05
    done
    set +e
    "$game" --headless --data-dir "$work/data" --autoplay --rounds 1 >"$work/out" 2>"$work/err"
    second=$?
    "$game" store --data-dir "$work/data" set MONEY int 1 2>"$work/store.err"
    store=$?
    set -e
    [[ $("$game" store --data-dir "$work/data" get MONEY) == 500 ]]
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
    [[ $second -eq 1 ]] || { echo "second game: exit $second"; cat "$work/err"; exit 1; }
    grep -q "already running on this save" "$work/err" || { cat "$work/err"; exit 1; }
    [[ ! -s "$work/out" ]] || { echo "the second game played"; exit 1; }
    [[ $store -eq 1 ]] && grep -q "is refused while it runs" "$work/store.err" ||
      { echo "store set: exit $store"; cat "$work/store.err"; exit 1; }
    "$game" --headless --data-dir "$work/data" --autoplay --rounds 1 >/dev/null 2>&1
    [[ $("$game" store --data-dir "$work/data" get MONEY) -ge 500 ]]
    ;;
  removed-data-directory)
    # The data directory removed while a round is played: the next save recreates it with the
    # whole record, and the failure is not logged at every save.
    # The pause panel holds the board still while the directory is removed.
    printf '%s\n' 'wait 3' 'tap PlayBtn' 'wait 1' 'shoot 1' 'wait 0.7' 'tap PauseBtn' 'wait 60000' \
      'tap ResumeBtn' 'wait 1' >"$work/script"
    for column in 0 1 2 3 4 0; do printf 'shoot %d\nwait 0.7\n' "$column"; done >>"$work/script"
    printf 'app-pause\ndump\n' >>"$work/script"
    "$game" --headless --data-dir "$work/data" --script "$work/script" >"$work/out" 2>"$work/err" &
    running=$!
    for _ in $(seq 200); do
      [[ $("$game" store --data-dir "$work/data" get BRICKCOUNT 2>/dev/null) -gt 0 ]] 2>/dev/null && break
      sleep 0.05
    done
    rm -rf "$work/data"
    wait "$running"
    score=$(sed -E 's/.*"score":([0-9]+).*/\1/' "$work/out")
    [[ $("$game" store --data-dir "$work/data" get SCORE) == "$score" ]] ||
      { echo "stored score differs from $score"; cat "$work/err"; exit 1; }
    [[ $("$game" store --data-dir "$work/data" get UNLOCKSKIN) == ":4" ]]
    errors=$(grep -c 'settings store' "$work/err" || true)
    ((errors <= 2)) || { echo "$errors store errors logged"; head "$work/err"; exit 1; }
    ;;
  unopenable-save)
    # A save the player cannot open (owned by root after a run with sudo) is left as it is:
    # the game runs, says why, and nothing is renamed; the store command fails with the reason.
    "$game" store --data-dir "$work/data" set MONEY int 900
    chmod 0777 "$work" "$work/data"
    chmod 0600 "$work/data/settings.db"
    before=$(md5sum <"$work/data/settings.db")
    if [[ $(id -u) -eq 0 ]]; then
      as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
      chmod 0 "$work/data/settings.db"
      as_other=()
    fi
    set +e
    "${as_other[@]}" "$game" --headless --data-dir "$work/data" --frames 1 --dump-state >"$work/out" 2>"$work/err"
    status=$?
    "${as_other[@]}" "$game" store --data-dir "$work/data" list >/dev/null 2>"$work/store.err"
    store=$?
    set -e
    chmod 0600 "$work/data/settings.db"
    [[ $status -eq 0 ]] && grep -q '"money":0' "$work/out" || { echo "exit $status"; cat "$work/err"; exit 1; }
    grep -q "settings.db.*ermission denied" "$work/err" || { cat "$work/err"; exit 1; }
    [[ $store -eq 1 ]] && grep -q "ermission denied" "$work/store.err" || { cat "$work/store.err"; exit 1; }
    ! ls "$work/data" | grep -q corrupt
    [[ $(md5sum <"$work/data/settings.db") == "$before" ]]
    [[ $("$game" store --data-dir "$work/data" get MONEY) == 900 ]]
    ;;
  other-stored-forms)
    # A number stored in another form loads as that number and the next save stores it back;
    # a value that is no number is kept aside before the save replaces it.
    "$game" store --data-dir "$work/data" set MAXSCORE float 4321
    "$game" store --data-dir "$work/data" set MONEY string lots
    "$game" --headless --data-dir "$work/data" --autoplay --rounds 1 >/dev/null 2>"$work/err"
    [[ $("$game" store --data-dir "$work/data" get MAXSCORE) -ge 4321 ]]
    grep -qx $'MONEY\tstring\tlots' "$work/data/settings.db.kept" || { cat "$work/err"; exit 1; }
    ;;
  bit-flipped-save)
    # One bit flipped in the save's key index (page 3, made with the table): the rows are still
    # readable, so the next start salvages them instead of starting from zero, and keeps the
    # damaged file aside.
    "$game" --headless --data-dir "$work/data" --autoplay --rounds 1 >/dev/null 2>&1
    "$game" store --data-dir "$work/data" set MONEY int 777
    best=$("$game" store --data-dir "$work/data" get MAXSCORE)
    page_type=$(od -An -tu1 -j 8192 -N1 "$work/data/settings.db" | tr -d ' ')
    [[ $page_type -eq 10 ]] || { echo "page 3 is not an index leaf (type $page_type)"; exit 1; }
    printf '\x0b' | dd of="$work/data/settings.db" bs=1 seek=8192 conv=notrunc status=none
    "$game" --headless --data-dir "$work/data" --frames 1 --dump-state >"$work/out" 2>"$work/err"
    grep -q "is damaged.*recovered" "$work/err" || { cat "$work/err"; exit 1; }
    grep -q '"money":777' "$work/out" && grep -q "\"maxScore\":$best" "$work/out" ||
      { cat "$work/out"; exit 1; }
    ls "$work/data" | grep -q '^settings.db.corrupt-'
    ;;
  usage-errors)
    # Each is refused with exit 2 before a data directory or save is created.
    mkdir "$work/scriptdir"
    printf 'wait 1e18\n' >"$work/long"
    head -c 1100000 /dev/zero | tr '\0' 'x' >"$work/huge"
    for args in "--headless --script $work/scriptdir" "--headless --script $work/long" \
                "--headless --script $work/huge" "--headless --frames 1 --lang fr" \
                "--headless --frames 1 --assets $work/none" \
                "--headless --autoplay --mode 999" "--headless" "--headless --screenshot $work/x.png" \
                "store bogus" "--headless --autoplay --challenge 0000-0000" \
                "--headless --autoplay --challenge"; do
      set +e
      # shellcheck disable=SC2086
      "$game" $args --data-dir "$work/data" >/dev/null 2>"$work/err"
      status=$?
      set -e
      [[ $status -eq 2 ]] || { echo "$args: exit $status"; cat "$work/err"; exit 1; }
      [[ ! -e "$work/data" ]] || { echo "$args created the data directory"; exit 1; }
    done
    ;;
  *)
    echo "unknown check $check"
    exit 2
    ;;
esac

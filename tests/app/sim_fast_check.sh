#!/usr/bin/env bash
# The balancing simulator on the board rules alone plays the rounds the scene-based one plays:
# for each seed, mode and bot the per-round rows are identical. Usage: sim_fast_check.sh TUMBLORAX
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in "--rounds 8 --seed 1" "--rounds 6 --seed 7 --mode 1" "--rounds 6 --seed 3 --bot random"; do
  # shellcheck disable=SC2086
  "$game" sim $run --csv "$work/scene.csv" >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }
  # shellcheck disable=SC2086
  "$game" sim $run --fast --csv "$work/fast.csv" >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }
  rows=$(($(wc -l <"$work/scene.csv") - 1))
  [[ $rows -ge 6 ]] || { echo "$run: only $rows rounds"; exit 1; }
  cmp "$work/scene.csv" "$work/fast.csv" || { echo "$run: the rows differ"; diff "$work/scene.csv" "$work/fast.csv"; exit 1; }
done

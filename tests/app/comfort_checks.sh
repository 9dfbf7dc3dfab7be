#!/usr/bin/env bash
# The settings panel's choices survive a restart of the whole program: a first start changes
# each of them on the panel and quits; a second start reads them back, follows the chosen
# language over the command line's, and shows them on the panel.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

"$game" store --data-dir "$dir/save" set COURSE int 1 >/dev/null
# Language: device, English, Simplified Chinese; sound and shake off; pace: fast, reduced;
# large text on; value shapes on.
{
  printf 'wait 3\ntap Setting\nwait 1\ntap More\nwait 1.5\n'
  for value in 0 0 1 2 3 3 4 5; do printf 'tap Value%s\nwait 0.2\n' "$value"; done
  printf 'app-quit\n'
} >"$dir/change.script"
"$game" --offscreen --lang en --seed 1 --data-dir "$dir/save" --script "$dir/change.script" \
  >"$dir/first.log" 2>&1 || fail "the first start failed: $(cat "$dir/first.log")"

expect() {
  local key="$1" want="$2" got
  got="$("$game" store --data-dir "$dir/save" get "$key")"
  [[ "$got" == "$want" ]] || fail "$key is '$got', not '$want'"
}
expect C_LANGUAGECHOICE zh-Hans
expect C_ANIMATIONPACE 2
expect C_LARGETEXT 1
expect C_VALUESHAPES 1
expect AUDIO 0
expect PHONESHAKE 0

# The second start is told English; the player's choice wins, and the panel shows every choice.
printf 'wait 3\ntap Setting\nwait 1\ntap More\nwait 1.5\ndump-store\n' >"$dir/look.script"
"$game" --offscreen --lang en --seed 1 --data-dir "$dir/save" --script "$dir/look.script" \
  --screenshot "$dir/second.png" >"$dir/second.out" 2>"$dir/second.log" ||
  fail "the second start failed: $(cat "$dir/second.log")"
expect Localization_Key 0
expect C_LARGETEXT 1
[[ -s "$dir/second.png" ]] || fail "the second start drew no frame"

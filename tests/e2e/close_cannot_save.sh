#!/usr/bin/env bash
# Closes the installed program under Xvfb with a file-size limit (ulimit -f) smaller
# than its settings file, so that no save can go through. Each close must end the
# program normally, leave the old file whole and no temporary file beside it, and
# say once that the settings were not kept: at SIGTERM as one line on standard error,
# at the window manager's close request in one warning box (and not on standard
# error).
#
#   close_cannot_save.sh BUILD_DIR WM_CLOSE_TOOL
set -euo pipefail
build="$1"
wm_close="$2"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

app_pid=""
tezuca_begin app_pid
tezuca_install_program "$build"
# What the install laid out, with the settings file that each start puts there.
installed="$( (ls -A "$folder"; echo TezuCa.ini) | sort -u | tr '\n' ' ')"

tezuca_start_xvfb "$work" 1280x1024x24

# Longer than the limit of 1 KiB below, with a position the moves below change.
{
  printf '[Window]\r\nTop=1500\r\nLeft=1500\r\n[Notes]\r\nText='
  head -c 3000 /dev/zero | tr '\0' x
  printf '\r\n'
} >"$work/old"

# Starts the program under the limit, its standard error in $work/stderr, and waits
# for its window.
start() {
  cp "$work/old" "$settings"
  (ulimit -f 1 && exec "$program") 2>"$work/stderr" &
  app_pid=$!
  # A sanitizer build on a busy machine can take long to start.
  tezuca_wait_for_window "$app_pid" 1200 0.05 --pid "$app_pid" --name 'てずカレンダー' ||
    fail "$window_problem"
  tezuca_move_to_200_100 "$wm_close"
}

kept_old_file() {
  cmp -s "$settings" "$work/old" || fail "after $1 the settings file changed"
  [[ "$(ls -A "$folder" | sort | tr '\n' ' ')" == "$installed" ]] ||
    fail "after $1 the program folder holds: $(ls -A "$folder")"
}

expected_line="tezuca: 設定を保存できませんでした。 $settings ファイルが大きすぎます"

# The program's dialog windows.
boxes() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$w"
  done
  return 0
}
# 1. SIGTERM: one line on standard error, no box.
start
kill -TERM "$app_pid"
tezuca_wait_end "SIGTERM"
kept_old_file "SIGTERM"
[[ "$(grep -c '^tezuca:' "$work/stderr")" == 1 ]] ||
  fail "after SIGTERM standard error holds: $(cat "$work/stderr")"
grep -qxF "$expected_line" "$work/stderr" ||
  fail "after SIGTERM standard error holds: $(cat "$work/stderr")"

# 2. The window manager's close request: one box, nothing on standard error.
start
"$wm_close" "$window"
box=""
box_or_end() {
  box="$(boxes)"
  [[ -n "$box" ]] || tezuca_ended "$app_pid"
}
tezuca_poll 600 0.05 box_or_end || fail "no warning box appeared"
[[ -n "$box" ]] || fail "the program ended without a warning box"
[[ "$(wc -l <<<"$box")" == 1 ]] || fail "more than one warning box: $box"
[[ "$(xprop -id "$box" WM_NAME)" == 'WM_NAME(STRING) = "TezuCa"' ]] ||
  fail "the box is not the warning box: $(xprop -id "$box" WM_NAME)"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while its box was up"
# OK, sent until the box is gone (a box just mapped may not take keys yet). A second
# box would keep the program from ending.
gone_or_ok() {
  box="$(boxes)"
  [[ -z "$box" ]] && return 0
  xdotool key --window "$box" Return 2>/dev/null || true
  return 1
}
tezuca_poll 600 0.05 gone_or_ok || true
tezuca_wait_end "the warning box's OK"
kept_old_file "the close request"
grep -q '^tezuca:' "$work/stderr" && fail "a user's close wrote to standard error: $(cat "$work/stderr")"

echo "desktop close-without-room test passed"

#!/usr/bin/env bash
# Installs the program into a temporary prefix and uses it under Xvfb as a user
# would: no settings file at first, the window moved to left 200 px and top 100 px,
# then closed by a window manager's close request and, in a second run, by SIGTERM.
# Each close must leave exactly the moved position in the settings file. A second
# start while one copy runs must open nothing and leave both files alone.
#
#   close_saves_position.sh BUILD_DIR WM_CLOSE_TOOL
set -euo pipefail
build="$1"
wm_close="$2"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

app_pid=""
tezuca_begin app_pid
tezuca_install_program "$build"

tezuca_start_xvfb "$work" 1280x1024x24

# Starts the program and sets window to its window's id once the window is mapped.
start() {
  "$program" &
  app_pid=$!
  # A sanitizer build on a busy machine can take long to start.
  tezuca_wait_for_window "$app_pid" 1200 0.05 --pid "$app_pid" || fail "$window_problem"
}

printf '[Window]\r\nTop=1500\r\nLeft=3000\r\n' >"$work/expected"
saved_as_moved() { cmp -s "$settings" "$work/expected"; }

# 1. Closed by the window manager's close request.
rm -f "$settings"
start
tezuca_move_to_200_100 "$wm_close"
"$wm_close" "$window"
tezuca_wait_end "WM_DELETE_WINDOW"
saved_as_moved || fail "after WM_DELETE_WINDOW the settings file holds: $(od -c "$settings" | head)"

# 2. Closed by SIGTERM.
rm -f "$settings"
start
tezuca_move_to_200_100 "$wm_close"
kill -TERM "$app_pid"
tezuca_wait_end "SIGTERM"
saved_as_moved || fail "after SIGTERM the settings file holds: $(od -c "$settings" | head)"

# 3. A second start while the first runs opens nothing and touches neither file.
start
first="$app_pid"
before="$(stat -c '%Y %s %i' "$settings" "$folder/TezuCaData.ini"; md5sum "$settings" "$folder/TezuCaData.ini")"
timeout 60 "$program" || fail "the second start ended with code $?"
after="$(stat -c '%Y %s %i' "$settings" "$folder/TezuCaData.ini"; md5sum "$settings" "$folder/TezuCaData.ini")"
[[ "$before" == "$after" ]] || fail "the second start changed a file"
# By class: WM_NAME holds the title in ASCII, without the product's name.
[[ "$(xdotool search --onlyvisible --class '^tezuca$' | wc -l)" == 1 ]] || fail "a second window opened"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
kill -TERM "$first"
tezuca_wait_end "SIGTERM of the first copy"

echo "desktop close test passed"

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

work="$(mktemp -d)"
app_pid=""
# Ends whatever the test started, also after a failed check.
cleanup() {
  if [[ -n "$app_pid" ]]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  tezuca_end_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
program="$work/prefix/bin/tezuca"
folder="$work/prefix/lib/tezuca"
settings="$folder/TezuCa.ini"
[[ -x "$program" ]] || fail "no installed program at $program"

tezuca_start_xvfb "$work" 1280x1024x24
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Starts the program and prints its window's id once the window is mapped.
start() {
  "$program" &
  app_pid=$!
  local id=""
  # A sanitizer build on a busy machine can take long to start.
  for _ in $(seq 1200); do
    id="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)"
    [[ -n "$id" ]] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.05
  done
  [[ -n "$id" ]] || fail "no window appeared"
  window="$id"
}

# Waits until the program has ended by itself, and checks its exit code.
wait_end() {
  for _ in $(seq 600); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$app_pid" || fail "the program ended with code $? after $1"
  app_pid=""
}

move_to_200_100() {
  xdotool windowmove "$window" 200 100
  local moved=""
  for _ in $(seq 600); do
    xdotool getwindowgeometry "$window" | grep -q "Position: 200,100" && moved=1 && break
    sleep 0.05
  done
  [[ -n "$moved" ]] || fail "the window did not move to 200,100"
  # The program has taken in the new place once it answers a ping sent after it.
  "$wm_close" --ping "$window" || fail "the program did not answer a ping"
}

printf '[Window]\r\nTop=1500\r\nLeft=3000\r\n' >"$work/expected"
saved_as_moved() { cmp -s "$settings" "$work/expected"; }

# 1. Closed by the window manager's close request.
rm -f "$settings"
start
move_to_200_100
"$wm_close" "$window"
wait_end "WM_DELETE_WINDOW"
saved_as_moved || fail "after WM_DELETE_WINDOW the settings file holds: $(od -c "$settings" | head)"

# 2. Closed by SIGTERM.
rm -f "$settings"
start
move_to_200_100
kill -TERM "$app_pid"
wait_end "SIGTERM"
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
wait_end "SIGTERM of the first copy"

echo "desktop close test passed"

#!/usr/bin/env bash
# Today follows a set of the system clock: the built program under Xvfb and openbox,
# on a clock that libfaketime reads from a file, read over AT-SPI as a screen reader
# reads it. The file moves the program's clock to another day at once (no midnight
# passes), and the real clock is then set, as a user, NTP or a resume sets it; the
# real clock is set to the time it shows, so that no other program sees it move,
# and the kernel still tells every watcher of clock sets. The month page must then
# name the new day 今日; on the day page, a jump back names the first day 今日 again.
#
# Skipped (code 77) where the clock cannot be set (no CAP_SYS_TIME).
#
#   clock_jumps.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[[ -f "$libfaketime" ]] || fail "no $libfaketime"

# Sets the real-time clock to the time it shows: a step back of the microseconds
# between the reading and the setting. Code 77 where this process may not set it.
set_clock_to_itself() {
  python3 -c '
import sys, time
try:
    time.clock_settime_ns(time.CLOCK_REALTIME, time.clock_gettime_ns(time.CLOCK_REALTIME))
except PermissionError:
    sys.exit(77)
'
}
status=0
set_clock_to_itself || status=$?
if ((status == 77)); then
  echo "SKIP: this process may not set the system clock (no CAP_SYS_TIME)"
  exit 77
fi
((status == 0)) || fail "the clock could not be set"

work="$(mktemp -d)"
wm_pid=""
cleanup() {
  if [[ -n "$wm_pid" ]]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  tezuca_end_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/tezuca" "$work/program"
tezuca_start_xvfb "$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY FAKETIME
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
tezuca_wait_for_wm
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=UTC
export TEZUCA_WORK="$work" TEZUCA_TREE="$here/screen_reader_tree.py" TEZUCA_FAKETIME="$libfaketime"
export -f set_clock_to_itself

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
# Noon, far from either midnight. The monotonic clock stays real, as a set of the
# real-time clock leaves it.
clock="$TEZUCA_WORK/faketime"
echo "@2026-05-10 12:00:00" >"$clock"
LD_PRELOAD="$TEZUCA_FAKETIME" FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$TEZUCA_WORK/program/tezuca" &
export TEZUCA_PID=$!
trap "kill $TEZUCA_PID $bus 2>/dev/null || true" EXIT
tree() { /usr/bin/python3 "$TEZUCA_TREE" "$@"; }
# Waits, up to 60 seconds, for a line of the tree; keeps the last tree read.
until_shown() {
  for _ in $(seq 300); do
    tree dump >"$TEZUCA_WORK/tree.txt"
    grep -qF -- "$1" "$TEZUCA_WORK/tree.txt" && return 0
    sleep 0.2
  done
  cat "$TEZUCA_WORK/tree.txt" >&2
  echo "FAIL: $2: no line with $1" >&2
  exit 1
}
# The program's clock moves to another day, then the real clock is set.
jump_to() {
  echo "@$1" >"$clock.new"
  mv "$clock.new" "$clock"
  set_clock_to_itself
}
until_shown '"2026年5月10日 日曜日 今日"' "at the start"
jump_to "2026-05-20 12:00:00"
until_shown '"2026年5月20日 水曜日 今日"' "the month page after the clock jumped forward"
if grep -qF '2026年5月10日 日曜日 今日' "$TEZUCA_WORK/tree.txt"; then
  echo "FAIL: two days named 今日" >&2
  exit 1
fi
tree press 日表示に切り替え
# The day page of the 10th, ten days back: no distance word.
until_shown '"2026年5月10日 日曜日" [showing]' "the day page"
jump_to "2026-05-10 12:00:00"
until_shown '"2026年5月10日 日曜日 今日" [showing]' "the day page after the clock jumped back"
SESSION
dbus-run-session -- bash "$work/session.sh" >"$work/session.log" 2>&1 ||
  { cat "$work/session.log" >&2; fail "today did not follow the clock"; }

echo "clock jump test passed"

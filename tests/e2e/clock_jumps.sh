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

tezuca_begin
tezuca_copy_program "$build"
tezuca_start_xvfb "$work"
unset FAKETIME
tezuca_start_wm
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=UTC
export TEZUCA_WORK="$work" TEZUCA_TREE="$here/screen_reader_tree.py" TEZUCA_FAKETIME="$libfaketime"
export TEZUCA_E2E="$here"
export -f set_clock_to_itself

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
source "$TEZUCA_E2E/at_spi_session.sh"
tezuca_start_at_spi
# Noon, far from either midnight. The monotonic clock stays real, as a set of the
# real-time clock leaves it.
clock="$TEZUCA_WORK/faketime"
echo "@2026-05-10 12:00:00" >"$clock"
tezuca_start_program FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1
# The program's clock moves to another day, then the real clock is set.
jump_to() {
  echo "@$1" >"$clock.new"
  mv "$clock.new" "$clock"
  set_clock_to_itself
}
until_shown '"2026年5月10日 日曜日 今日"' "at the start"
jump_to "2026-05-20 12:00:00"
until_shown '"2026年5月20日 水曜日 今日"' "the month page after the clock jumped forward"
not_shown '2026年5月10日 日曜日 今日' "two days named 今日"
tree press 日表示に切り替え
# The day page of the 10th, ten days back: no distance word.
until_shown '"2026年5月10日 日曜日" [showing]' "the day page"
jump_to "2026-05-10 12:00:00"
until_shown '"2026年5月10日 日曜日 今日" [showing]' "the day page after the clock jumped back"
SESSION
dbus-run-session -- bash "$work/session.sh" >"$work/session.log" 2>&1 ||
  { cat "$work/session.log" >&2; fail "today did not follow the clock"; }

echo "clock jump test passed"

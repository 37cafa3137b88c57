#!/usr/bin/env bash
# Today moves by itself: the built program under Xvfb and openbox, on a clock that
# libfaketime starts 15 seconds before midnight of 10 May 2026 in Tokyo (time enough
# for a start on a busy machine), read over
# AT-SPI as a screen reader reads it. With no input at all, the month page must name
# the 11th 今日 after midnight; the day page of the 10th then says 昨日, and once the
# time zone is changed to UTC (where it is still the 10th), 今日 again.
#
# The zone is changed as tools change it, by renaming a new /etc/localtime over the
# old, with TZ unset: in a mount namespace of the test's own, /etc is a copy.
#
#   today_moves.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

tezuca_begin

for zone in Asia/Tokyo UTC; do
  [[ -f "/usr/share/zoneinfo/$zone" ]] || fail "no time zone data for $zone"
done
faketime_lib="$(find /usr/lib/*/faketime -name libfaketime.so.1 2>/dev/null | head -n 1)"
[[ -n "$faketime_lib" ]] || fail "libfaketime (package faketime) is not installed"
tezuca_copy_program "$build"
mkdir "$work/etc"
cp -a /etc/. "$work/etc/" 2>/dev/null || true
rm -f "$work/etc/localtime"
cp /usr/share/zoneinfo/Asia/Tokyo "$work/etc/localtime"
# Root makes the namespace itself; anyone else as root of a user namespace.
namespace=(unshare -m)
((EUID == 0)) || namespace=(unshare -rm)
"${namespace[@]}" true 2>/dev/null || fail "no mount namespace can be made here"

tezuca_start_xvfb "$work"
unset TZ
tezuca_start_wm
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export TEZUCA_WORK="$work" TEZUCA_TREE="$here/screen_reader_tree.py" TEZUCA_FAKETIME="$faketime_lib"
export TEZUCA_E2E="$here"

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
mount --bind "$TEZUCA_WORK/etc" /etc
source "$TEZUCA_E2E/at_spi_session.sh"
tezuca_start_at_spi
tezuca_start_program FAKETIME="@2026-05-10 23:59:45"
until_shown '"2026年5月10日 日曜日 今日"' "before midnight"
until_shown '"2026年5月11日 月曜日 今日"' "the month page after midnight"
not_shown '2026年5月10日 日曜日 今日' "two days named 今日"
tree press 日表示に切り替え
until_shown '"2026年5月10日 日曜日 昨日"' "the day page after midnight"
cp /usr/share/zoneinfo/UTC /etc/localtime.new
mv /etc/localtime.new /etc/localtime
until_shown '"2026年5月10日 日曜日 今日"' "the day page in the new time zone"
SESSION
"${namespace[@]}" dbus-run-session -- bash "$work/session.sh" >"$work/session.log" 2>&1 ||
  { cat "$work/session.log" >&2; fail "today did not move"; }

echo "today moves test passed"

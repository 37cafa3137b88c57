#!/usr/bin/env bash
# The built program under Xvfb as a screen reader sees it over AT-SPI, on a
# private D-Bus session with its own accessibility bus, on 10 May 2026: the
# application's name, the window a frame, the month box read-only only, the month
# bar as two buttons that step the month when pressed, today's cell named 今日, no
# nameless object,
# the cells that fill or empty told as they change, and on the day page each fact
# told once.
#
#   screen_reader_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

tezuca_begin
tezuca_copy_program "$build"

tezuca_start_xvfb "$work"
# As when a screen reader has turned accessibility on for the session.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
faketime_lib="$(find /usr/lib/*/faketime -name libfaketime.so.1 2>/dev/null | head -n 1)"
[[ -n "$faketime_lib" ]] || fail "libfaketime (package faketime) is not installed"
export TEZUCA_WORK="$work" TEZUCA_TREE="$here/screen_reader_tree.py" TEZUCA_FAKETIME="$faketime_lib"
export TEZUCA_E2E="$here"

# Inside the private session: the accessibility bus first, then the program, then
# the tree read at each step into $work/tree-*.txt.
dbus-run-session -- bash -c '
  set -euo pipefail
  source "$TEZUCA_E2E/at_spi_session.sh"
  tezuca_start_at_spi
  # Until the launcher owns its name; asked without starting one by activation.
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep "boolean true" >/dev/null &&
      break
    sleep 0.05
  done
  tezuca_start_program FAKETIME="@2026-05-10 12:00:00"
  tree dump >"$TEZUCA_WORK/tree-month.txt"
  tree watch 前の月 >"$TEZUCA_WORK/changes-april.txt"
  tree dump >"$TEZUCA_WORK/tree-april.txt"
  tree press 次の月
  tree press 日表示に切り替え
  # Until the month page no longer shows: of the days of May only the 10th shows,
  # and the month section is not showing either (a dump taken while the page hides
  # reads its first objects before and the rest after).
  for _ in $(seq 100); do
    tree dump >"$TEZUCA_WORK/tree-day.txt"
    if ! grep -F "push button \"2026年5月" "$TEZUCA_WORK/tree-day.txt" | grep "showing\]$" |
      grep -vF "5月10日" >/dev/null &&
      ! grep -F "section \"月表示\"" "$TEZUCA_WORK/tree-day.txt" | grep -q "showing\]$"; then
      break
    fi
    sleep 0.05
  done
' >"$work/session.log" 2>&1 || { cat "$work/session.log" >&2; fail "reading the tree failed"; }

month="$work/tree-month.txt"
has() { grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$3: no line with: $2"; }; }
lacks() { ! grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$3: a line with: $2"; }; }

has "$month" 'application "てずカレンダー"' "the application's name"
has "$month" 'frame "てずカレンダー Ver' "the window"
has "$month" 'text "表示中の月" [read-only' "the month box"
lacks "$month" 'text "表示中の月" [editable' "the month box"
has "$month" 'text "年" [editable' "the year box"
has "$month" 'push button "前の月"' "the month bar"
has "$month" 'push button "次の月"' "the month bar"
lacks "$month" 'scroll bar "月の増減"' "the month bar"
has "$month" 'scroll bar "年の増減"' "the year bar"
has "$month" 'push button "2026年5月10日 日曜日 今日"' "today's cell"
has "$month" 'push button "2026年5月6日 水曜日 振替休日"' "a holiday's cell"
has "$month" 'label "日曜日"' "the weekday header"
[[ "$(grep -c 'push button "2026年5月' "$month")" == 31 ]] || { cat "$month" >&2; fail "not 31 day cells"; }
for tree in "$month" "$work/tree-day.txt"; do
  lacks "$tree" '""' "a nameless object"
done

has "$work/tree-april.txt" 'push button "2026年4月29日 水曜日 昭和の日"' "after pressing 前の月"
# April 2026 begins two cells earlier than May and ends three cells earlier: the
# two cells filled are told as added, the three emptied as no longer showing.
changes="$work/changes-april.txt"
has "$changes" 'add 2026年4月1日 水曜日' "the cells filled"
has "$changes" 'add 2026年4月2日 木曜日' "the cells filled"
[[ "$(grep -c '^add' "$changes")" == 2 ]] || { cat "$changes" >&2; fail "not two cells added"; }
[[ "$(grep -c '^hide' "$changes")" == 3 ]] || { cat "$changes" >&2; fail "not three cells hidden"; }
lacks "$work/tree-april.txt" '2026年5月' "after pressing 前の月"

day="$work/tree-day.txt"
has "$day" 'push button "2026年5月10日 日曜日 今日"' "the day page"
# Among the objects showing, that one label tells the day: weekday and distance are
# not told again (the hidden month page does not show).
showing() { grep -F -- "$1" "$day" | grep -c 'showing\]$' || true; }
[[ "$(showing '今日')" == 1 ]] || { cat "$day" >&2; fail "the day page tells 今日 more than once"; }
[[ "$(showing '日曜日')" == 1 ]] || { cat "$day" >&2; fail "the day page tells 日曜日 more than once"; }

echo "screen reader tree: all checks passed"

#!/usr/bin/env bash
# A second start brings the running calendar to the front, under openbox: with the
# window covered by another that has the focus, and again with it minimised, a
# second start must end at once with nothing on its outputs, no window of its own
# and no file touched, and the first window must be on top with the focus. Also
# the names the window gives the desktop, in the C locale and in ja_JP.UTF-8: the
# class that the desktop entry names, a legacy WM_NAME in plain ASCII and the icon
# name.
#
#   second_start.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

app_pid=""
cover_pid=""
tezuca_begin cover_pid app_pid
tezuca_copy_program "$build"
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null ||
  [[ -f "$work/locale/ja_JP.UTF-8/LC_CTYPE" ]] || fail "cannot generate ja_JP.UTF-8"
export LOCPATH="$work/locale"

tezuca_start_xvfb "$work" 1280x1024x24
unset DESKTOP_STARTUP_ID
tezuca_private_home
tezuca_start_wm

# Waits until CONDITION (a command) holds, for up to 30 seconds.
wait_for() {
  local what="$1"
  shift
  tezuca_poll 1500 0.02 "$@" || fail "$what"
}

active() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1; }
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n 1; }
# Whether the window with xdotool's decimal id is the active and topmost client.
in_front() {
  local hex
  hex="$(printf '0x%x' "$1")"
  [[ "$(active)" == "$hex" && "$(topmost)" == "$hex" ]]
}
state_of() { xprop -id "$1" _NET_WM_STATE; }

# A second start: it must end by itself (within 20 seconds on a busy machine), say nothing, show no window and
# leave the folder as it was.
second_start() {
  local what="$1" before pid
  shift
  before="$(find "$work/program" -printf '%p %s %T@ %C@\n' | sort)"
  env "$@" "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  tezuca_poll 1000 0.02 tezuca_ended "$pid" || fail "$what: the second start did not end"
  wait "$pid" || fail "$what: the second start ended with code $?"
  [[ ! -s "$work/out" && ! -s "$work/err" ]] ||
    fail "$what: the second start wrote $(cat "$work/out" "$work/err")"
  [[ "$(find "$work/program" -printf '%p %s %T@ %C@\n' | sort)" == "$before" ]] ||
    fail "$what: the second start touched the program folder"
  [[ "$(xdotool search --onlyvisible --class '^tezuca$' 2>/dev/null | wc -l)" == 1 ]] ||
    fail "$what: a second window appeared"
}

for locale in C ja_JP.UTF-8; do
  LC_ALL="$locale" LANG="$locale" "$program" &
  app_pid=$!
  tezuca_wait_for_window "$app_pid" 1500 0.02 --pid "$app_pid" || fail "$locale: $window_problem"
  wait_for "$locale: the window never had the focus" in_front "$window"

  # The names the window gives the desktop.
  entry_class="$(sed -n 's/^StartupWMClass=//p' "$source_dir/data/io.github.tezuca.TezuCa.desktop")"
  [[ -n "$entry_class" ]] || fail "the desktop entry names no StartupWMClass"
  [[ "$(xprop -id "$window" WM_CLASS)" == "WM_CLASS(STRING) = \"tezuca\", \"$entry_class\"" ]] ||
    fail "$locale: $(xprop -id "$window" WM_CLASS), the entry says $entry_class"
  [[ "$(xprop -id "$window" WM_NAME)" == 'WM_NAME(STRING) = "TezuCa Ver0.12"' ]] ||
    fail "$locale: $(xprop -id "$window" WM_NAME)"
  # xprop prints UTF-8 as such only in a UTF-8 locale of its own; elsewhere, octal.
  [[ "$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)" == '_NET_WM_NAME(UTF8_STRING) = "てずカレンダー Ver0.12"' ]] ||
    fail "$locale: $(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)"
  [[ "$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_ICON_NAME)" == '_NET_WM_ICON_NAME(UTF8_STRING) = "てずカレンダー"' ]] ||
    fail "$locale: $(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_ICON_NAME)"

  # Covered by a window that has the focus.
  xmessage -geometry 600x500+0+0 -name cover "a window over the calendar" &
  cover_pid=$!
  wait_for "$locale: the cover window did not come up" \
    eval '[[ -n "$(xdotool search --onlyvisible --name cover 2>/dev/null)" ]] &&
          ! in_front "$window"'
  second_start "$locale, covered" LC_ALL="$locale"
  wait_for "$locale: the covered window did not come to the front" in_front "$window"

  # Minimised, and started from a launcher that gives a startup id.
  xdotool windowminimize "$window"
  wait_for "$locale: the window did not minimise" eval 'state_of "$window" | grep -q HIDDEN'
  second_start "$locale, minimised" LC_ALL="$locale" DESKTOP_STARTUP_ID="launcher-1-test_TIME0"
  wait_for "$locale: the minimised window did not come back" \
    eval '! state_of "$window" | grep -q HIDDEN && in_front "$window"'

  kill "$cover_pid"
  wait "$cover_pid" 2>/dev/null || true
  cover_pid=""
  kill -TERM "$app_pid"
  wait "$app_pid" || fail "$locale: the first copy ended with code $?"
  app_pid=""
done

echo "second start test passed"

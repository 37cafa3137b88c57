#!/usr/bin/env bash
# The built program under Xvfb on a GNOME-like desktop with a dark GTK theme: it
# loads no platform theme of its own accord, loads the GTK one when the user names
# it in QT_QPA_PLATFORMTHEME, and in both cases paints the design's light face,
# white year box and black weekday names.
#
#   dark_desktop_theme.sh BUILD_DIR
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

app_pid=""
tezuca_begin app_pid

theme_plugin="$(find /usr/lib/*/qt6/plugins/platformthemes -name 'libqgtk3.so' 2>/dev/null | head -n 1)"
[[ -n "$theme_plugin" ]] || fail "the GTK platform theme (qt6-gtk-platformtheme) is not installed"

tezuca_copy_program "$build"

tezuca_start_xvfb "$work"
unset QT_STYLE_OVERRIDE
export XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark

# The colour of one pixel of the grabbed window, as "R,G,B".
pixel() { convert "$work/window.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
# The commonest colour of a rectangle W H X Y of the grabbed window, as "R,G,B".
commonest() {
  convert "$work/window.png" -crop "$1x$2+$3+$4" +repage -depth 8 -format %c histogram:info:- |
    sort -n | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# The darkest grey level of a rectangle W H X Y, 0 to 255.
darkest() {
  convert "$work/window.png" -crop "$1x$2+$3+$4" +repage -colorspace gray -format '%[fx:int(255*minima)]' info:
}

# check CASE [VAR=VALUE...]: starts the program with the variables, checks whether
# the GTK theme was loaded as the case expects and what the window paints.
check() {
  local case="$1" loaded=no id
  shift
  rm -f "$work/program/TezuCa.ini"
  env "$@" "$program" &
  app_pid=$!
  tezuca_wait_for_window "$app_pid" 200 0.05 --pid "$app_pid" || fail "$case: $window_problem"
  id="$window"
  # Until the window is painted (black before), then a grab of the settled frame;
  # a busy machine takes its time.
  for _ in $(seq 50); do
    import -window "$id" "$work/window.png" 2>/dev/null && [[ "$(pixel 2 2)" != 0,0,0 ]] && break
    sleep 0.1
  done
  # Grabs again until two grabs in a row are alike: the frame has settled.
  local settled=no
  for _ in $(seq 50); do
    cp "$work/window.png" "$work/before.png"
    import -window "$id" "$work/window.png"
    compare -metric AE "$work/window.png" "$work/before.png" null: >/dev/null 2>&1 &&
      { settled=yes; break; }
  done
  [[ "$settled" == yes ]] || fail "$case: the window's picture did not settle"
  grep -q libqgtk3 "/proc/$app_pid/maps" && loaded=yes
  kill -TERM "$app_pid"
  wait "$app_pid" || fail "$case: the program ended with code $?"
  app_pid=""

  [[ "$loaded" == "$expect_theme" ]] || fail "$case: GTK theme loaded: $loaded, expected $expect_theme"
  # The client area's top left corner, the year box, the Monday header.
  [[ "$(pixel 2 2)" == 212,208,200 ]] || fail "$case: the face is $(pixel 2 2)"
  [[ "$(commonest 30 16 10 8)" == 255,255,255 ]] || fail "$case: the year box is $(commonest 30 16 10 8)"
  [[ "$(commonest 17 17 47 44)" == 212,208,200 ]] || fail "$case: the Monday header stands on $(commonest 17 17 47 44)"
  (($(darkest 17 17 47 44) < 64)) || fail "$case: the Monday header's ink is $(darkest 17 17 47 44) grey"
  echo "$case: theme loaded $loaded, design colours"
}

expect_theme=no check "GNOME, dark GTK theme"
expect_theme=yes check "GNOME, dark GTK theme named by the user" QT_QPA_PLATFORMTHEME=gtk3

echo "desktop theme test passed"

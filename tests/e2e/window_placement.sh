#!/usr/bin/env bash
# Where the program opens its window on a desktop of two monitors, under a real window
# manager (openbox) so that the frame is real, at 96 and at 192 dpi. The Xvfb screen
# is 3200 x 1080 pixels, split by RandR into a primary monitor of 1920 x 1080 at the
# left and one of 1280 x 1024 beside it. For each stored position the frame must end
# where it should, in the screen's own pixels; closing without a move must leave the
# settings file as it was, and a second run must open at the same place. Last, with
# panels on the primary monitor (a dock along its bottom and one down its left that
# reserve their strips with _NET_WM_STRUT_PARTIAL), the window must stay off them.
#
#   window_placement.sh BUILD_DIR DOCK_PANEL_TOOL
set -euo pipefail
build="$1"
dock_panel="$2"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

app_pid=""
panel_pids=()
tezuca_begin app_pid panel_pids
tezuca_copy_program "$build"
settings="$work/program/TezuCa.ini"

# -noreset: the monitors set below belong to the server's state, which a reset at
# the last client's end would drop.
tezuca_start_xvfb "$work" 3200x1080x24 -noreset
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
tezuca_private_home

xrandr --setmonitor left 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor right 1280/339x1024/271+1920+0 none >/dev/null
[[ "$(xrandr --listmonitors | head -n 1)" == "Monitors: 2" ]] || fail "no two monitors: $(xrandr --listmonitors)"
tezuca_start_wm

# Sets frame to the frame's edges in the screen's pixels, "left top right bottom",
# or fails while the window has no frame yet. The client's place comes from xwininfo
# (xdotool counts the frame's offset twice), the frame's widths from the window
# manager's _NET_FRAME_EXTENTS.
frame_of() {
  local id="$1" line x="" y="" w="" h="" extents
  frame=""
  # Read with the shell's own means: this runs many times a second while a window
  # settles, and each program started costs.
  while IFS= read -r line; do
    case "$line" in
      *"Absolute upper-left X:"*) x="${line##*: }" ;;
      *"Absolute upper-left Y:"*) y="${line##*: }" ;;
      *"Width:"*) w="${line##*: }" ;;
      *"Height:"*) h="${line##*: }" ;;
    esac
  done < <(xwininfo -id "$id" 2>/dev/null)
  [[ -n "$x" && -n "$y" && -n "$w" && -n "$h" ]] || return 1
  extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null)"
  [[ "$extents" =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+)$ ]] || return 1
  local el="${BASH_REMATCH[1]}" er="${BASH_REMATCH[2]}" et="${BASH_REMATCH[3]}" eb="${BASH_REMATCH[4]}"
  frame="$((x - el)) $((y - et)) $((x + w + er)) $((y + h + eb))"
}

# Starts the program, waits for its framed window to rest and prints every frame
# seen on the way, one per line, the last being where it rests.
run_until_rest() {
  "$program" &
  app_pid=$!
  local id seen="" last="" same=0
  if ! tezuca_wait_for_window "$app_pid" 500 0.02 --pid "$app_pid"; then
    xwininfo -root -tree | grep -i -E "tezuca|てず" >&2 || true
    fail "$window_problem (stored $(tr -d "\r" <"$settings" | tr "\n" " "))"
  fi
  id="$window"
  tezuca_poll 500 0.02 frame_of "$id" || fail "the window manager did not frame the window"
  for _ in $(seq 200); do
    local now
    frame_of "$id" || true
    now="$frame"
    if [[ -n "$now" && "$now" == "$last" ]]; then
      ((++same >= 15)) && break
    else
      same=0
      [[ -n "$now" ]] && seen+="$now"$'\n'
      last="$now"
    fi
    sleep 0.02
  done
  printf '%s' "$seen" >"$work/frames"
  kill -TERM "$app_pid"
  wait "$app_pid" || fail "the program ended with code $?"
  app_pid=""
}

# check NAME DPI TOP LEFT EDGE=VALUE... [unmoved]: EDGE is left, top, right or bottom
# of the frame, VALUE a screen pixel, or ~VALUE for that pixel or the one next to it
# inside the monitor. "unmoved": the window fits where it was stored.
check() {
  local name="$1" dpi="$2" top="$3" left="$4"
  shift 4
  echo "Xft.dpi: $dpi" | xrdb -merge
  printf '[Window]\r\nTop=%s\r\nLeft=%s\r\n' "$top" "$left" >"$settings"
  local -A want=()
  local pair moved=yes
  for pair in "$@"; do
    if [[ "$pair" == unmoved ]]; then moved=no; else want["${pair%%=*}"]="${pair#*=}"; fi
  done
  run_until_rest
  local first rest
  first="$(head -n 1 "$work/frames")"
  rest="$(tail -n 1 "$work/frames")"
  read -r fl ft fr fb <<<"$rest"
  local -A got=([left]="$fl" [top]="$ft" [right]="$fr" [bottom]="$fb")
  for edge in "${!want[@]}"; do
    local value="${want[$edge]}" ok=no
    if [[ "$value" == "~"* ]]; then
      # One screen pixel short of the edge, inside it: at 192 dpi the frame's one-pixel
      # border is half a pixel of Qt's.
      value="${value#\~}"
      case "$edge" in
        right | bottom) ((got[$edge] <= value && got[$edge] >= value - 1)) && ok=yes ;;
        *) ((got[$edge] >= value && got[$edge] <= value + 1)) && ok=yes ;;
      esac
    else
      [[ "${got[$edge]}" == "$value" ]] && ok=yes
    fi
    [[ "$ok" == yes ]] ||
      fail "$name at $dpi dpi: frame $rest (left top right bottom), $edge should be ${want[$edge]}"
  done
  if [[ "$moved" == no ]]; then
    # Where the window fits it is framed where it was placed: no jump.
    [[ "$first" == "$rest" ]] || fail "$name at $dpi dpi: the window moved from $first to $rest"
    [[ "$(cat "$settings")" == "$(printf '[Window]\r\nTop=%s\r\nLeft=%s\r' "$top" "$left")" ]] ||
      fail "$name at $dpi dpi: closed unmoved, the file became $(od -c "$settings" | head -n 3)"
  fi
  # What the close saved opens at the same place and is not written again.
  cp "$settings" "$work/saved"
  run_until_rest
  local again
  again="$(tail -n 1 "$work/frames")"
  if [[ "$*" == *"~"* ]]; then
    # A window moved after it was framed can land a screen pixel off where the same
    # place asked before framing lands, at 192 dpi.
    read -r al at ar ab <<<"$again"
    ((${al} - fl <= 1 && fl - al <= 1 && at - ft <= 1 && ft - at <= 1)) ||
      fail "$name at $dpi dpi: the second run opened at $again, not $rest"
  else
    [[ "$again" == "$rest" ]] || fail "$name at $dpi dpi: the second run opened at $again, not $rest"
  fi
  cmp -s "$settings" "$work/saved" || fail "$name at $dpi dpi: the second close rewrote the file"
  # And it stays there: a third run opens where the second did.
  if [[ "$*" == *"~"* ]]; then
    run_until_rest
    [[ "$(tail -n 1 "$work/frames")" == "$again" ]] ||
      fail "$name at $dpi dpi: the third run opened at $(tail -n 1 "$work/frames"), not $again"
  fi
}

# At 96 dpi a pixel is 15 twips.
check "on the second monitor" 96 1500 37500 left=2500 top=100 unmoved
check "past the second monitor's right" 96 1500 48000 right=3200 top=100
check "past the second monitor's bottom" 96 15360 37500 bottom=1024 left=2500
check "below the second monitor, on none" 96 15750 37500 bottom=1024 left=2500
check "on a monitor unplugged" 96 1500 75000 right=3200 top=100
check "past the primary's bottom right" 96 16200 28800 right=1920 bottom=1080
check "an edge between two pixels" 96 1500 2500.5 left=167 top=100 unmoved
check "beyond 16 bits" 96 1500 33000 left=2200 unmoved

# At 192 dpi Qt lays out in pixels of two screen pixels, counted from each monitor's
# top left corner: 15 twips are two pixels of the screen.
check "on the second monitor" 192 1500 30000 left=2080 top=200 unmoved
check "past the second monitor's right" 192 1500 38400 right=~3200 top=~200
check "past the second monitor's bottom" 192 7680 30000 bottom=~1024 left=~2080
check "past the primary's bottom right" 192 8100 14400 right=~1920 bottom=~1080
check "an edge between two pixels" 192 1500 2500.5 left=334 top=200 unmoved

# A 40-pixel panel along the primary's bottom and a 30-pixel one down its left: the
# work area that openbox announces, and Qt's available geometry with it, leaves them
# out.
"$dock_panel" bottom 40 0 1919 &
panel_pids+=($!)
"$dock_panel" left 30 0 1039 &
panel_pids+=($!)
work_area() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 30, 0, 3170, 1040"; }
tezuca_poll 600 0.05 work_area || fail "the panels left no work area: $(xprop -root _NET_WORKAREA)"

check "far down, above the bottom panel" 96 20000 3000 bottom=1040 left=200
check "the first start's corner, beside the left panel" 96 -1 -1 top=0 left=30
check "just above the bottom panel" 96 10500 3000 top=700 unmoved
check "the second monitor has no panel" 96 15360 37500 bottom=1024 left=2500

echo "window placement test passed"

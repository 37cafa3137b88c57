# Sourced by the desktop tests: an X server of their own, ended whatever ends the test,
# and the set-up and waits that they share.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
#   tezuca_begin [PID_VARIABLE...]      # $work, and the end of the test
#   tezuca_start_xvfb "$work" [SCREEN [SERVER_OPTION...]]
#   tezuca_start_wm
#   fail MESSAGE...
#
# HUP, INT and TERM (ctest's timeout sends TERM) end the test through its EXIT trap,
# so that no test leaves a server or a program running.

xvfb_pid=""
wm_pid=""
work=""
tezuca_ends=()

# Ends the test with a failure.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display that it picks itself (-displayfd) and waits until it
# accepts clients; exports DISPLAY, and unsets what would send Qt elsewhere
# (QT_QPA_PLATFORM, WAYLAND_DISPLAY). Ends the test when the server does not start.
# Where many servers start at once, one that reported its display can still end or
# take no client: then another is started, up to five. -noreset: the server serves
# one test, and the reset that follows each last client's end refused, now and then,
# the program that the test started next.
tezuca_start_xvfb() {
  local work="$1" screen="${2:-1024x768x24}" _
  shift $(($# < 2 ? $# : 2))
  for _ in 1 2 3 4 5; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -noreset "$@" -screen 0 "$screen" -nolisten tcp 3>"$work/display" \
      >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if tezuca_xvfb_answers; then
      unset QT_QPA_PLATFORM WAYLAND_DISPLAY
      return 0
    fi
    tezuca_end_xvfb
  done
  fail "Xvfb did not start: $(tail -n 5 "$work/xvfb.log")"
}

# Whether the server just started reports its display and answers a client there
# within ten seconds.
tezuca_xvfb_answers() {
  local _
  for _ in $(seq 1000); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.01
  done
  [[ -s "$work/display" ]] || return 1
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  for _ in $(seq 1000); do
    xprop -root >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# Waits until the window manager just started handles requests from its event loop
# (TEZUCA_WM_READY, the helper wm_ready, which CTest names). Openbox announces itself
# on the root window before that, and loses the map request of a window shown in
# between: that window then never appears.
tezuca_wait_for_wm() {
  "${TEZUCA_WM_READY:?names no wm_ready helper}" || fail "the window manager did not start"
}

# Makes the test's own folder, $work, and has the end of the test, however it ends,
# stop the processes whose ids the variables named hold at that time (in that order;
# an array stands for all its ids; an empty one is skipped), then the window
# manager and the server, and remove the folder.
# shellcheck disable=SC2120 # the variables are optional
tezuca_begin() {
  tezuca_ends=("$@")
  work="$(mktemp -d)"
  trap tezuca_end_test EXIT
}

tezuca_end_test() {
  local name
  for name in "${tezuca_ends[@]}"; do tezuca_stop_named "$name"; done
  tezuca_stop "$wm_pid"
  wm_pid=""
  tezuca_end_xvfb
  [[ -z "$work" ]] || rm -rf "$work"
}

tezuca_stop_named() {
  [[ -v "$1" ]] || return 0
  local -n ids="$1"
  tezuca_stop "${ids[@]}"
}

# Stops each process given and waits for it; empty ids are skipped.
tezuca_stop() {
  local pid
  for pid in "$@"; do
    [[ -n "$pid" ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# A home and XDG folders of the test's own below $work, for the program and the
# services that keep settings, caches or sockets there.
tezuca_private_home() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# A copy of the built program's folder (BUILD_DIR/tezuca) as $work/program, which
# the test may write; program names the copy's program.
tezuca_copy_program() {
  cp -a "$1/tezuca" "$work/program"
  program="$work/program/tezuca"
}

# Installs BUILD_DIR into the prefix $work/prefix as a user would; sets program,
# folder (the program's folder) and settings (its settings file there).
tezuca_install_program() {
  cmake --install "$1" --prefix "$work/prefix" >/dev/null
  program="$work/prefix/bin/tezuca"
  folder="$work/prefix/lib/tezuca"
  settings="$folder/TezuCa.ini"
  [[ -x "$program" ]] || fail "no installed program at $program"
}

# Starts openbox, for real frames and focus, as wm_pid, and waits until it is ready.
tezuca_start_wm() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  tezuca_wait_for_wm
}

# Whether CONDITION (a command and its arguments) holds within TRIES tries, STEP
# seconds apart. The deadline counts tries: where each try takes longer, on a busy
# machine, the wait is longer too.
tezuca_poll() {
  local tries="$1" step="$2" _
  shift 2
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep "$step"
  done
  return 1
}

# Waits, as tezuca_poll does, until the program PID shows a window that xdotool's
# search with the options given finds, and sets window to the first one's id. Where
# none shows, returns 1 with why in window_problem: early, once the program ended.
tezuca_wait_for_window() {
  local pid="$1" tries="$2" step="$3"
  shift 3
  window=""
  tezuca_poll "$tries" "$step" tezuca_window_or_end "$pid" "$@"
  [[ -n "$window" ]] && return 0
  if kill -0 "$pid" 2>/dev/null; then
    window_problem="no window appeared"
  else
    window_problem="the program ended before showing its window"
  fi
  return 1
}

tezuca_window_or_end() {
  local pid="$1"
  shift
  window="$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)"
  [[ -n "$window" ]] || ! kill -0 "$pid" 2>/dev/null
}

# Whether the process PID has ended.
tezuca_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to 30 seconds for the program in app_pid to end by itself after WHAT,
# and checks that it ended well.
tezuca_wait_end() {
  tezuca_poll 600 0.05 tezuca_ended "$app_pid" || fail "the program did not end after $1"
  wait "$app_pid" || fail "the program ended with code $? after $1"
  app_pid=""
}

# Moves window to left 200, top 100 and waits, up to 30 seconds, until it stands
# there, then until the program has taken in the new place: it has once it answers a
# ping (WM_CLOSE_TOOL --ping) sent after the move.
tezuca_move_to_200_100() {
  xdotool windowmove "$window" 200 100
  tezuca_poll 600 0.05 tezuca_at_200_100 || fail "the window did not move to 200,100"
  "$1" --ping "$window" || fail "the program did not answer a ping"
}

tezuca_at_200_100() { xdotool getwindowgeometry "$window" | grep -q "Position: 200,100"; }

# Ends the server and waits for it.
tezuca_end_xvfb() {
  [[ -n "$xvfb_pid" ]] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Sourced by the desktop tests: an X server of their own, ended whatever ends the test.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
#   cleanup() { ...; tezuca_end_xvfb; }; trap cleanup EXIT
#   tezuca_start_xvfb WORK_DIR [SCREEN [SERVER_OPTION...]]
#   openbox --sm-disable >/dev/null 2>&1 & wm_pid=$!; tezuca_wait_for_wm
#   fail MESSAGE...
#
# HUP, INT and TERM (ctest's timeout sends TERM) end the test through its EXIT trap,
# so that no test leaves a server or a program running.

xvfb_pid=""

# Ends the test with a failure.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a display that it picks itself (-displayfd) and waits until it
# accepts clients; exports DISPLAY. Ends the test when the server does not start.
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
    tezuca_xvfb_answers && return 0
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

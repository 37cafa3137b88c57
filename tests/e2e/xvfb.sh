# Sourced by the desktop tests: an X server of their own, ended whatever ends the test.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
#   cleanup() { ...; tezuca_end_xvfb; }; trap cleanup EXIT
#   tezuca_start_xvfb WORK_DIR [SCREEN [SERVER_OPTION...]]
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
tezuca_start_xvfb() {
  local work="$1" screen="${2:-1024x768x24}" _
  shift $(($# < 2 ? $# : 2))
  Xvfb -displayfd 3 "$@" -screen 0 "$screen" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 500); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.01
  done
  [[ -s "$work/display" ]] || fail "Xvfb did not report its display"
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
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

#!/usr/bin/env bash
# The launcher's startup feedback ends, under openbox: a launcher that starts the
# program from its desktop entry (StartupNotify=true) sends "new:" for an id, gives
# the id in DESKTOP_STARTUP_ID, and shows a busy cursor until a "remove:" for that id
# comes to the root window. Both a first start, whose window ends it, and a second
# start, which only brings the first to the front and ends, must see theirs
# removed, also when the running copy is too busy to take the request; else the
# busy cursor stays until the launcher gives up.
#
#   startup_feedback.sh SOURCE_DIR BUILD_DIR STARTUP_MESSAGES
set -euo pipefail
source_dir="$1"
build="$2"
messages="$3"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

work="$(mktemp -d)"
wm_pid=""
app_pid=""
listener_pid=""
cleanup() {
  for pid in "$app_pid" "$listener_pid" "$wm_pid"; do
    [[ -n "$pid" ]] || continue
    kill "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  tezuca_end_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

grep -qx 'StartupNotify=true' "$source_dir/data/io.github.tezuca.TezuCa.desktop" ||
  fail "the desktop entry asks for no startup feedback"
tezuca_copy_program "$build"

tezuca_start_xvfb "$work"
unset DESKTOP_STARTUP_ID
tezuca_private_home
tezuca_start_wm

"$messages" listen >"$work/messages" &
listener_pid=$!

# Waits until CONDITION (a command) holds, for up to 30 seconds.
wait_for() {
  local what="$1"
  shift
  tezuca_poll 1500 0.02 "$@" && return 0
  echo "messages on the root window:" >&2
  cat "$work/messages" >&2
  fail "$what"
}
said() { grep -qxF -- "$1" "$work/messages"; }
wait_for "the listener did not start" said ready

# What a launcher does: the id's "new:" message, then the program with the id.
launch() {
  local id="$1"
  echo "launching $id" >&2
  timeout 30 "$messages" send "new: ID=\"$id\" NAME=\"てずカレンダー\" BIN=\"tezuca\" SCREEN=0 WMCLASS=\"tezuca\"" ||
    fail "the launcher's new: for $id was not sent (code $?)"
  wait_for "the listener did not hear the launcher's new: for $id" said "new: ID=$id NAME=てずカレンダー BIN=tezuca SCREEN=0 WMCLASS=tezuca"
}

first="tezuca-test/first/$$-0-host_TIME0"
launch "$first"
# The running copy gets a process group of its own (job control, for this start
# only), whose one link outside is this script. The test stops it below, and the
# kernel hangs up a group with a stopped member that loses its last link (the end of
# whatever started the test runner): the copy, hung up and continued, would close and
# end, and the next start would rightly take the folder and stay.
set -m
DESKTOP_STARTUP_ID="$first" "$program" &
app_pid=$!
set +m
wait_for "the first start's window did not appear" \
  eval '[[ -n "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)" ]]'
wait_for "the first start did not end its startup feedback" said "remove: ID=$first"

# Ends the test when the running copy has ended, with its exit code. A start made
# after it ended rightly takes the folder itself and stays, as a first start does:
# that is no second start that fails to end.
running_copy_still_runs() {
  local state code=0
  state="$(sed -n 's/^State:[[:space:]]*//p' "/proc/$app_pid/status" 2>/dev/null || true)"
  [[ -n "$state" && "$state" != Z* ]] && return 0
  wait "$app_pid" || code=$?
  app_pid=""
  fail "the running copy ended (code $code) $*"
}

# A second start from the launcher, which must end by itself and say nothing.
second_start() {
  local id="$1" code=0
  launch "$id"
  running_copy_still_runs "before the second start $id"
  # A start that does not end in time ends the test with what it said (code 124).
  DESKTOP_STARTUP_ID="$id" timeout 30 "$program" >"$work/out" 2>"$work/err" || code=$?
  if ((code != 0)); then
    running_copy_still_runs "while the second start $id ran, which took the folder then"
    fail "the second start $id ended with code $code after: $(cat "$work/out" "$work/err")"
  fi
  [[ ! -s "$work/out" && ! -s "$work/err" ]] ||
    fail "the second start $id wrote $(cat "$work/out" "$work/err")"
}

second="tezuca-test/second/$$-1-host_TIME0"
second_start "$second"
wait_for "the second start's startup feedback did not end" said "remove: ID=$second"

# While the running copy takes no requests (stopped here), the second starts' requests
# fill its queue (the kernel's max_dgram_qlen and one): a start whose request no
# longer fits must end its feedback itself, and the running copy ends those of the
# requests it held once it goes on.
kill -STOP "$app_pid"
busy=()
for n in $(seq $(($(cat /proc/sys/net/unix/max_dgram_qlen) + 3))); do
  busy+=("tezuca-test/busy/$$-$n-host_TIME0")
  second_start "${busy[-1]}"
done
wait_for "a second start that could not reach the running copy left its feedback" \
  said "remove: ID=${busy[-1]}"
kill -CONT "$app_pid"
for id in "${busy[@]}"; do
  wait_for "the feedback of $id, queued for the running copy, did not end" said "remove: ID=$id"
done

# A request that the running copy takes together with a termination signal (both
# wait while it is stopped) must not bring the closed window back, which would keep
# the program from ending; the request only ends its start's feedback.
kill -STOP "$app_pid"
ending="tezuca-test/ending/$$-host_TIME0"
second_start "$ending"
kill -TERM "$app_pid"
kill -CONT "$app_pid"
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for "the running copy did not end on a termination signal" ended
wait "$app_pid" || fail "the first copy ended with code $?"
app_pid=""
wait_for "the feedback of a start that came as the program ended did not end" \
  said "remove: ID=$ending"
echo "startup feedback test passed"

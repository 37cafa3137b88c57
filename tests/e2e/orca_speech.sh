#!/usr/bin/env bash
# The built program read by the Orca screen reader itself, as a blind user hears
# it: under Xvfb with a window manager, on a private D-Bus session with its own
# accessibility bus and a speech server that speaks into ALSA's null device, on
# Monday 4 May 2026 (みどりの日, today, from libfaketime). Orca's debug log holds
# every utterance as SPEECH OUTPUT: '…'; keys come from xdotool. Checked: the year
# box read whole, Tab reaching today's day with 今日 and its holiday, the arrows
# moving by day with each day's holiday, Page Down telling the new month from the
# days and from the year box, and Enter opening the day page of the focused day,
# whose number then steps by the arrows; on the way, the controls' names and the
# month bar's keys.
#
#   orca_speech.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# shellcheck source=tests/e2e/xvfb.sh
source "$here/xvfb.sh"

# Inside the private session (the script runs itself there): the services, then the
# program, then the keys, each followed by what Orca must say.
if [[ "${1:-}" == --session ]]; then
  log="$TEZUCA_WORK/orca.log"
  pids=()
  stop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  }
  trap stop EXIT
  started() { pids+=("$1"); }

  # Waits until the log holds a line of the text from line $2 on.
  seen_after() {
    local text="$1" from="$2" _
    for _ in $(seq 600); do
      tail -n +"$from" "$log" 2>/dev/null | grep -aqF -- "$text" && return 0
      sleep 0.05
    done
    return 1
  }
  log_lines() { grep -ac '' "$log" 2>/dev/null || echo 0; }
  # Presses the keys, then waits for Orca to say the text (from its beginning).
  pressed=1
  press() {
    local text="$1" what="$2"
    shift 2
    pressed=$(($(log_lines) + 1))
    xdotool key --delay 150 "$@"
    also "$text" "$what"
  }
  # Waits for Orca to say the text too after the last keys.
  also() {
    seen_after "SPEECH OUTPUT: '$1" "$pressed" ||
      { grep -a "SPEECH OUTPUT" "$log" >&2; fail "$2: Orca did not say $1"; }
  }

  # The window manager first: the window it activates is where Orca looks.
  tezuca_start_wm
  started "$wm_pid"

  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  started $!
  speech-dispatcher --run-single --timeout 0 --config-dir "$TEZUCA_WORK/speechd" \
    >/dev/null 2>&1 &
  started $!
  PYTHONPATH="$TEZUCA_WORK/orca-site" orca --replace --debug-file="$log" \
    >"$TEZUCA_WORK/orca.out" 2>&1 &
  started $!
  seen_after "SPEECH OUTPUT: 'Screen reader on." 1 || fail "Orca did not start"

  from=$(($(log_lines) + 1))
  # libfaketime without its wrapper, whose semaphore is named by its process id:
  # the small ids of a fresh namespace meet those that other runs left behind.
  LD_PRELOAD="$TEZUCA_FAKETIME" FAKETIME="@2026-05-04 12:00:00" "$TEZUCA_WORK/program/tezuca" &
  started $!

  # The window opens in the year box, which is read with all four digits.
  seen_after "SPEECH OUTPUT: '年 text." "$from" ||
    { grep -a "SPEECH OUTPUT" "$log" >&2; fail "the year box was not read at start"; }
  seen_after "SPEECH OUTPUT: '2026.'" "$from" ||
    { grep -a "SPEECH OUTPUT" "$log" >&2; fail "the year was not read whole"; }

  # Round the controls, each named with what it does or shows.
  press "年の増減 scroll bar 2026" "Tab to the year bar" Tab
  press "表示中の月 read only text" "Tab to the month box" Tab
  press "月の増減 panel" "Tab to the month bar" Tab
  also "上矢印キーかPage Upで前の月、下矢印キーかPage Downで次の月" "the month bar"
  press "notification 2026年6月" "Down on the month bar" Down
  press "notification 2026年5月" "Up on the month bar" Up
  press "日表示に切り替え push button" "Tab to the page button" Tab
  press "月名を陰暦に切り替え push button" "Tab to the title-style button" Tab
  press "2026年5月4日 月曜日 みどりの日 今日" "Tab to the days" Tab
  press "2026年5月5日 火曜日 こどもの日" "Right on today" Right
  press "2026年5月6日 水曜日 振替休日" "Right again" Right
  press "2026年6月6日 土曜日" "Page Down on the days" Next
  press "2026年5月6日 水曜日 振替休日" "Page Up on the days" Prior
  press "2026年5月5日 火曜日 こどもの日" "Left" Left
  # The day page names the day with its distance from today.
  press "2026年5月5日 火曜日 こどもの日 明日" "Enter on the 5th" Return
  press "notification 2026年5月6日 水曜日 振替休日 明後日" "Right on the day number" Right
  press "2026" "Tab to the year box" Tab
  press "notification 2026年6月" "Page Down in the year box" Next
  # Back over the year's end, the box's new year is read whole too.
  press "2025" "Page Up into December 2025" Prior Prior Prior Prior Prior Prior
  also "notification 2025年12月" "Page Up into December 2025"

  if grep -aE "SPEECH OUTPUT: '20[0-9]\.?'" "$log"; then fail "a year was read short"; fi
  exit 0
fi

build="$1"
tezuca_begin
tezuca_copy_program "$build"
# The defaults, the month page, whatever a run of the build saved.
rm -f "$work/program/TezuCa.ini"
# A speech server of the test's own: the generic module with no synthesizer,
# playing into ALSA's null device, so that no sound device is needed.
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/speechd.conf" <<'EOF'
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
cat >"$work/speechd/modules/silent.conf" <<'EOF'
GenericExecuteSynth "true"
AddVoice "ja" "MALE1" "silent"
EOF

# Orca writes its debug log through a buffer of some kilobytes, so an utterance may
# wait there for the next ones; written a line at a time, each can be waited for.
mkdir -p "$work/orca-site"
cat >"$work/orca-site/sitecustomize.py" <<EOF
import builtins

_open = builtins.open


def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == "$work/orca.log" and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered
EOF

tezuca_start_xvfb "$work"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# Orca, its speech server and the program keep their settings and sockets here.
tezuca_private_home
export TEZUCA_WORK="$work"
TEZUCA_FAKETIME="$(dpkg -L libfaketime | grep -m 1 '/libfaketime\.so\.1$')" ||
  fail "libfaketime is not installed"
export TEZUCA_FAKETIME

# Orca's --replace kills every other Orca of the user, a desktop's own screen
# reader too: in a process namespace of its own it finds none but its own, and
# whatever the session leaves running ends with the namespace. Root makes one
# directly (also in a chroot, where no user namespace may be made); a user makes it
# inside a user namespace of their own.
namespace=(unshare --pid --fork --mount-proc)
((EUID == 0)) || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
"${namespace[@]}" true 2>/dev/null || fail "no process namespace for Orca (${namespace[*]})"
"${namespace[@]}" dbus-run-session -- bash "$here/orca_speech.sh" --session \
  >"$work/session.log" 2>&1 ||
  { cat "$work/session.log" >&2; fail "Orca did not say what a user must hear"; }
echo "orca speech: all checks passed"

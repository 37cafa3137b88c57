#!/usr/bin/env bash
# Builds the Debian package and uses it as a user of a system-wide install would:
# dpkg installs it into a throw-away root, where the user cannot write the program
# folder; the calendar runs from there under Xvfb with openbox as a non-root user,
# started by its desktop entry's command line, twice, closed by a window manager's
# close request, and must keep its settings in that user's config folder. Removing
# the package must then leave nothing.
#
#   install_and_run.sh BUILD_DIR VERSION WM_CLOSE_TOOL
set -euo pipefail
build="$1"
version="$2"
wm_close="$3"

# The desktop tests' fail and waits; HUP, INT and TERM end the test through its
# EXIT trap.
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb.sh"

work="$(mktemp -d)"
chmod 755 "$work"  # the user below must reach the installed tree
root="$work/root"
home="$work/home"
folder="$root/usr/lib/tezuca"
pids=()  # the background processes not yet waited for
any_alive() {
  local pid
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A program stopped before its window came up may not get to its close: it must
  # not outlive the test, which would wait for it.
  for _ in $(seq 50); do
    any_alive || break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  [[ -d "$folder" ]] && chmod -R u+w "$folder"
  rm -rf "$work"
}
trap cleanup EXIT

# 1. The package: its name, and dependencies that apt can satisfy here.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/package/tezuca_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $deb; cpack made: $(ls "$work/package")"
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt cannot install the package's dependencies"; }

# 2. Installed by dpkg into the throw-away root. Its own database knows nothing of
# the host's packages, so the dependencies are checked by apt above instead.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --log=/dev/null --force-not-root "$@" >>"$work/dpkg.log" 2>&1; }
dpkg_root --force-depends --install "$deb" || { cat "$work/dpkg.log" >&2; fail "dpkg --install failed"; }

entry="$root/usr/share/applications/io.github.tezuca.TezuCa.desktop"
[[ -f "$entry" ]] || fail "no desktop entry at $entry"
[[ "$(readlink "$root/usr/bin/tezuca")" == ../lib/tezuca/tezuca ]] ||
  fail "/usr/bin/tezuca is not the link to the program folder"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[[ "$exec_line" == /usr/bin/tezuca ]] || fail "the desktop entry starts '$exec_line'"
program="$root$exec_line"

# The user: nobody when the test runs as root; otherwise the test's own user, with
# the program folder made read-only as root's would be.
if ((EUID == 0)); then
  user_id="$(id -u nobody)"
  group_id="$(id -g nobody)"
else
  user_id="$EUID"
  group_id="$(id -g)"
  chmod -R a-w "$folder"
fi
mkdir -p "$home"
chown "$user_id:$group_id" "$home"
[[ "$(setpriv --reuid="$user_id" --regid="$group_id" --clear-groups \
  sh -c 'test -w "$1" && echo writable' sh "$folder")" == "" ]] ||
  fail "the user can write the program folder"
folder_before="$(ls -la --time-style=+%s.%N "$folder")"

# Runs a command as the user, in the user's environment only, and in a sanitizer
# build with the sanitizers' settings.
as_user() {
  local -a keep=()
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS ASAN_SYMBOLIZER_PATH; do
    [[ -n "${!name:-}" ]] && keep+=("$name=${!name}")
  done
  setpriv --reuid="$user_id" --regid="$group_id" --clear-groups \
    env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    "${keep[@]}" "$@"
}

# 3. Xvfb, picking its own display, and openbox for real frames.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 display_number <"$work/display" || fail "Xvfb did not start"
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
as_user openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# The window must be framed from its first map: a manager that came later would
# move it while the test reads its place.
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
tezuca_poll 600 0.05 managed || fail "openbox did not start"
tezuca_wait_for_wm

app_pid=""
window=""
# Starts the program as the user and waits until its window is mapped.
start() {
  as_user "$program" &
  app_pid=$!
  pids+=("$app_pid")
  # A sanitizer build on a busy machine can take long to start.
  tezuca_wait_for_window "$app_pid" 1200 0.05 --class '^tezuca$' || fail "$window_problem"
}

# Closes the window as the window manager's close box does; waits for the end.
close() {
  "$wm_close" "$window"
  tezuca_poll 600 0.05 tezuca_ended "$app_pid" || fail "the program did not end after the close request"
  local status=0
  wait "$app_pid" || status=$?
  # Waited for: its number may go to another process now.
  local -a running=()
  local pid
  for pid in "${pids[@]}"; do [[ "$pid" != "$app_pid" ]] && running+=("$pid"); done
  pids=("${running[@]}")
  ((status == 0)) || fail "the program ended with code $status"
}

# 4. Two runs. The first, moved and closed, leaves its settings in the user's config
# folder; the second opens where the first was closed and, closed unmoved, leaves
# the file as it was. Neither touches the program folder.
own="$home/.config/tezuca"
settings="$own/TezuCa.ini"
position() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
start
[[ ! -e "$own" ]] || fail "the start made $own"
placed_before="$(position)"
xdotool windowmove "$window" 200 100
moved() { [[ "$(position)" != "$placed_before" ]]; }
tezuca_poll 100 0.05 moved || true
# The program has taken in its new place once it answers a ping sent after it.
"$wm_close" --ping "$window" || fail "the program did not answer a ping"
closed_at="$(position)"
close
[[ -f "$settings" ]] || fail "no settings file in $own after the first close"
grep -q $'^Top=[0-9]*\r$' "$settings" && grep -q $'^Left=[0-9]*\r$' "$settings" ||
  fail "the settings file holds: $(od -c "$settings" | head)"
[[ "$(stat -c %a "$own")" == 700 ]] || fail "$own is open to others: $(stat -c %a "$own")"
cp "$settings" "$work/saved"

start
[[ "$(position)" == "$closed_at" ]] ||
  fail "the second start opened at $(position), the first was closed at $closed_at"
close
cmp -s "$settings" "$work/saved" || fail "an unmoved close rewrote the settings"
[[ "$(ls -la --time-style=+%s.%N "$folder")" == "$folder_before" ]] ||
  fail "a run changed the program folder"

# 5. Removed: nothing of the package is left in the root.
[[ -d "$folder" ]] && chmod -R u+w "$folder"
dpkg_root --remove tezuca || { cat "$work/dpkg.log" >&2; fail "dpkg --remove failed"; }
left="$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' \
  -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*')"
[[ -z "$left" ]] || fail "the removed package left: $left"

echo "package install test passed"

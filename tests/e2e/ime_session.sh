#!/usr/bin/env bash
# Runs the window's input-method test under a real Japanese input method: an Xvfb,
# a D-Bus session, an ibus daemon and the Anthy engine set to hiragana, in which
# typed digits are composed as full-width digits and committed with Return.
#
#   ime_session.sh UI_TEST_BINARY
set -euo pipefail
tests="$1"

# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

tezuca_begin

# The engines are Python programs of the system's own Python; the daemon and the
# engine keep their settings in a home of their own.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
tezuca_private_home
unset QT_IM_MODULE GTK_IM_MODULE XMODIFIERS

tezuca_start_xvfb "$work"

dbus-run-session -- bash -euo pipefail -c '
  gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0  # hiragana
  ibus-daemon --daemonize --replace --panel=disable --xim=false >/dev/null 2>&1
  # The daemon takes a moment to load its engines. "ibus engine NAME" fails even
  # where it sets the engine: what counts is the engine it reports after.
  for _ in $(seq 100); do
    ibus engine anthy >/dev/null 2>&1 || true
    [[ "$(ibus engine 2>/dev/null)" == anthy ]] && break
    sleep 0.1
  done
  [[ "$(ibus engine)" == anthy ]]
  status=0
  QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus TEZUCA_IME_SESSION=1 \
    "$0" --gtest_filter="ImeSessionTest.*" | tee "$1" || status=$?
  ibus exit >/dev/null 2>&1 || true
  exit "$status"
' "$tests" "$work/output"
# A run that found the test but skipped or lost it proves nothing.
grep -q "^\[  PASSED  \] 1 test\.$" "$work/output" || { echo "FAIL: the test did not run" >&2; exit 1; }

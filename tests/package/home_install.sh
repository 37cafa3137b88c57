#!/usr/bin/env bash
# Runs the install under the home directory exactly as the README gives it, into a
# throw-away prefix, and checks that it laid out a stripped program.
#
#   home_install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command="$(grep -E '^cmake --install build .*~/\.local' "$source_dir/README.md" || true)"
[[ "$(wc -l <<<"$command")" == 1 && -n "$command" ]] ||
  fail "the README gives no single install under ~/.local: '$command'"
command="${command//\~\/.local/$work/prefix}"
command="${command/cmake --install build/cmake --install $build}"
eval "$command" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "$command failed"; }

program="$work/prefix/lib/tezuca/tezuca"
[[ -x "$program" ]] || fail "no program at $program"
kind="$(file -b "$program")"
[[ "$kind" == *", stripped"* ]] || fail "the installed program is not stripped: $kind"
"$program" --version >/dev/null || fail "the stripped program does not run"
echo "home install test passed: $(stat -c %s "$program") bytes"

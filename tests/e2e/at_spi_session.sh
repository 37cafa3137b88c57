# shellcheck shell=bash
# Sourced inside the private D-Bus session of a test that reads the program as a
# screen reader does, over AT-SPI (screen_reader_tree.py, TEZUCA_TREE): the
# accessibility bus, the program on a clock from libfaketime (TEZUCA_FAKETIME) and
# waits for what the tree shows. The tree read last is kept in $TEZUCA_WORK/tree.txt.

# Starts the accessibility bus as bus.
tezuca_start_at_spi() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
}

# Starts the copy $TEZUCA_WORK/program with libfaketime and the variables given
# (its settings, VAR=VALUE...) as TEZUCA_PID, which the tree's reader looks for;
# the program and the bus end with the session. libfaketime is preloaded, not run
# through the faketime wrapper, whose semaphore per process id in /dev/shm, left
# behind by a killed run, fails a later wrapper of the same id.
tezuca_start_program() {
  env LD_PRELOAD="$TEZUCA_FAKETIME" "$@" "$TEZUCA_WORK/program/tezuca" &
  export TEZUCA_PID=$!
  # shellcheck disable=SC2064 # the ids as they are now
  trap "kill $TEZUCA_PID $bus 2>/dev/null || true" EXIT
}

tree() { /usr/bin/python3 "$TEZUCA_TREE" "$@"; }

# Waits, up to 60 seconds, for a line of the tree with TEXT; fails with WHAT.
until_shown() {
  for _ in $(seq 300); do
    tree dump >"$TEZUCA_WORK/tree.txt"
    grep -qF -- "$1" "$TEZUCA_WORK/tree.txt" && return 0
    sleep 0.2
  done
  cat "$TEZUCA_WORK/tree.txt" >&2
  echo "FAIL: $2: no line with $1" >&2
  exit 1
}

# Fails with WHAT where the tree read last has a line with TEXT.
not_shown() {
  if grep -qF -- "$1" "$TEZUCA_WORK/tree.txt"; then
    echo "FAIL: $2" >&2
    exit 1
  fi
}

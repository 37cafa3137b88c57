#!/usr/bin/env bash
# Instruction counts of TezuCa's start-up, from exec to the first paint of its
# window, under valgrind's callgrind: for changes too small to see in wall time.
# This is a measurement, not a test.
#
#   bench/instructions.sh [options]
#
#   --build-dir DIR   the build to count (default build): its target
#                     tezuca_first_paint is built first, the program with a
#                     start-up probe that ends it after the first paint
#   --program PATH    count this first-paint executable instead (not built)
#   --floor-text TEXT the floor's label shows TEXT instead (implies --floor):
#                     with the glyphs TezuCa shows, what they cost the floor
#   --floor           count the Qt floor window of bench/startup.sh too (built
#                     with the same probe, in the family the program chooses)
#   --case CASE       bus (default), no-bus or gnome, as in bench/startup.sh
#   --month-steps N   also count a run that steps the month N times after the
#                     first paint (as Page Down does, each step painted) and
#                     report the instructions of one step
#   --data FILE       the holiday file to start with (default data/TezuCaData.ini)
#   --settings FILE   a settings file to start with (default none)
#   --runs N          counts to take (default 3); the median is reported
#   --top N           functions listed by inclusive count (default 30; 0: none)
#   --keep DIR        keep the callgrind files in DIR
#   --no-install      do not install missing packages
#
# TEZUCA_BENCH_FONT_DIR=DIR in the environment gives the session the fonts of that
# folder alone (bench/desktop_session.sh), as on a machine with only them installed.
#
# Method. The program runs in the private session of bench/desktop_session.sh (its
# own Xvfb, a clean environment, a private fontconfig cache built beforehand, the
# case's bus), from a fresh copy of its program folder with the holiday file and
# no settings file, under valgrind --tool=callgrind. The probe linked into
# tezuca_first_paint (bench/probes) ends the process once the backing store
# has painted the window and flushed it to the screen, so the count is everything
# from exec to the first frame: the dynamic loader, Qt, fontconfig, the program,
# on every thread. Counts vary a little from run to run (the threads and the X
# server's replies interleave differently); compare medians of a few runs.

set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_dir="$root/build"
program=""
case_name=bus
runs=3
top=30
keep=""
floor=0
floor_text=()
install=1
month_steps=0
data="$root/data/TezuCaData.ini"
settings=""

usage() { sed -n '2,/^# Method/{/^# Method/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
need_arg() { (($# >= 2)) || { echo "instructions.sh: $1 needs a value" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --build-dir) need_arg "$@"; build_dir="$2"; shift ;;
    --program) need_arg "$@"; program="$2"; shift ;;
    --case) need_arg "$@"; case_name="$2"; shift ;;
    --runs) need_arg "$@"; runs="$2"; shift ;;
    --top) need_arg "$@"; top="$2"; shift ;;
    --keep) need_arg "$@"; keep="$2"; shift ;;
    --floor) floor=1 ;;
    --floor-text) need_arg "$@"; floor=1; floor_text=(own-theme "$2"); shift ;;
    --month-steps) need_arg "$@"; month_steps="$2"; shift ;;
    --data) need_arg "$@"; data="$2"; shift ;;
    --settings) need_arg "$@"; settings="$2"; shift ;;
    --no-install) install=0 ;;
    *) echo "instructions.sh: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
for v in runs top month_steps; do
  [[ "${!v}" =~ ^[0-9]+$ ]] || { echo "instructions.sh: $v must be a number" >&2; exit 2; }
done
((runs >= 1)) || { echo "instructions.sh: at least one run" >&2; exit 2; }
[[ "$case_name" =~ ^(bus|no-bus|gnome)$ ]] || { echo "instructions.sh: unknown case: $case_name" >&2; exit 2; }

if ((install)); then
  # shellcheck source=../scripts/setup
  source "$root/scripts/setup"
  tezuca_install_deps valgrind xvfb fontconfig dbus-daemon dbus-bin at-spi2-core >&2
fi
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is missing" >&2; exit 1; }

if [[ -z "$program" ]]; then
  cmake --build "$build_dir" --target tezuca_first_paint tezuca_font_choice >&2
  program="$build_dir/bench/probes/tezuca_first_paint"
fi
[[ -x "$program" ]] || { echo "instructions.sh: no program at $program" >&2; exit 1; }

# shellcheck source=desktop_session.sh
source "$root/bench/desktop_session.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/tezuca-instructions.XXXXXX")"
cleanup() {
  desktop_session_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mkdir -p "$work/program" "$work/out"
cp "$program" "$work/program/tezuca"
cp "$data" "$work/program/TezuCaData.ini"
# The printed calendar's table, read only when a settings file switches an item on.
cp "$root/data/TezuCaKoyomi.txt" "$work/program/TezuCaKoyomi.txt"
sync "$work/program/tezuca" "$work/program/TezuCaData.ini" "$work/program/TezuCaKoyomi.txt"
desktop_session_start "$work/session" || exit 1
mapfile -t environment < <(desktop_session_env "$case_name")

# total FILE: the instruction count of a callgrind file
total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }

# count NAME COMMAND...: runs the command --runs times under callgrind, prints
# "MEDIAN_RUN MEDIAN MIN MAX" and keeps the files as $work/out/NAME.RUN; the
# environment of each run is the session's and extra_env's
extra_env=()
count() {
  local name="$1" r n
  shift
  local -a counts=()
  for ((r = 1; r <= runs; r++)); do
    rm -f "$work/program/TezuCa.ini"
    [[ -z "$settings" ]] || cp "$settings" "$work/program/TezuCa.ini"
    env -i "${environment[@]}" "${extra_env[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/out/$name.$r" \
      "$@" >"$work/valgrind.log" 2>&1 ||
      { cat "$work/valgrind.log" >&2; echo "instructions.sh: $name run $r failed" >&2; return 1; }
    n="$(total "$work/out/$name.$r")"
    [[ -n "$n" ]] || { echo "instructions.sh: $name run $r wrote no count" >&2; return 1; }
    counts+=("$r $n")
    printf 'instructions.sh: %s run %d: %s instructions\n' "$name" "$r" "$n" >&2
  done
  printf '%s\n' "${counts[@]}" | sort -k2,2n | awk -v m=$(((runs + 1) / 2)) '
    { v[NR] = $2; run[NR] = $1 } END { print run[m], v[m], v[1], v[NR] }'
}
report() { # WHAT MEDIAN MIN MAX
  awk -v w="$1" -v n="$2" -v lo="$3" -v hi="$4" -v r="$runs" -v c="$case_name" 'BEGIN {
    printf "%-10s instructions from exec to the first paint (%s case): %.2f M, median of %d [%.2f, %.2f]\n",
      w, c, n / 1e6, r, lo / 1e6, hi / 1e6 }'
}

read -r median_run median low high < <(count tezuca "$work/program/tezuca")
report TezuCa "$median" "$low" "$high"
if ((month_steps > 0)); then
  extra_env=("TEZUCA_PROBE_MONTH_STEPS=$month_steps")
  read -r _ stepped _ _ < <(count steps "$work/program/tezuca")
  extra_env=()
  awk -v a="$median" -v b="$stepped" -v n="$month_steps" -v c="$case_name" 'BEGIN {
    printf "month step instructions (%s case): %.3f M, (%.2f M - %.2f M) / %d steps\n",
      c, (b - a) / n / 1e6, b / 1e6, a / 1e6, n }'
fi
if ((floor)); then
  chooser="$(dirname "$program")/tezuca_font_choice"
  # With the session's fonts, which TEZUCA_BENCH_FONT_DIR may narrow.
  family="$(env -i "${environment[@]}" QT_QPA_PLATFORM=offscreen "$chooser" 2>/dev/null)" ||
    { echo "instructions.sh: no family from $chooser" >&2; exit 1; }
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 -fPIC -o "$work/qt-label" "$root/bench/probes/qt_label.cpp" \
    "$root/bench/probes/first_paint_exit.cpp" $(pkg-config --cflags --libs Qt6Widgets)
  read -r _ floor_median floor_low floor_high < <(count floor "$work/qt-label" "$family" "${floor_text[@]}")
  report "Qt floor" "$floor_median" "$floor_low" "$floor_high"
fi

if [[ -n "$keep" ]]; then
  mkdir -p "$keep"
  cp "$work/out"/* "$keep/"
fi

if ((top > 0)) && command -v callgrind_annotate >/dev/null; then
  echo
  echo "TezuCa's functions by inclusive count (the median run):"
  callgrind_annotate --inclusive=yes --threshold=100 "$work/out/tezuca.$median_run" 2>/dev/null |
    awk '/^-+$/ { rule++; next } rule >= 3 && NF' | head -n "$top" || true
fi

exit 0

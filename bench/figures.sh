#!/usr/bin/env bash
# TezuCa's speed figures in one table: the start-up benchmark (bench/startup.sh:
# TezuCa against gsimplecal and against xclock, the bare-X floor) and the Google
# Benchmarks of the redraws, the day step and the holiday load (tezuca_bench),
# as medians, with the ratios, each target, and whether it is met.
#
#   bench/figures.sh [options]
#
#   --runs N            start-up runs per program (default 21)
#   --warmup N          unmeasured start-up runs per program first (default 1)
#   --repetitions N     repetitions of each Google Benchmark (default 10)
#   --build-dir DIR     build here (default build-figures); only the program and
#                       the benchmark binary are built
#   --build-type TYPE   CMake build type (default RelWithDebInfo, as the run
#                       command builds the program; Release works too)
#   --use-build DIR     measure an existing build (DIR/tezuca/tezuca and
#                       DIR/bench/tezuca_bench) instead of building
#   --check             exit 1 when a target is missed
#   --no-install        do not install missing packages
#
# Targets: median time from process start to the painted window at most
# 0.5 x gsimplecal's and at most 3 x xclock's; median peak memory (VmHWM) at most
# 0.5 x gsimplecal's; every redraw and step (month-page redraw, day-page redraw,
# day step) under 20 us; Holy_Load under 2 ms. The method of each measurement is
# described in bench/startup.sh and bench/redraw_bench.cpp. The figures are
# medians over the runs; on a busy or virtual machine they vary from one call of
# this script to the next, so compare figures taken in the same call.

set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=21
warmup=1
repetitions=10
build_dir="$root/build-figures"
build_type=RelWithDebInfo
use_build=""
check=0
install=1

usage() { sed -n '2,/^# Targets/{/^# Targets/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
need_arg() { (($# >= 2)) || { echo "figures.sh: $1 needs a value" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --runs) need_arg "$@"; runs="$2"; shift ;;
    --warmup) need_arg "$@"; warmup="$2"; shift ;;
    --repetitions) need_arg "$@"; repetitions="$2"; shift ;;
    --build-dir) need_arg "$@"; build_dir="$2"; shift ;;
    --build-type) need_arg "$@"; build_type="$2"; shift ;;
    --use-build) need_arg "$@"; use_build="$2"; shift ;;
    --check) check=1 ;;
    --no-install) install=0 ;;
    *) echo "figures.sh: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
for v in runs warmup repetitions; do
  [[ "${!v}" =~ ^[0-9]+$ ]] || { echo "figures.sh: $v must be a number" >&2; exit 2; }
done
((runs >= 1 && repetitions >= 1)) || { echo "figures.sh: at least one run and repetition" >&2; exit 2; }

note() { printf 'figures.sh: %s\n' "$*" >&2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tezuca-figures.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# --- what is measured ----------------------------------------------------------
if ((install)); then
  # shellcheck source=../scripts/setup
  source "$root/scripts/setup"
  tezuca_install_deps >&2
fi

if [[ -n "$use_build" ]]; then
  dir="$(cd "$use_build" && pwd)"
else
  dir="$build_dir"
  note "building the program and the benchmarks in $dir ($build_type)"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$build_type" -DTEZUCA_UI=ON \
    -DTEZUCA_BENCH=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$dir" --target tezuca tezuca_bench -j"$(nproc)" >&2
fi
program="$dir/tezuca/tezuca"
bench="$dir/bench/tezuca_bench"
[[ -x "$program" ]] || { note "no program at $program"; exit 1; }
[[ -x "$bench" ]] || { note "no benchmark binary at $bench (is libbenchmark-dev installed?)"; exit 1; }

# --- start-up ------------------------------------------------------------------------
note "start-up: $runs runs each of TezuCa, gsimplecal and xclock (+$warmup warm-up)"
startup_args=(--csv --runs "$runs" --warmup "$warmup" --tezuca "$program")
((install)) || startup_args+=(--no-install)
if ! "$root/bench/startup.sh" "${startup_args[@]}" >"$work/startup.csv" 2>"$work/startup.log"; then
  cat "$work/startup.log" >&2
  note "the start-up benchmark failed"
  exit 1
fi
grep 'run [0-9]* failed' "$work/startup.log" >&2 || true

# startup_median PROGRAM COLUMN (3 mapped, 4 painted, 5 VmHWM in KiB)
startup_median() {
  awk -F, -v p="$1" -v c="$2" '$1 == p && $2 == "median" { print $c; found = 1 }
    END { if (!found) print "nan" }' "$work/startup.csv"
}

# --- Google Benchmarks ------------------------------------------------------------------
note "benchmarks: $repetitions repetitions of each"
"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/bench.csv" 2>"$work/bench.log" ||
  { cat "$work/bench.log" >&2; note "the benchmarks failed"; exit 1; }

# bench_median NAME UNIT: the median real time of a benchmark in UNIT (us or ms)
bench_median() {
  awk -F, -v n="\"$1_median\"" -v u="$2" '
    BEGIN { f["ns"] = 1e-9; f["us"] = 1e-6; f["ms"] = 1e-3; f["s"] = 1 }
    $1 == n && $9 == "" { printf "%.3f", $3 * f[$5] / f[u]; found = 1 }
    END { if (!found) print "nan" }' "$work/bench.csv"
}

# --- the table ---------------------------------------------------------------------------
cpu="$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)"
missed=0
rows=()
# row FIGURE VALUE UNIT AGAINST AGAINST_VALUE LIMIT: a ratio target when AGAINST is
# given (TezuCa / AGAINST <= LIMIT), otherwise an absolute one (VALUE < LIMIT UNIT)
row() {
  local line rc
  line="$(awk -v what="$1" -v a="$2" -v unit="$3" -v of="$4" -v b="$5" -v lim="$6" 'BEGIN {
    if (of != "") {
      if (a == "nan" || b == "nan" || b <= 0) {
        printf "%-30s %10s %-20s %7s  %-20s %s", what, a, of " " b, "n/a", "<= " lim " x " of, "NOT MEASURED"; exit 1 }
      q = a / b; met = q <= lim
      printf "%-30s %10.1f %-20s %7.2f  %-20s %s", what, a, of " " sprintf("%.1f", b), q, "<= " lim " x " of, met ? "met" : "MISSED"
    } else {
      if (a == "nan") { printf "%-30s %10s %-20s %7s  %-20s %s", what, a, "", "", "< " lim " " unit, "NOT MEASURED"; exit 1 }
      met = a + 0 < lim + 0
      printf "%-30s %10.2f %-20s %7s  %-20s %s", what, a, "", "", "< " lim " " unit, met ? "met" : "MISSED"
    }
    exit(met ? 0 : 1) }')" && rc=0 || rc=$?
  rows+=("$line")
  ((rc == 0)) || missed=1
}

t_paint="$(startup_median tezuca 4)"
g_paint="$(startup_median gsimplecal 4)"
x_paint="$(startup_median xclock 4)"
kib_mib() { awk -v k="$1" 'BEGIN { if (k == "nan") print "nan"; else printf "%.1f", k / 1024 }'; }
t_mem="$(kib_mib "$(startup_median tezuca 5)")"
g_mem="$(kib_mib "$(startup_median gsimplecal 5)")"

row "time to painted window, ms" "$t_paint" ms gsimplecal "$g_paint" 0.5
row "time to painted window, ms" "$t_paint" ms xclock "$x_paint" 3
row "peak memory (VmHWM), MiB" "$t_mem" MiB gsimplecal "$g_mem" 0.5
row "month-page redraw, us" "$(bench_median BM_MonthPageRedraw us)" us "" "" 20
row "day-page redraw, us" "$(bench_median BM_DayPageRedraw us)" us "" "" 20
row "day step, us" "$(bench_median BM_DayStep us)" us "" "" 20
row "Holy_Load, ms" "$(bench_median BM_HolyLoad ms)" ms "" "" 2

echo "TezuCa figures: medians of $runs start-up runs per program and $repetitions benchmark repetitions"
echo "machine: ${cpu:-unknown CPU}, $(nproc) processors; program: $program"
printf '%-30s %10s %-20s %7s  %-20s %s\n' figure TezuCa against ratio target result
for line in "${rows[@]}"; do echo "$line"; done
printf '(for reference: xclock %s MiB; TezuCa mapped its window at %s ms, gsimplecal at %s ms)\n' \
  "$(kib_mib "$(startup_median xclock 5)")" "$(startup_median tezuca 3)" "$(startup_median gsimplecal 3)"

((check && missed)) && exit 1
exit 0

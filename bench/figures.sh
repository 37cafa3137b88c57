#!/usr/bin/env bash
# TezuCa's speed figures in one table: the start-up benchmark (bench/startup.sh:
# TezuCa beside the smallest Qt Widgets window of its kind, gsimplecal and xclock,
# in three cases: a session bus with the accessibility launcher, no usable bus,
# and a GNOME-like session) and the Google Benchmarks of the redraws, the day step
# and the holiday load (tezuca_bench), as medians, with the ratios, each target,
# and whether it is met.
#
#   bench/figures.sh [options]
#
#   --runs N            start-up runs per program and case (default 21)
#   --warmup N          unmeasured start-up runs per program and case first (default 1)
#   --repetitions N     repetitions of each Google Benchmark (default 10)
#   --build-dir DIR     build here (default build-figures); only the program and
#                       the benchmark binary are built
#   --build-type TYPE   CMake build type (default RelWithDebInfo, as the run
#                       command builds the program; Release works too)
#   --use-build DIR     measure an existing build (DIR/tezuca/tezuca,
#                       DIR/bench/tezuca_bench and DIR/bench/probes/
#                       tezuca_font_choice) instead of building
#   --check             exit 1 when a target is missed
#   --no-install        do not install missing packages
#
# Targets: in each case, the median time from process start to the painted window
# at most 1.05 x the Qt floor's (qt-label) and under 0.9 x gsimplecal's; the
# GNOME-like case at most 1.05 x the bus case; private memory (median USS, each
# program beside a peer of its toolkit, bus case) at most 0.7 x gsimplecal's;
# median VmHWM at most the Qt floor's + 1.5 MiB; every redraw and step (month-page
# redraw, day-page redraw, day step, year steps) under 20 us; Holy_Load, and the
# official list of 1,100 lines, each under 2 ms. The method
# of each measurement is described in bench/startup.sh and bench/redraw_bench.cpp.
# The figures are medians over the runs; on a busy or virtual machine they vary
# from one call of this script to the next, so compare figures taken in the same
# call.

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
  cmake --build "$dir" --target tezuca tezuca_bench tezuca_font_choice -j"$(nproc)" >&2
fi
program="$dir/tezuca/tezuca"
bench="$dir/bench/tezuca_bench"
chooser="$dir/bench/probes/tezuca_font_choice"
[[ -x "$program" ]] || { note "no program at $program"; exit 1; }
[[ -x "$bench" ]] || { note "no benchmark binary at $bench (is libbenchmark-dev installed?)"; exit 1; }
[[ -x "$chooser" ]] || { note "no $chooser"; exit 1; }
# The Qt floor draws in the family the program chooses.
floor_font="$(QT_QPA_PLATFORM=offscreen "$chooser" 2>/dev/null)" ||
  { note "$chooser failed"; exit 1; }

# --- start-up ------------------------------------------------------------------------
note "start-up: $runs runs each of TezuCa, the Qt floor, gsimplecal and xclock in three cases (+$warmup warm-up)"
startup_args=(--csv --runs "$runs" --warmup "$warmup" --tezuca "$program" --floor-font "$floor_font")
((install)) || startup_args+=(--no-install)
if ! "$root/bench/startup.sh" "${startup_args[@]}" >"$work/startup.csv" 2>"$work/startup.log"; then
  cat "$work/startup.log" >&2
  note "the start-up benchmark failed"
  exit 1
fi
grep 'run [0-9]* failed' "$work/startup.log" >&2 || true

# startup CASE PROGRAM STAT COLUMN: a figure of the start-up CSV; STAT median, min
# or max; COLUMN 4 mapped, 5 painted, 6 VmHWM, 7 PSS, 8 USS, 9 private dirty (KiB)
startup() {
  awk -F, -v c="$1" -v p="$2" -v s="$3" -v k="$4" '$1 == c && $2 == p && $3 == s { print $k; found = 1 }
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
# row FIGURE VALUE KIND LIMIT [AGAINST AGAINST_VALUE]: KIND "ratio" (VALUE /
# AGAINST_VALUE <= LIMIT), "below" (the same, < LIMIT), "plus" (VALUE <=
# AGAINST_VALUE + LIMIT) or "under" (VALUE < LIMIT)
row() {
  local line rc
  line="$(awk -v what="$1" -v a="$2" -v kind="$3" -v lim="$4" -v of="${5:-}" -v b="${6:-}" 'BEGIN {
    fmt = "%-36s %9s  %-22s %7s  %-18s %s"
    against = of == "" ? "" : of " " b
    if (a == "nan" || (of != "" && (b == "nan" || b <= 0))) {
      printf fmt, what, a, against, "", "", "NOT MEASURED"; exit 1 }
    if (kind == "ratio" || kind == "below") {
      q = a / b; met = kind == "ratio" ? q <= lim : q < lim
      printf fmt, what, a, against, sprintf("%.2f", q), (kind == "ratio" ? "<= " : "< ") lim " x", met ? "met" : "MISSED"
    } else if (kind == "plus") {
      met = a <= b + lim
      printf fmt, what, a, against, sprintf("%+.1f", a - b), "<= +" lim, met ? "met" : "MISSED"
    } else {
      met = a + 0 < lim + 0
      printf fmt, what, a, "", "", "< " lim, met ? "met" : "MISSED"
    }
    exit(met ? 0 : 1) }')" && rc=0 || rc=$?
  rows+=("$line")
  ((rc == 0)) || missed=1
}
mib() { awk -v k="$1" 'BEGIN { if (k == "nan") print "nan"; else printf "%.1f", k / 1024 }'; }

for c in bus no-bus gnome; do
  t="$(startup "$c" tezuca median 5)"
  row "painted ms, $c: / Qt floor" "$t" ratio 1.05 qt-label "$(startup "$c" qt-label median 5)"
  row "painted ms, $c: / gsimplecal" "$t" below 0.9 gsimplecal "$(startup "$c" gsimplecal median 5)"
done
row "painted ms, gnome: / bus case" "$(startup gnome tezuca median 5)" ratio 1.05 "bus" "$(startup bus tezuca median 5)"
row "USS MiB beside a peer: / gsimplecal" "$(mib "$(startup bus tezuca median 8)")" ratio 0.7 \
  gsimplecal "$(mib "$(startup bus gsimplecal median 8)")"
row "VmHWM MiB: - Qt floor" "$(mib "$(startup bus tezuca median 6)")" plus 1.5 \
  qt-label "$(mib "$(startup bus qt-label median 6)")"
row "month-page redraw, us" "$(bench_median BM_MonthPageRedraw us)" under 20
row "day-page redraw, us" "$(bench_median BM_DayPageRedraw us)" under 20
row "month-page redraw, law, us" "$(bench_median BM_MonthPageRedrawLaw us)" under 20
row "day-page redraw, law, us" "$(bench_median BM_DayPageRedrawLaw us)" under 20
row "year step, law, us" "$(bench_median BM_YearStepLaw us)" under 20
row "day step, us" "$(bench_median BM_DayStep us)" under 20
row "Holy_Load, ms" "$(bench_median BM_HolyLoad ms)" under 2
row "year step, official list, us" "$(bench_median BM_YearStepOfficialList us)" under 20
row "official list load, 1,100 lines, ms" "$(bench_median BM_OfficialListLoad ms)" under 2

echo "TezuCa figures: medians of $runs start-up runs per program and case, $repetitions benchmark repetitions"
# The program as the repository names it, so that the table holds no machine path.
echo "machine: ${cpu:-unknown CPU}, $(nproc) processors; program: ${program#"$root"/}; gothic: $floor_font"
printf '%-36s %9s  %-22s %7s  %-18s %s\n' figure TezuCa against ratio target result
for line in "${rows[@]}"; do echo "$line"; done

echo
echo "Start-up medians [min, max] of each case, memory medians in KiB (bus case):"
printf '%-11s %-20s %-20s %-20s %8s %7s %7s %7s\n' program "bus ms" "no-bus ms" "gnome ms" VmHWM PSS USS dirty
for p in tezuca qt-label qt-desktop gsimplecal xclock; do
  cells=()
  for c in bus no-bus gnome; do
    m="$(startup "$c" "$p" median 5)"
    if [[ "$m" == nan ]]; then cells+=("-"); else
      cells+=("$m [$(startup "$c" "$p" min 5), $(startup "$c" "$p" max 5)]"); fi
  done
  mc=bus
  [[ "$p" == qt-desktop ]] && mc=gnome
  printf '%-11s %-20s %-20s %-20s %8s %7s %7s %7s\n' "$p" "${cells[@]}" "$(startup "$mc" "$p" median 6)" \
    "$(startup "$mc" "$p" median 7)" "$(startup "$mc" "$p" median 8)" "$(startup "$mc" "$p" median 9)"
done
echo "(qt-label: the Qt floor; qt-desktop: the same window following the desktop's theme, gnome case, its memory too)"

((check && missed)) && exit 1
exit 0

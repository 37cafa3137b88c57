#!/usr/bin/env bash
# Start-up benchmark: time to a painted window and peak memory of TezuCa, next
# to gsimplecal (a small GTK calendar) and xclock (a minimal Xt program), all
# measured the same way in the same run. This is a measurement, not a test.
#
#   bench/startup.sh [RUNS] [options]
#
#   RUNS                 measured runs per program (default 11)
#   --runs N             the same
#   --warmup N           unmeasured runs per program first (default 1)
#   --tezuca PATH        TezuCa executable (default build/tezuca/tezuca; an
#                        installed P/bin/tezuca link works too)
#   --programs LIST      comma-separated subset of tezuca,gsimplecal,xclock
#   --stable-ms N        how long contents must stay unchanged (default 250)
#   --timeout-ms N       give up on a run after this long (default 10000)
#   --csv                machine-readable output on stdout (summary on stderr)
#   --check              exit 1 when a target is missed
#   --no-install         do not install missing packages
#
# Method. A private Xvfb server (no window manager, black root, -noreset) is
# started on a free display. For each run a small Xlib probe, compiled by this
# script, subscribes to SubstructureNotify on the root window, takes a
# CLOCK_MONOTONIC time stamp and forks/execs the program with a clean
# environment (temporary HOME and XDG_RUNTIME_DIR). Nothing else runs on that
# display, so the first MapNotify of a root child is the program's top-level
# window: that time is "mapped". From then on the probe grabs the window's
# contents with XGetImage every 2 ms. "Painted" is the time of the first grab
# whose contents (size and every pixel) are not uniform and then stay exactly
# the same for --stable-ms: an unpainted window shows only the black root or a
# plain background fill, so a uniform image never counts, and a partial paint
# is not counted because it changes again. Each time is an upper bound, late by
# at most one poll interval plus one grab. Just before the program is ended
# with SIGTERM (and waited for), the probe reads VmHWM, the peak resident set
# size, from /proc/PID/status. The programs are run in turn (round robin), so
# that drifting machine load hits each alike; medians are reported.
#
# TezuCa lets one copy run per user and program folder and writes TezuCa.ini
# beside itself when it closes, so its program folder is copied to a temporary
# folder, and the settings file there is removed before each run: every run is
# a first start at the screen's top left corner on the month page.
#
# Targets: TezuCa's median time at most 0.5 x gsimplecal's and at most
# 3 x xclock's; its median VmHWM at most 0.5 x gsimplecal's.

set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=11
warmup=1
tezuca="$root/build/tezuca/tezuca"
programs="tezuca,gsimplecal,xclock"
programs_given=0
stable_ms=250
timeout_ms=10000
csv=0
check=0
install=1

usage() { sed -n '2,/^# Method/{/^# Method/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
need_arg() { (($# >= 2)) || { echo "startup.sh: $1 needs a value" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --runs | -n) need_arg "$@"; runs="$2"; shift ;;
    --warmup) need_arg "$@"; warmup="$2"; shift ;;
    --tezuca) need_arg "$@"; tezuca="$2"; shift ;;
    --programs) need_arg "$@"; programs="$2"; programs_given=1; shift ;;
    --stable-ms) need_arg "$@"; stable_ms="$2"; shift ;;
    --timeout-ms) need_arg "$@"; timeout_ms="$2"; shift ;;
    --csv) csv=1 ;;
    --check) check=1 ;;
    --no-install) install=0 ;;
    [0-9]*) runs="$1" ;;
    *) echo "startup.sh: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
for v in runs warmup stable_ms timeout_ms; do
  [[ "${!v}" =~ ^[0-9]+$ ]] || { echo "startup.sh: $v must be a number" >&2; exit 2; }
done
((runs >= 1)) || { echo "startup.sh: at least one run" >&2; exit 2; }

# Human-readable lines go to stdout, or to stderr with --csv.
say() { if ((csv)); then printf '%s\n' "$*" >&2; else printf '%s\n' "$*"; fi; }

# --- what to measure --------------------------------------------------------
IFS=, read -r -a selected <<<"$programs"
declare -a names=()
for p in "${selected[@]}"; do
  case "$p" in
    tezuca)
      if [[ -x "$tezuca" ]]; then
        names+=(tezuca)
      elif ((programs_given)); then
        echo "startup.sh: no TezuCa executable at $tezuca (build it, or give --tezuca PATH)" >&2
        exit 1
      else
        say "startup.sh: skipping TezuCa: no executable at $tezuca"
      fi
      ;;
    gsimplecal | xclock) names+=("$p") ;;
    *) echo "startup.sh: unknown program: $p" >&2; exit 2 ;;
  esac
done
((${#names[@]})) || { echo "startup.sh: nothing to measure" >&2; exit 1; }

# --- packages, only for the measurement ---------------------------------------
if ((install)); then
  # shellcheck source=../scripts/setup
  source "$root/scripts/setup"
  tezuca_install_deps gsimplecal x11-apps xvfb gcc libc6-dev libx11-dev >&2
fi
for tool in Xvfb gcc; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tezuca-bench.XXXXXX")"
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# --- the probe -----------------------------------------------------------------
cat >"$work/probe.c" <<'EOF'
/* probe STABLE_MS TIMEOUT_MS PROGRAM [ARG...]
 * Starts PROGRAM on $DISPLAY and prints "MAPPED_MS PAINTED_MS VMHWM_KIB".
 * See the comment at the top of bench/startup.sh for the method. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t child = -1;
static int child_done = 0;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_x_error(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  return 0; /* e.g. BadMatch from a grab while the window goes away */
}

static int child_exited(void) {
  int status;
  if (!child_done && waitpid(child, &status, WNOHANG) == child) child_done = 1;
  return child_done;
}

static long vmhwm_kib(void) {
  char path[64], line[256];
  long kib = -1;
  snprintf(path, sizeof path, "/proc/%d/status", (int)child);
  FILE *f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  fclose(f);
  return kib;
}

static void end_child(void) {
  if (child <= 0 || child_done) return;
  kill(child, SIGTERM);
  for (int i = 0; i < 500 && !child_exited(); i++) usleep(10000);
  if (!child_done) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    child_done = 1;
  }
}

static int fail(const char *what) {
  fprintf(stderr, "probe: %s\n", what);
  end_child();
  return 1;
}

static void sleep_ms(double ms) {
  struct timespec t = {0, (long)(ms * 1e6)};
  while (nanosleep(&t, &t) == -1 && errno == EINTR) {
  }
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: probe STABLE_MS TIMEOUT_MS PROGRAM [ARG...]\n");
    return 2;
  }
  const double stable = atof(argv[1]), timeout = atof(argv[2]);
  Display *d = XOpenDisplay(NULL);
  if (!d) return fail("cannot open the display");
  XSetErrorHandler(ignore_x_error);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  const int fd = ConnectionNumber(d);

  const double t0 = now_ms();
  child = fork();
  if (child < 0) return fail("fork failed");
  if (child == 0) {
    close(fd);
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  /* 1. The first top-level window mapped on this display. */
  Window win = 0;
  double mapped = -1;
  while (!win) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MapNotify && ev.xmap.event == root && !win) {
        win = ev.xmap.window;
        mapped = now_ms() - t0;
      }
    }
    if (win) break;
    if (child_exited()) return fail("the program ended before it mapped a window");
    if (now_ms() - t0 > timeout) return fail("no window within the time limit");
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {0, 2000};
    select(fd + 1, &set, NULL, NULL, &tv);
  }

  /* 2. Its contents: not uniform, then unchanged for STABLE_MS. */
  uint64_t last = 0;
  int have = 0, last_uniform = 1;
  double first_seen = 0, painted = -1;
  for (;;) {
    XWindowAttributes wa;
    if (XGetWindowAttributes(d, win, &wa) && wa.map_state == IsViewable) {
      XImage *im = XGetImage(d, win, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
      const double t = now_ms() - t0;
      if (im) {
        uint64_t h = 1469598103934665603ull;
        h = (h ^ (uint64_t)wa.width) * 1099511628211ull;
        h = (h ^ (uint64_t)wa.height) * 1099511628211ull;
        const unsigned long p0 = XGetPixel(im, 0, 0);
        int uniform = 1;
        for (int y = 0; y < wa.height; y++)
          for (int x = 0; x < wa.width; x++) {
            const unsigned long p = XGetPixel(im, x, y);
            if (p != p0) uniform = 0;
            h = (h ^ (uint64_t)p) * 1099511628211ull;
          }
        XDestroyImage(im);
        if (!have || h != last) {
          have = 1;
          last = h;
          last_uniform = uniform;
          first_seen = t;
        } else if (!last_uniform && t - first_seen >= stable) {
          painted = first_seen;
          break;
        }
      }
    }
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
    }
    if (child_exited()) return fail("the program ended before its window was painted");
    if (now_ms() - t0 > timeout) return fail("the window was not painted within the time limit");
    sleep_ms(2);
  }

  /* 3. Peak memory, then end the program. */
  const long kib = vmhwm_kib();
  end_child();
  XCloseDisplay(d);
  printf("%.1f %.1f %ld\n", mapped, painted, kib);
  return 0;
}
EOF
gcc -O2 -Wall -o "$work/probe" "$work/probe.c" -lX11

# --- the X server ------------------------------------------------------------------
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 1000; i++)); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.01
done
[[ -s "$work/display" ]] || { echo "startup.sh: Xvfb did not report its display" >&2; exit 1; }
display=":$(tr -dc 0-9 <"$work/display")"

# --- the programs ----------------------------------------------------------------
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
if [[ " ${names[*]} " == *" tezuca "* ]]; then
  cp -a "$(dirname "$(readlink -f "$tezuca")")" "$work/program"
fi

command_of() {
  case "$1" in
    tezuca) echo "$work/program/$(basename "$(readlink -f "$tezuca")")" ;;
    gsimplecal) echo gsimplecal ;;
    xclock) echo xclock ;;
  esac
}

# run_once NAME: prints "MAPPED PAINTED VMHWM" or fails.
run_once() {
  [[ "$1" == tezuca ]] && rm -rf "$work/program/TezuCa.ini"
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
    DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
    "$work/probe" "$stable_ms" "$timeout_ms" "$(command_of "$1")" 2>>"$work/probe.log"
}

declare -A results=() failures=()
for name in "${names[@]}"; do results[$name]=""; failures[$name]=0; done

for ((r = 0; r < warmup; r++)); do
  for name in "${names[@]}"; do run_once "$name" >/dev/null || true; done
done
((csv)) && echo "program,run,mapped_ms,painted_ms,vmhwm_kib"
for ((r = 1; r <= runs; r++)); do
  for name in "${names[@]}"; do
    if out="$(run_once "$name")"; then
      results[$name]+="$out"$'\n'
      ((csv)) && echo "$name,$r,${out// /,}"
    else
      failures[$name]=$((failures[$name] + 1))
      say "startup.sh: $name run $r failed: $(grep '^probe:' "$work/probe.log" | tail -n 1)"
    fi
  done
done

# --- summary ---------------------------------------------------------------------------
median() { # column number; reads rows on stdin
  awk -v c="$1" 'NF { print $c }' | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan";
      else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A med_map=() med_paint=() med_mem=()
say ""
say "Start-up on Xvfb $display, $runs runs per program (+$warmup warm-up), medians:"
say "$(printf '%-12s %10s %11s %11s %6s' program mapped_ms painted_ms VmHWM_KiB failed)"
for name in "${names[@]}"; do
  rows="${results[$name]}"
  med_map[$name]="$(median 1 <<<"$rows")"
  med_paint[$name]="$(median 2 <<<"$rows")"
  med_mem[$name]="$(median 3 <<<"$rows")"
  say "$(printf '%-12s %10s %11s %11s %6s' "$name" "${med_map[$name]}" \
    "${med_paint[$name]}" "${med_mem[$name]}" "${failures[$name]}")"
  ((csv)) && echo "$name,median,${med_map[$name]},${med_paint[$name]},${med_mem[$name]}"
done

missed=0
# verdict WHAT RATIO_OF TEZUCA OTHER LIMIT
verdict() {
  local line
  line="$(awk -v a="$3" -v b="$4" -v lim="$5" -v what="$1" -v of="$2" 'BEGIN {
    if (a == "nan" || b == "nan" || b <= 0) { printf "%-28s n/a\n", what " TezuCa/" of; exit 2 }
    q = a / b; printf "%-28s %6.2f  (target <= %s: %s)\n", what " TezuCa/" of, q, lim, (q <= lim ? "met" : "MISSED");
    exit (q <= lim ? 0 : 1) }')" && rc=0 || rc=$?
  say "$line"
  ((rc == 1)) && missed=1
  return 0
}
if [[ -n "${med_paint[tezuca]:-}" ]]; then
  say ""
  if [[ -n "${med_paint[gsimplecal]:-}" ]]; then
    verdict "time" gsimplecal "${med_paint[tezuca]}" "${med_paint[gsimplecal]}" 0.5
    verdict "memory" gsimplecal "${med_mem[tezuca]}" "${med_mem[gsimplecal]}" 0.5
  fi
  if [[ -n "${med_paint[xclock]:-}" ]]; then
    verdict "time" xclock "${med_paint[tezuca]}" "${med_paint[xclock]}" 3
  fi
fi

((check && missed)) && exit 1
exit 0

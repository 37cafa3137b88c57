#!/usr/bin/env bash
# Start-up benchmark: time to a painted window and memory of TezuCa, beside the
# smallest Qt Widgets window of its kind (the floor of its toolkit), gsimplecal (a
# small GTK calendar) and xclock (a minimal Xt program), all started the way a
# desktop starts programs and measured the same way in the same run. This is a
# measurement, not a test.
#
#   bench/startup.sh [RUNS] [options]
#
#   RUNS                 measured runs per program and case (default 21)
#   --runs N             the same
#   --warmup N           unmeasured runs per program and case first (default 1)
#   --tezuca PATH        TezuCa executable (default build/tezuca/tezuca; an
#                        installed P/bin/tezuca link works too)
#   --compare PATH       another TezuCa executable, measured as "compare" in the
#                        same turns (to try a change: the build with it against
#                        the build without)
#   --floor-font FAMILY  the font of the Qt floor window (default: the family
#                        TezuCa chooses, as the build's bench/probes/
#                        tezuca_font_choice prints it)
#   --floor-text TEXT    the Qt floor's label shows TEXT (to see what the glyphs
#                        TezuCa shows cost the floor)
#   --programs LIST      comma-separated subset of tezuca,qt-label,gsimplecal,xclock
#                        (qt-desktop, the floor following the desktop's theme, is
#                        measured in the gnome case whenever qt-label is)
#   --cases LIST         comma-separated subset of bus,no-bus,gnome
#   --stable-ms N        how long contents must stay unchanged (default 250)
#   --timeout-ms N       give up on a run after this long (default 10000)
#   --csv                machine-readable output on stdout (summary on stderr)
#   --no-install         do not install missing packages
#
# Cases. "bus": a private D-Bus session bus on which the AT-SPI bus launcher is
# activatable and running, as on every desktop (Qt's and GTK's accessibility
# bridges ask it for the accessibility bus while the window is shown). "no-bus":
# a session bus address that cannot connect ("disabled:"), so that no library
# tries to start a bus either. "gnome": the private bus and XDG_CURRENT_DESKTOP=GNOME,
# where Qt of its own accord loads the GTK platform theme (qt6-gtk-platformtheme,
# installed for the measurement).
#
# Method. Every program runs in the private session of bench/desktop_session.sh:
# its own Xvfb (no window manager, black root, -noreset), a clean environment, a
# private fontconfig cache built before the first run, and the case's bus. The
# programs' files (TezuCa's copied program folder, the floor windows this script
# builds) are synced to disk before the first run.
#
# For each run a small Xlib probe, compiled by this script, subscribes to
# SubstructureNotify on the root window, takes a CLOCK_MONOTONIC time stamp and
# forks; the child enters a private IPC namespace (unshare, so that gsimplecal's
# single-instance semaphore cannot end or be ended by another gsimplecal on the
# machine) and execs the program. The first MapNotify of a new root child is the
# program's top-level window: that time is "mapped". From then on the probe grabs
# the window's contents with XGetImage every 2 ms. "Painted" is the time of the
# first grab whose contents (size and every pixel) are not uniform and then stay
# exactly the same for --stable-ms: an unpainted window shows only the black root
# or a plain background fill, so a uniform image never counts, and a partial
# paint is not counted because it changes again. Each time is an upper bound, late
# by at most one poll interval plus one grab. Then, just before the program is
# ended with SIGTERM (and waited for), the probe reads VmHWM (the peak resident
# set) from /proc/PID/status and Pss, Private_Clean and Private_Dirty from
# /proc/PID/smaps_rollup; USS is Private_Clean + Private_Dirty.
#
# Memory beside a peer. While the runs go on, one minimal window of each toolkit
# stays open on the same display: a Qt Widgets label (beside TezuCa and the Qt
# floor), a GTK 3 label (beside gsimplecal) and xlogo (beside xclock). The pages
# of a shared library that a peer has mapped too count as shared, as they would
# on a desktop where other programs of the toolkit run, so USS and PSS count them
# the same way for every toolkit. VmHWM counts every resident page of the process
# alone, shared or not.
#
# The floor, "qt-label", is built by this script from bench/probes/qt_label.cpp: a
# QApplication and one QLabel of Japanese text in the gothic TezuCa uses, in a fixed window of TezuCa's size,
# that, like TezuCa, leaves out the desktop's platform theme; "qt-desktop" is the
# same window following the desktop (measured in the gnome case only).
#
# All (case, program) pairs are run in turn, round robin, so that drifting load
# hits each alike; medians are reported with the minimum and maximum. The targets
# are checked by bench/figures.sh.

set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs=21
warmup=1
tezuca="$root/build/tezuca/tezuca"
compare=""
floor_font=""
floor_text=()
programs="tezuca,qt-label,gsimplecal,xclock"
programs_given=0
cases="bus,no-bus,gnome"
stable_ms=250
timeout_ms=10000
csv=0
install=1

usage() { sed -n '2,/^# Cases/{/^# Cases/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; }
need_arg() { (($# >= 2)) || { echo "startup.sh: $1 needs a value" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --runs | -n) need_arg "$@"; runs="$2"; shift ;;
    --warmup) need_arg "$@"; warmup="$2"; shift ;;
    --tezuca) need_arg "$@"; tezuca="$2"; shift ;;
    --compare) need_arg "$@"; compare="$2"; shift ;;
    --floor-font) need_arg "$@"; floor_font="$2"; shift ;;
    --floor-text) need_arg "$@"; floor_text=(own-theme "$2"); shift ;;
    --programs) need_arg "$@"; programs="$2"; programs_given=1; shift ;;
    --cases) need_arg "$@"; cases="$2"; shift ;;
    --stable-ms) need_arg "$@"; stable_ms="$2"; shift ;;
    --timeout-ms) need_arg "$@"; timeout_ms="$2"; shift ;;
    --csv) csv=1 ;;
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
    qt-label | gsimplecal | xclock) names+=("$p") ;;
    *) echo "startup.sh: unknown program: $p" >&2; exit 2 ;;
  esac
done
if [[ -n "$compare" ]]; then
  [[ -x "$compare" ]] || { echo "startup.sh: no executable at $compare" >&2; exit 1; }
  names+=(compare)
fi
((${#names[@]})) || { echo "startup.sh: nothing to measure" >&2; exit 1; }
IFS=, read -r -a case_names <<<"$cases"
for c in "${case_names[@]}"; do
  case "$c" in
    bus | no-bus | gnome) ;;
    *) echo "startup.sh: unknown case: $c" >&2; exit 2 ;;
  esac
done
((${#case_names[@]})) || { echo "startup.sh: no case" >&2; exit 2; }

# The (case, program) pairs, in the order they take turns.
declare -a pairs=()
for c in "${case_names[@]}"; do
  for p in "${names[@]}"; do
    pairs+=("$c/$p")
    [[ "$c/$p" == gnome/qt-label ]] && pairs+=("gnome/qt-desktop")
  done
done
wants() { [[ " ${names[*]} " == *" $1 "* ]]; }

# --- packages, only for the measurement ---------------------------------------
if ((install)); then
  # shellcheck source=../scripts/setup
  source "$root/scripts/setup"
  tezuca_install_deps gsimplecal x11-apps xvfb gcc g++ libc6-dev libx11-dev pkg-config \
    qt6-base-dev libgtk-3-dev qt6-gtk-platformtheme fonts-ipafont-gothic fontconfig \
    dbus-daemon dbus-bin at-spi2-core util-linux >&2
fi
for tool in Xvfb gcc g++ pkg-config fc-cache dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

# shellcheck source=desktop_session.sh
source "$root/bench/desktop_session.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/tezuca-bench.XXXXXX")"
cleanup() {
  desktop_session_stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# --- the probe -----------------------------------------------------------------
cat >"$work/probe.c" <<'EOF'
/* probe STABLE_MS TIMEOUT_MS PROGRAM [ARG...]
 * Starts PROGRAM on $DISPLAY in a private IPC namespace and prints
 * "MAPPED_MS PAINTED_MS VMHWM_KIB PSS_KIB USS_KIB PRIVATE_DIRTY_KIB".
 * See the comment at the top of bench/startup.sh for the method. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

/* The value of the first line "KEY: N kB" of /proc/PID/FILE, or -1. */
static long proc_kib(const char *file, const char *key) {
  char path[64], line[256];
  const size_t n = strlen(key);
  long kib = -1;
  snprintf(path, sizeof path, "/proc/%d/%s", (int)child, file);
  FILE *f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, key, n) == 0 && line[n] == ':') {
      kib = strtol(line + n + 1, NULL, 10);
      break;
    }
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

static int write_file(const char *path, const char *text) {
  int fd = open(path, O_WRONLY);
  if (fd < 0) return -1;
  ssize_t n = write(fd, text, strlen(text));
  close(fd);
  return n == (ssize_t)strlen(text) ? 0 : -1;
}

/* A private IPC namespace; without the privilege for one, inside a user namespace
 * of one's own that maps the user to itself. */
static int private_ipc(void) {
  if (unshare(CLONE_NEWIPC) == 0) return 0;
  const unsigned uid = getuid(), gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWIPC) != 0) return -1;
  char map[64];
  snprintf(map, sizeof map, "%u %u 1", uid, uid);
  if (write_file("/proc/self/uid_map", map) != 0) return -1;
  write_file("/proc/self/setgroups", "deny");
  snprintf(map, sizeof map, "%u %u 1", gid, gid);
  return write_file("/proc/self/gid_map", map);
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
    if (private_ipc() != 0) {
      perror("probe: no private IPC namespace");
      _exit(126);
    }
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  /* 1. The first top-level window mapped on this display from now on. */
  Window win = 0;
  double mapped = -1;
  while (!win) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect) {
        win = ev.xmap.window;
        mapped = now_ms() - t0;
        break;
      }
    }
    if (win) break;
    if (child_exited()) return fail("the program ended before mapping a window");
    if (now_ms() - t0 > timeout) return fail("no window was mapped within the time limit");
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {0, 2000};
    select(fd + 1, &set, NULL, NULL, &tv);
  }

  /* 2. The first stable, non-uniform contents. */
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

  /* 3. Memory, then end the program. */
  const long hwm = proc_kib("status", "VmHWM");
  const long pss = proc_kib("smaps_rollup", "Pss");
  const long clean = proc_kib("smaps_rollup", "Private_Clean");
  const long dirty = proc_kib("smaps_rollup", "Private_Dirty");
  end_child();
  XCloseDisplay(d);
  if (hwm < 0 || pss < 0 || clean < 0 || dirty < 0) return fail("cannot read the program's memory");
  printf("%.1f %.1f %ld %ld %ld %ld\n", mapped, painted, hwm, pss, clean + dirty, dirty);
  return 0;
}
EOF
gcc -O2 -Wall -o "$work/probe" "$work/probe.c" -lX11

# --- the floor and the peers ---------------------------------------------------------
cat >"$work/gtk_label.c" <<'EOF'
/* A minimal GTK 3 window: one label. */
#include <gtk/gtk.h>

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window), gtk_label_new("x"));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
EOF
mkdir -p "$work/bin"
if [[ -z "$floor_font" ]]; then
  for chooser in "$(dirname "$(readlink -f "$tezuca")")/../bench/probes/tezuca_font_choice" \
    "$root/build/bench/probes/tezuca_font_choice"; do
    [[ -x "$chooser" ]] || continue
    floor_font="$(QT_QPA_PLATFORM=offscreen "$chooser" 2>/dev/null)" && break
  done
  [[ -n "$floor_font" ]] || { floor_font=IPAGothic; say "startup.sh: the Qt floor draws in $floor_font (no tezuca_font_choice found)"; }
fi
if wants tezuca || wants compare || wants qt-label; then
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 -fPIC -o "$work/bin/qt-label" "$root/bench/probes/qt_label.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)
fi
if wants gsimplecal; then
  # shellcheck disable=SC2046
  gcc -O2 -o "$work/bin/gtk-label" "$work/gtk_label.c" $(pkg-config --cflags --libs gtk+-3.0)
fi

# --- the session -------------------------------------------------------------------
if wants tezuca; then
  cp -a "$(dirname "$(readlink -f "$tezuca")")" "$work/program"
fi
if wants compare; then
  cp -a "$(dirname "$(readlink -f "$compare")")" "$work/compare"
fi
mapfile -t built < <(find "$work/bin" "$work/probe" "$work/program" "$work/compare" -type f 2>/dev/null)
sync "${built[@]}"

desktop_session_start "$work/session" || exit 1
display="$(desktop_session_env bus | sed -n 's/^DISPLAY=//p')"

# The peers, one minimal window of each toolkit, open for the whole run.
wants tezuca || wants compare || wants qt-label &&
  desktop_session_spawn "$work/bin/qt-label" "$floor_font" "${floor_text[@]}"
wants gsimplecal && desktop_session_spawn "$work/bin/gtk-label"
wants xclock && desktop_session_spawn xlogo
sleep 1

command_of() {
  case "$1" in
    tezuca) echo "$work/program/$(basename "$(readlink -f "$tezuca")")" ;;
    compare) echo "$work/compare/$(basename "$(readlink -f "$compare")")" ;;
    qt-label)
      echo "$work/bin/qt-label"
      echo "$floor_font"
      ((${#floor_text[@]} == 0)) || printf '%s\n' "${floor_text[@]}"
      ;;
    qt-desktop) echo "$work/bin/qt-label"; echo "$floor_font"; echo follow-desktop ;;
    gsimplecal) echo gsimplecal ;;
    xclock) echo xclock ;;
  esac
}

# run_once CASE/PROGRAM: prints "MAPPED PAINTED VMHWM PSS USS PRIVATE_DIRTY" or fails.
run_once() {
  local c="${1%/*}" p="${1#*/}"
  local -a e cmd
  rm -f "$work/program/TezuCa.ini" "$work/compare/TezuCa.ini"
  mapfile -t e < <(desktop_session_env "$c")
  mapfile -t cmd < <(command_of "$p")
  env -i "${e[@]}" "$work/probe" "$stable_ms" "$timeout_ms" "${cmd[@]}" 2>>"$work/probe.log"
}

declare -A results=() failures=()
for pair in "${pairs[@]}"; do results[$pair]=""; failures[$pair]=0; done

for ((r = 0; r < warmup; r++)); do
  for pair in "${pairs[@]}"; do run_once "$pair" >/dev/null || true; done
done
((csv)) && echo "case,program,run,mapped_ms,painted_ms,vmhwm_kib,pss_kib,uss_kib,private_dirty_kib"
for ((r = 1; r <= runs; r++)); do
  for pair in "${pairs[@]}"; do
    if out="$(run_once "$pair")"; then
      results[$pair]+="$out"$'\n'
      ((csv)) && echo "${pair%/*},${pair#*/},$r,${out// /,}"
    else
      failures[$pair]=$((failures[$pair] + 1))
      say "startup.sh: $pair run $r failed: $(grep '^probe:' "$work/probe.log" | tail -n 1)"
    fi
  done
done

# --- summary ---------------------------------------------------------------------------
# column_stat KIND COLUMN: the median, min or max of a column of the rows on stdin
column_stat() {
  awk -v c="$2" 'NF { print $c }' | sort -g |
    awk -v k="$1" '{ v[NR] = $1 } END { if (NR == 0) print "nan";
      else if (k == "min") print v[1]; else if (k == "max") print v[NR];
      else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A med_paint=() med_uss=() med_hwm=()
say ""
say "Start-up on Xvfb $display, $runs runs per program and case (+$warmup warm-up); the Qt floor in $floor_font."
say "Medians; painted also with [min, max]; memory in KiB:"
say "$(printf '%-7s %-11s %7s %18s %8s %7s %7s %7s %4s' case program mapped painted VmHWM PSS USS dirty fail)"
for pair in "${pairs[@]}"; do
  rows="${results[$pair]}"
  declare -a m=()
  for col in 1 2 3 4 5 6; do m+=("$(column_stat median "$col" <<<"$rows")"); done
  lo="$(column_stat min 2 <<<"$rows")"
  hi="$(column_stat max 2 <<<"$rows")"
  med_paint[$pair]="${m[1]}"
  med_hwm[$pair]="${m[2]}"
  med_uss[$pair]="${m[4]}"
  say "$(printf '%-7s %-11s %7s %6s [%4s, %4s] %8s %7s %7s %7s %4s' "${pair%/*}" "${pair#*/}" \
    "${m[0]}" "${m[1]}" "$lo" "$hi" "${m[2]}" "${m[3]}" "${m[4]}" "${m[5]}" "${failures[$pair]}")"
  if ((csv)); then
    echo "${pair%/*},${pair#*/},median,$(IFS=,; echo "${m[*]}")"
    for k in min max; do
      declare -a s=()
      for col in 1 2 3 4 5 6; do s+=("$(column_stat "$k" "$col" <<<"$rows")"); done
      echo "${pair%/*},${pair#*/},$k,$(IFS=,; echo "${s[*]}")"
    done
  fi
  unset m
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "nan" || b == "nan" || b <= 0) print "n/a"; else printf "%.2f", a / b }'; }
if wants tezuca; then
  say ""
  say "TezuCa's ratios of the medians:"
  for c in "${case_names[@]}"; do
    line="$(printf '%-7s' "$c")"
    wants qt-label && line+="  time/qt-label $(ratio "${med_paint[$c/tezuca]}" "${med_paint[$c/qt-label]}")"
    wants gsimplecal && line+="  time/gsimplecal $(ratio "${med_paint[$c/tezuca]}" "${med_paint[$c/gsimplecal]}")"
    wants gsimplecal && line+="  USS/gsimplecal $(ratio "${med_uss[$c/tezuca]}" "${med_uss[$c/gsimplecal]}")"
    wants compare && line+="  time/compare $(ratio "${med_paint[$c/tezuca]}" "${med_paint[$c/compare]}")"
    [[ "$c" != bus && -n "${med_paint[bus/tezuca]:-}" ]] &&
      line+="  time/bus case $(ratio "${med_paint[$c/tezuca]}" "${med_paint[bus/tezuca]}")"
    say "$line"
  done
fi
exit 0

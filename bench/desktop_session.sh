# Sourced by the benchmarks: a private session in a work folder that starts
# programs as a desktop does. It has an Xvfb server on a display of its own
# (-displayfd), a clean environment (temporary HOME and XDG_RUNTIME_DIR,
# LANG=C.UTF-8), the system's font configuration with a private cache folder,
# built with fc-cache before the first program starts (so no other program
# rewrites the cache meanwhile), and a private D-Bus session bus on which the
# AT-SPI bus launcher is activatable and running, as on every desktop.
#
#   desktop_session_start WORK   starts it all; WORK is an empty folder
#   desktop_session_env CASE     the environment of a program, one assignment a
#                                line: "bus" (the session bus), "no-bus" (a bus
#                                address that cannot connect, "disabled:", so no
#                                library tries to start a bus either) or "gnome"
#                                (the bus and XDG_CURRENT_DESKTOP=GNOME)
#   desktop_session_spawn CMD... starts a program in the bus case that lives as
#                                long as the session
#   desktop_session_stop         ends what the session started
#
# Needs Xvfb, fc-cache, dbus-daemon, dbus-send and the AT-SPI bus launcher
# (xvfb fontconfig dbus-daemon dbus-bin at-spi2-core).

desktop_session_pids=()
desktop_session_base_env=()
desktop_session_bus=""

desktop_session_fail() {
  echo "desktop session: $*" >&2
  return 1
}

desktop_session_start() {
  local work="$1" i display
  mkdir -p "$work/home" "$work/runtime" "$work/fontconfig" "$work/bus" "$work/services"
  chmod 700 "$work/runtime"

  # The system's font configuration with a cache folder of its own; with
  # TEZUCA_BENCH_FONT_DIR set, that folder's fonts alone, as on a machine where
  # they are the only ones installed.
  if [[ -n "${TEZUCA_BENCH_FONT_DIR:-}" ]]; then
    printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">' \
      '<fontconfig>' '<include ignore_missing="yes">/etc/fonts/conf.d</include>' \
      "<dir>$TEZUCA_BENCH_FONT_DIR</dir>" "<cachedir>$work/fontconfig</cachedir>" \
      '</fontconfig>' >"$work/fonts.conf"
  else
    sed -e '/<cachedir/d' \
      -e 's|<include ignore_missing="yes">conf.d</include>|<include ignore_missing="yes">/etc/fonts/conf.d</include>|' \
      -e "s|</fontconfig>|<cachedir>$work/fontconfig</cachedir></fontconfig>|" \
      /etc/fonts/fonts.conf >"$work/fonts.conf"
  fi
  desktop_session_base_env=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8
    XDG_RUNTIME_DIR="$work/runtime" FONTCONFIG_FILE="$work/fonts.conf")
  env -i "${desktop_session_base_env[@]}" fc-cache >/dev/null 2>&1 ||
    desktop_session_fail "fc-cache failed" || return 1

  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  desktop_session_pids+=($!)
  for ((i = 0; i < 1000; i++)); do
    [[ -s "$work/display" ]] && break
    kill -0 "${desktop_session_pids[-1]}" 2>/dev/null || break
    sleep 0.01
  done
  [[ -s "$work/display" ]] || { cat "$work/xvfb.log" >&2; desktop_session_fail "Xvfb did not start"; return 1; }
  display=":$(tr -dc 0-9 <"$work/display")"
  desktop_session_base_env+=(DISPLAY="$display")

  # The session bus, with the AT-SPI bus launcher as its one activatable service.
  cp /usr/share/dbus-1/services/org.a11y.Bus.service "$work/services/" ||
    desktop_session_fail "no AT-SPI bus launcher service (at-spi2-core)" || return 1
  cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/bus</listen>
  <servicedir>$work/services</servicedir>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  : >"$work/bus.address"
  env -i "${desktop_session_base_env[@]}" dbus-daemon --config-file="$work/bus.conf" --nofork \
    --print-address=3 3>"$work/bus.address" >"$work/bus.log" 2>&1 &
  desktop_session_pids+=($!)
  for ((i = 0; i < 1000; i++)); do
    [[ -s "$work/bus.address" ]] && break
    sleep 0.01
  done
  desktop_session_bus="$(head -n 1 "$work/bus.address")"
  [[ -n "$desktop_session_bus" ]] || { cat "$work/bus.log" >&2; desktop_session_fail "the session bus did not start"; return 1; }
  # A desktop has the launcher running (the session or its first GTK program
  # starts it); Qt uses it only once it runs.
  env -i "${desktop_session_base_env[@]}" DBUS_SESSION_BUS_ADDRESS="$desktop_session_bus" \
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || desktop_session_fail "the AT-SPI bus launcher did not start"
}

desktop_session_env() {
  printf '%s\n' "${desktop_session_base_env[@]}"
  case "$1" in
    bus) echo "DBUS_SESSION_BUS_ADDRESS=$desktop_session_bus" ;;
    no-bus) echo "DBUS_SESSION_BUS_ADDRESS=disabled:" ;;
    gnome) echo "DBUS_SESSION_BUS_ADDRESS=$desktop_session_bus"; echo XDG_CURRENT_DESKTOP=GNOME ;;
    *) desktop_session_fail "unknown case: $1" ;;
  esac
}

desktop_session_spawn() {
  local -a e
  mapfile -t e < <(desktop_session_env bus)
  env -i "${e[@]}" "$@" >/dev/null 2>&1 &
  desktop_session_pids+=($!)
}

# The bus's end ends the launcher and its accessibility bus.
desktop_session_stop() {
  local pid
  for pid in "${desktop_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${desktop_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  desktop_session_pids=()
}

#!/usr/bin/env bash
# Runs a test on a display and an accessibility bus of its own, as a screen reader's
# desktop has them: Xvfb, a D-Bus session, and the AT-SPI bus on it. Qt joins the bus
# when QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set (no screen reader is running to ask it to).
# When one of them is missing or cannot start, it skips (exit 77) and says why.
#
#   run_on_bus.sh TEST.py ARGS...
set -u
skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/setup installs it)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (package dbus)"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "the AT-SPI bus launcher is not installed (package at-spi2-core)"
# The distribution's Python, which has the distribution's AT-SPI binding.
python=/usr/bin/python3
$python -c 'import pyatspi' 2>/dev/null || skip "$python cannot import pyatspi (package python3-pyatspi)"

work=$(mktemp -d /tmp/motrix-a11y-XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || skip "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
  sleep 0.05
done
[ -s "$work/display" ] || skip "Xvfb gave no display"
export DISPLAY=":$(head -1 "$work/display")"

mkdir -m 700 "$work/runtime"
export MOTRIX_A11Y_WORK=$work AT_SPI_BUS_LAUNCHER=$launcher PYTHON=$python XDG_RUNTIME_DIR=$work/runtime
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
unset SESSION_MANAGER
dbus-run-session -- bash -c '
  "$AT_SPI_BUS_LAUNCHER" --launch-immediately >"$MOTRIX_A11Y_WORK/bus.log" 2>&1 &
  bus=$!
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    kill -0 $bus 2>/dev/null || break
    sleep 0.05
  done
  if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    echo "SKIPPED: the AT-SPI bus did not start: $(tail -1 "$MOTRIX_A11Y_WORK/bus.log")"
    exit 77
  fi
  "$PYTHON" "$@"
  status=$?
  kill $bus 2>/dev/null
  exit $status
' run_on_bus "$@"

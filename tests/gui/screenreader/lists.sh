#!/bin/sh
# Runs lists.py against the real program as a screen reader meets it: an X display of its own
# (Qt's bridge to the desktop's accessibility bus runs on X only), a private session bus on which
# the AT-SPI bus and registry start on demand, and a fresh runtime folder, home and settings, so
# that nothing of the user's session or settings is read. Everything goes when it ends.
#
#   lists.sh <fretloom program>
set -u
program=$1
here=$(dirname "$0")
# Debian's python3, which the GObject bindings are built for.
python=/usr/bin/python3
for tool in Xvfb xdotool dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (see scripts/deps.sh)." >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "The AT-SPI bus is needed (Debian package at-spi2-core)." >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$here/../../../scripts/xvfb.sh"
fretloom_start_xvfb "$work" || exit 1
mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 FRETLOOM_AUDIO_DRIVER=none
unset QT_QPA_PLATFORM WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS LANGUAGE

status=0
dbus-run-session -- "$python" "$here/lists.py" "$program" >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/log"
    exit "$status"
fi
grep -v 'dbus-daemon\[' "$work/log"
exit 0

#!/bin/sh
# The command line against the window: the whole process of "fretloom detect", from exec to its
# end, against the window's time from exec to its first frame. Both run in turn, run by run, on
# one Xvfb display started here. The target is a ratio of at most 0.15.
#
#   bench/startup/detect.sh [build folder, default build] [runs of each, default 21]
set -eu
build=${1:-build}
runs=${2:-21}
observer=$build/bench/startup/startup_observer
program=$build/fretloom
for file in "$observer" "$program"; do
    [ -x "$file" ] || { echo "Missing $file: build the project (with the libX11 headers installed) first." >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed (Debian package xvfb)." >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. "$(dirname "$0")/../../scripts/xvfb.sh"
fretloom_start_xvfb "$work" || exit 1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$observer" "$program" >/dev/null
"$observer" --until-exit "$program" detect --tonic A A C D E G >/dev/null

echo "run  window_ms  detect_ms"
i=1
while [ "$i" -le "$runs" ]; do
    window_ms=$("$observer" "$program" | cut -d' ' -f1)
    detect_ms=$("$observer" --until-exit "$program" detect --tonic A A C D E G | cut -d' ' -f1)
    printf '%3d  %9s  %9s\n' "$i" "$window_ms" "$detect_ms" | tee -a "$work/runs"
    i=$((i + 1))
done

median() {
    awk -v c="$1" '{ print $c }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
window_ms=$(median 2)
detect_ms=$(median 3)
echo
echo "median: window to first frame $window_ms ms, fretloom detect $detect_ms ms, ratio $(awk -v a="$detect_ms" -v b="$window_ms" 'BEGIN { printf "%.3f", a / b }') (target at most 0.15)"

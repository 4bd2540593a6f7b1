#!/bin/sh
# Start-up benchmark: time from exec to the first frame on screen, and peak resident memory, of
# Fretloom against an empty Qt Widgets window of the same size and title. Both run in turn, run
# by run, on one Xvfb display started here, so a busy moment of the machine falls on both alike.
#
#   bench/startup/run.sh [build folder, default build] [runs of each, default 21]
#
# Prints every run, then the medians and the two ratios Fretloom / empty window.
set -eu
build=${1:-build}
runs=${2:-21}
observer=$build/bench/startup/startup_observer
program=$build/fretloom
empty=$build/bench/startup/fretloom_empty_window
for file in "$observer" "$program" "$empty"; do
    if [ ! -x "$file" ]; then
        echo "Missing $file: build the project (with the libX11 headers installed) first." >&2
        exit 1
    fi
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
# Both programs get the same plain X11 session: no other platform, no session bus, and a runtime
# folder of their own so Qt has nothing to warn about.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$work/runtime
export XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One untimed start of each fills the file cache and the font cache.
"$observer" "$program" >/dev/null
"$observer" "$empty" >/dev/null

echo "run  fretloom_ms  empty_ms  fretloom_KiB  empty_KiB"
i=1
while [ "$i" -le "$runs" ]; do
    read -r a_ms a_kib a_size <<RESULT
$("$observer" "$program")
RESULT
    read -r b_ms b_kib b_size <<RESULT
$("$observer" "$empty")
RESULT
    # Fretloom's window is its 1024 x 768 client area with the menu bar above it; the empty window
    # stays at the client area's size, so the menu bar's cost counts against Fretloom.
    a_height=${a_size#1024x}
    case "$a_height" in ''|*[!0-9]*) a_height=0 ;; esac
    if [ "$a_height" -lt 768 ] || [ "$a_height" -gt 820 ] || [ "$b_size" != 1024x768 ]; then
        echo "A window of an unexpected size: $a_size and $b_size" >&2
        exit 1
    fi
    printf '%3d  %11s  %8s  %12s  %9s\n' "$i" "$a_ms" "$b_ms" "$a_kib" "$b_kib" | tee -a "$work/runs"
    i=$((i + 1))
done

median() {  # median of column $1 of the runs
    awk -v c="$1" '{ print $c }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
a_ms=$(median 2)
b_ms=$(median 3)
a_kib=$(median 4)
b_kib=$(median 5)
echo
echo "median start-up to first frame: fretloom $a_ms ms, empty window $b_ms ms, ratio $(awk -v a="$a_ms" -v b="$b_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "median peak resident memory:    fretloom $a_kib KiB, empty window $b_kib KiB, ratio $(awk -v a="$a_kib" -v b="$b_kib" 'BEGIN { printf "%.2f", a / b }')"

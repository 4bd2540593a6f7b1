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
. "$(dirname "$0")/common.sh"
fretloom_bench_setup "$observer" "$program" "$empty"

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

a_ms=$(fretloom_bench_median 2)
b_ms=$(fretloom_bench_median 3)
a_kib=$(fretloom_bench_median 4)
b_kib=$(fretloom_bench_median 5)
echo
echo "median start-up to first frame: fretloom $a_ms ms, empty window $b_ms ms, ratio $(awk -v a="$a_ms" -v b="$b_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "median peak resident memory:    fretloom $a_kib KiB, empty window $b_kib KiB, ratio $(awk -v a="$a_kib" -v b="$b_kib" 'BEGIN { printf "%.2f", a / b }')"

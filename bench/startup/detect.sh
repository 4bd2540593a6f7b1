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
. "$(dirname "$0")/common.sh"
fretloom_bench_setup "$observer" "$program"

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

window_ms=$(fretloom_bench_median 2)
detect_ms=$(fretloom_bench_median 3)
echo
echo "median: window to first frame $window_ms ms, fretloom detect $detect_ms ms, ratio $(awk -v a="$detect_ms" -v b="$window_ms" 'BEGIN { printf "%.3f", a / b }') (target at most 0.15)"

#!/bin/sh
# What `fretloom tune` costs as a whole process: its processor time while it listens to a tone for
# some seconds, read from /proc, as a share of one core (the target is 5 % or less). It runs
# against a sound server of its own (tests/listen/with-pulse.sh), hearing the tone through the
# server's conversion to its rate like any input.
#
#   bench/tune_cpu.sh [build folder, default build] [seconds, default 10]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${FRETLOOM_BENCH_SERVER:-}" ]; then
    FRETLOOM_BENCH_SERVER=1 exec sh "$here/../tests/listen/with-pulse.sh" sh "$0" "$@"
fi
build=${1:-build}
seconds=${2:-10}

# A 110 Hz tone, 16-bit mono at 44.1 kHz, written by awk so that nothing more is needed.
tone=$(mktemp)
trap 'rm -f "$tone"' EXIT
LC_ALL=C awk -v seconds="$seconds" 'BEGIN {
    n = 44100 * seconds
    for (i = 0; i < n; i++) {
        v = int(0.4 * 32767 * sin(2 * 3.14159265358979 * 110 * i / 44100))
        if (v < 0) v += 65536
        printf "%c%c", v % 256, int(v / 256)
    }
}' > "$tone"

"$build/fretloom" tune > /dev/null &
tune=$!
sleep 0.5
start=$(date +%s.%N)
set -- $(cut -d' ' -f14,15 "/proc/$tune/stat")
ticks_before=$(($1 + $2))
paplay --raw --format=s16le --rate=44100 --channels=1 "$tone"
set -- $(cut -d' ' -f14,15 "/proc/$tune/stat")
ticks_after=$(($1 + $2))
end=$(date +%s.%N)
kill "$tune"
wait "$tune" 2>/dev/null || true

awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" 'BEGIN {
    cpu = ticks / hz; wall = end - start
    printf "fretloom tune: %.2f s of processor time over %.1f s of listening: %.1f %% of one core\n", cpu, wall, 100 * cpu / wall
}'

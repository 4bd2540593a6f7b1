#!/bin/sh
# The window's listening, measured against a sound server of its own: the delay from a note to the
# tuner's reading and to the board's selection, and the processor time while listening.
#
#   bench/hearing.sh [build folder, default build]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
exec sh "$here/../tests/listen/with-pulse.sh" "$build/bench/hearing_bench"

#!/bin/sh
# The board reader's long fuzz run: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang in a build folder of its own, seeded with the sample boards.
#
#   tests/files/fuzz.sh [runs, default 1000000] [build folder, default build-fuzz]
set -eu
cd "$(dirname "$0")/../.."
. scripts/deps.sh
# shellcheck disable=SC2086
fretloom_install $FRETLOOM_BUILD_PACKAGES $FRETLOOM_TEST_PACKAGES $FRETLOOM_FUZZ_PACKAGES
runs=${1:-1000000}
build=${2:-build-fuzz}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRETLOOM_SANITIZE=ON >/dev/null
cmake --build "$build" --target session_fuzz --parallel 2
corpus=$(mktemp -d)
mkdir -p "$build/artifacts"
trap 'rm -rf "$corpus"' EXIT
# A hang counts as a fault: no input may take a second.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/tests/files/session_fuzz" -seed=13 -runs="$runs" -max_len=4096 -timeout=1 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" \
    "$corpus" tests/files/boards

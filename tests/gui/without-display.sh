#!/bin/sh
# The program started where no display can be had ends at once, with one sentence and status 1.
set -u
program=$1
fail=0

expect() {  # expect <description> <sentence pattern> <env arguments...>
    what=$1 pattern=$2
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" 2>&1)
    rc=$?
    lines=$(printf '%s\n' "$out" | grep -c .)
    if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s\n' "$out" | grep -Eq "$pattern"; then
        echo "$what: status $rc, output:"
        printf '%s\n' "$out"
        fail=1
    fi
}

expect "no display set" \
    '^Fretloom needs a graphical display, and none was found \(DISPLAY and WAYLAND_DISPLAY are unset\)\.$'
expect "a display nobody serves" \
    '^Fretloom could not open a graphical display \(DISPLAY is ":4321"\)\.$' DISPLAY=:4321
expect "an unknown platform" \
    '^Fretloom could not open a graphical display \(QT_QPA_PLATFORM is "nowhere"\)\.$' QT_QPA_PLATFORM=nowhere
exit "$fail"

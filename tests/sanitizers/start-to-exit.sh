#!/bin/sh
# The real program on an X display of its own, from start to its end by the keyboard: Space presses
# "Detect Scale" (the focus starts there), which opens the results window; Esc closes that window,
# and Esc in the main window ends the program. It must end by itself with status 0. In the
# sanitizer build, leak detection runs as the program ends and fails the run for anything not
# freed, so this covers the window toolkit's whole start-up and shut-down, the results window too.
#
#   start-to-exit.sh <fretloom program>
set -u
program=$1
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (Debian packages xvfb and xdotool)." >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "$*" >&2
    echo "The program's output:" >&2
    cat "$work/program.log" >&2
    exit 1
}

. "$(dirname "$0")/../../scripts/xvfb.sh"
fretloom_start_xvfb "$work" || exit 1
XDG_RUNTIME_DIR=$work/runtime
export DISPLAY XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
: >"$work/program.log"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

# Waits until the window named by the pattern is shown (status 0) or hidden (status 1), for at
# most a minute: the sanitizer build starts slowly.
await() {  # await shown|hidden <name pattern>
    tries=0
    while :; do
        if xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; then
            [ "$1" = shown ] && return 0
        else
            [ "$1" = hidden ] && return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "The program ended early, waiting for \"$2\" to be $1."
        tries=$((tries + 1))
        [ "$tries" -gt 600 ] && fail "\"$2\" was not $1 within a minute."
        sleep 0.1
    done
}

await shown '^Quarvel Fretloom$'
main=$(xdotool search --onlyvisible --name '^Quarvel Fretloom$' | head -n 1)
xdotool windowfocus --sync "$main"
xdotool key space
await shown '^ $'           # the results window, whose title is one space
xdotool key Escape
await hidden '^ $'
xdotool windowfocus --sync "$main"
xdotool key Escape

tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 600 ] && fail "The program did not end within a minute of Esc."
    sleep 0.1
done
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "The program ended with status $status."
# Qt's and the platform's own warnings are no fault, but a sanitizer report is one even when
# its exit code was set to 0.
if grep -Eq 'Sanitizer|runtime error' "$work/program.log"; then
    fail "A sanitizer reported a fault."
fi
exit 0
